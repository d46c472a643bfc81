// Drawing the failed-save message: a framed box at the top of the screen with two centred lines.
#include "menus/save_notice_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "progress/save_notice.h"
#include "resources/font.h"
#include "resources/platform.h"

namespace {

constexpr int kTop = 12;
constexpr int kMargin = 14;

}  // namespace

void DrawSaveNotice() {
  const char* text = SaveNoticeText();
  if (text == nullptr || backSurface == nullptr) return;
  // The two lines are split at the double space; the box fits the wider one.
  char first[kSaveNoticeTextSize];
  std::snprintf(first, sizeof first, "%s", text);
  const char* second = "";
  if (char* split = std::strstr(first, "  ")) {
    *split = '\0';
    second = split + 2;
  }
  int width = TextWidth(first);
  if (TextWidth(second) > width) width = TextWidth(second);
  width += 2 * kMargin;
  if (width > kScreenWidth - 8) width = kScreenWidth - 8;
  const int height = 2 * kFontBandHeight + kMargin;
  SDL_Rect frame{Sint16((kScreenWidth - width) / 2 - 2), Sint16(kTop - 2), Uint16(width + 4), Uint16(height + 4)};
  SDL_Rect panel{Sint16((kScreenWidth - width) / 2), Sint16(kTop), Uint16(width), Uint16(height)};
  SDL_FillRect(backSurface, &frame, SDL_MapRGB(backSurface->format, 140, 60, 50));
  SDL_FillRect(backSurface, &panel, SDL_MapRGB(backSurface->format, 50, 20, 20));
  PrintCentred(true, kScreenWidth / 2, kTop + kMargin / 2, "%s", text);
}
