// Text kept readable over busy pictures: a shaded band behind it, and the fading level-title banner.
#include "render/text_band.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "resources/font.h"
#include "resources/platform.h"

namespace {

// Measures text, darkens a rectangle behind it and prints it on backSurface. The band printers
// first find the widest line and the span of lines holding text, then shade that area and print
// last, since the shade would dim letters drawn earlier. Shading and the title banner each blend a
// cached surface over the screen, fetched anew at every call because its format must follow
// backSurface's.
constexpr int kBandPadX = 10;
constexpr int kBandPadY = 3;
constexpr int kShadeAlpha = 150;
// The banner is shown whole this long, then fades for the rest of kTitleBannerSeconds.
constexpr double kTitleBannerSteady = 2.0;
constexpr int kBannerHeight = kFontBandHeight + 2 * 6;
constexpr int kBannerOpacity = 230;
constexpr Uint8 kBandRed = 20, kBandGreen = 50, kBandBlue = 50;

// Surfaces in backSurface's format, made when first needed and kept: drawing reuses them every
// frame. They are remade when the back surface's format changes (a new video mode).
SDL_Surface* MatchingSurface(SDL_Surface*& cache, int w, int h) {
  if (backSurface == nullptr) return nullptr;
  const SDL_PixelFormat* f = backSurface->format;
  // Only the format is compared, not w and h, so each cache must be asked for with one fixed size.
  if (cache != nullptr && (cache->format->BitsPerPixel != f->BitsPerPixel || cache->format->Rmask != f->Rmask ||
                           cache->format->Gmask != f->Gmask || cache->format->Bmask != f->Bmask)) {
    SDL_FreeSurface(cache);
    cache = nullptr;
  }
  if (cache == nullptr)
    cache = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
  return cache;
}

SDL_Surface* shadeSurface = nullptr;
SDL_Surface* bannerSurface = nullptr;

}  // namespace

void CentredTextSize(const char* text, int* width, int* lines) {
  *width = 0;
  *lines = 0;
  if (text == nullptr) return;
  const std::string all = text;
  size_t start = 0;
  // For "AB  C" the first pass finds the break at 2 and measures "AB"; the next starts at 4 and
  // finds none. Empty text still counts as one line.
  while (true) {
    const size_t end = all.find("  ", start);
    const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    *width = std::max(*width, TextWidth(line.c_str()));
    ++*lines;
    if (end == std::string::npos) break;
    start = end + 2;
  }
}

// Skipping a space that another one follows leaves a single space, however long the run. The width
// test measures this joined form; a null title gives an empty string.
std::string TitleForLabel(const char* title, int maxWidth) {
  if (title == nullptr) return std::string();
  std::string joined;
  for (const char* c = title; *c; ++c) {
    // A double space (a line break) becomes one space.
    if (*c == ' ' && c[1] == ' ') continue;
    joined += *c;
  }
  return TextWidth(joined.c_str()) <= maxWidth ? joined : std::string(title);
}

// The halves differ for odd widths: width 101, screen 640 and margin 4 give low 54 and high 585,
// and a band centred at 585 ends at 636.
int KeepBandOnScreen(int x, int width, int screenWidth, int margin) {
  const int low = margin + width / 2;
  const int high = screenWidth - margin - (width - width / 2);
  // std::clamp needs low <= high, so a band too wide is handled first.
  if (low > high) return screenWidth / 2;
  return std::clamp(x, low, high);
}

void ShadeRect(int x, int y, int w, int h, int alpha) {
  if (w <= 0 || h <= 0 || alpha <= 0) return;
  SDL_Surface* shade = MatchingSurface(shadeSurface, kScreenWidth, kScreenHeight);
  if (shade == nullptr) return;
  SDL_FillRect(shade, nullptr, SDL_MapRGB(shade->format, 0, 0, 0));
  SDL_SetAlpha(shade, SDL_SRCALPHA, Uint8(std::min(alpha, 255)));
  // SDL_BlitSurface takes the size from src and only the position from dst. The caps keep large
  // sizes within Uint16.
  SDL_Rect src{0, 0, Uint16(std::min(w, kScreenWidth)), Uint16(std::min(h, kScreenHeight))};
  SDL_Rect dst{Sint16(x), Sint16(y), 0, 0};
  SDL_BlitSurface(shade, &src, backSurface, &dst);
}

// For "  Hi" there are two lines and firstLine is 1, so the band is one line tall and starts one
// line below y.
void PrintCentredOnBand(int x, int y, const char* text) {
  int width = 0;
  int lines = 0;
  CentredTextSize(text, &width, &lines);
  // A leading double space leaves the first line empty; the band covers only lines with text.
  int firstLine = 0;
  while (text != nullptr && std::strncmp(text + 2 * firstLine, "  ", 2) == 0) ++firstLine;
  if (width > 0 && lines > firstLine)
    ShadeRect(x - width / 2 - kBandPadX, y + kFontBandHeight * firstLine - kBandPadY, width + 2 * kBandPadX,
              kFontBandHeight * (lines - firstLine) + 2 * kBandPadY, kShadeAlpha);
  PrintCentred(true, x, y, "%s", text);
}

// With "", "A", null, "B", first is 1 and last is 3: the band is three lines tall and covers the
// gap.
void PrintLinesOnBand(int x, int y, const char* const* lines, int count) {
  int width = 0;
  int first = -1;
  int last = -1;
  for (int i = 0; i < count; ++i) {
    if (lines[i] == nullptr || lines[i][0] == '\0') continue;
    width = std::max(width, TextWidth(lines[i]));
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return;
  if (width > 0)
    ShadeRect(x - width / 2 - kBandPadX, y + kFontBandHeight * first - kBandPadY, width + 2 * kBandPadX,
              kFontBandHeight * (last - first + 1) + 2 * kBandPadY, kShadeAlpha);
  for (int i = first; i <= last; ++i)
    if (lines[i] != nullptr && lines[i][0] != '\0') PrintCentred(false, x, y + kFontBandHeight * i, "%s", lines[i]);
}

double TitleBannerOpacity(double age) {
  if (age < 0.0 || age >= kTitleBannerSeconds) return 0.0;
  if (age <= kTitleBannerSteady) return 1.0;
  // At age 2.5 this gives 1 - 0.5 / 1.0 = 0.5.
  return 1.0 - (age - kTitleBannerSteady) / (kTitleBannerSeconds - kTitleBannerSteady);
}

void DrawTitleBanner(const char* title, int y, double opacity) {
  if (title == nullptr || title[0] == '\0' || opacity <= 0.0 || backSurface == nullptr) return;
  SDL_Surface* banner = MatchingSurface(bannerSurface, kScreenWidth, kBannerHeight);
  if (banner == nullptr) return;
  // The banner is drawn whole into its own surface, then laid over the screen at the opacity.
  const Uint32 key = SDL_MapRGB(banner->format, 255, 0, 255);
  // The blit skips pixels left in the key colour, so the screen beside the band stays unchanged.
  SDL_FillRect(banner, nullptr, key);
  SDL_SetColorKey(banner, SDL_SRCCOLORKEY, key);
  const int width = std::min(TextWidth(title) + 4 * kBandPadX, kScreenWidth);
  SDL_Rect band{Sint16((kScreenWidth - width) / 2), 0, Uint16(width), Uint16(kBannerHeight)};
  SDL_FillRect(banner, &band, SDL_MapRGB(banner->format, kBandRed, kBandGreen, kBandBlue));
  // PrintCentred takes no target surface, so backSurface is swapped for that call; the screen must
  // be back before the final blit.
  SDL_Surface* screen = backSurface;
  backSurface = banner;
  PrintCentred(false, kScreenWidth / 2, (kBannerHeight - kFontBandHeight) / 2, "%s", title);
  backSurface = screen;
  // Even at full opacity the alpha is 230, not 255; at 0.5 it is 115.
  SDL_SetAlpha(banner, SDL_SRCALPHA, Uint8(kBannerOpacity * std::min(opacity, 1.0)));
  SDL_Rect dst{0, Sint16(y), 0, 0};
  SDL_BlitSurface(banner, nullptr, backSurface, &dst);
}
