// The play screen's drawing: background, map overlay, scan-line ripple, the level-complete banner, the advice's sign
// and marker.
#include "render/play_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/scroll_render.h"
#include "render/text_band.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/platform.h"

namespace {

// The banner rises this far from the bottom edge, reaching y 136 after two seconds.
constexpr int kBannerRise = 344;

constexpr int kStatusLineY = 455;
// A jump hint's pointer top this far above the cell's centre, clear of Pim's head, and the word
// "Jump" this far above the pointer's lowest place.
constexpr int kJumpPointerRise = 80;
constexpr int kJumpWordAbove = 36;
// Near the top of the screen the word goes this far below the cell's centre, under the pointer.
constexpr int kJumpWordBelow = 44;

// A filled square of side size centred on (x, y), clipped by SDL_FillRect.
void Dot(int x, int y, int size, Uint32 colour) {
  SDL_Rect r{static_cast<Sint16>(x - size / 2), static_cast<Sint16>(y - size / 2), static_cast<Uint16>(size),
             static_cast<Uint16>(size)};
  SDL_FillRect(backSurface, &r, colour);
}

// A line of dots from (x0, y0) to (x1, y1).
void DotLine(int x0, int y0, int x1, int y1, int size, Uint32 colour) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    Dot(x0 + (x1 - x0) * i / std::max(steps, 1), y0 + (y1 - y0) * i / std::max(steps, 1), size, colour);
  }
}

}  // namespace

void DrawAdviceSign(const char* text) {
  if (backSurface == nullptr || text == nullptr) return;
  const int right = kScreenWidth - 6;
  const int width = TextWidth(text);
  PrintRight(right, kStatusLineY, "%s", text);
  // A red diamond with a light bar and point: a warning, not a tile.
  const int cx = right - width - 14;
  const int cy = kStatusLineY + 11;
  const Uint32 red = SDL_MapRGB(backSurface->format, 210, 40, 30);
  const Uint32 light = SDL_MapRGB(backSurface->format, 255, 240, 220);
  for (int dy = -9; dy <= 9; ++dy) {
    const int half = 9 - std::abs(dy);
    SDL_Rect row{static_cast<Sint16>(cx - half), static_cast<Sint16>(cy + dy), static_cast<Uint16>(2 * half + 1), 1};
    SDL_FillRect(backSurface, &row, red);
  }
  SDL_Rect bar{static_cast<Sint16>(cx - 1), static_cast<Sint16>(cy - 5), 3, 7};
  SDL_FillRect(backSurface, &bar, light);
  SDL_Rect point{static_cast<Sint16>(cx - 1), static_cast<Sint16>(cy + 4), 3, 2};
  SDL_FillRect(backSurface, &point, light);
}

void DrawAdviceMarker(int x, int y, double t, HintPointer pointer) {
  if (backSurface == nullptr) return;
  // Magenta and white: no tile is drawn in either.
  const double pulse = 0.5 + 0.5 * std::sin(t * 6.0);
  const Uint32 outer = SDL_MapRGB(backSurface->format, 255, static_cast<Uint8>(60 + 80 * pulse), 230);
  const Uint32 inner = SDL_MapRGB(backSurface->format, 255, 255, 255);
  // The hexagon's corners: 32 to each side, 18 up and down at 14 from the centre.
  const int cornersX[7] = {-32, -14, 14, 32, 14, -14, -32};
  const int cornersY[7] = {0, -18, -18, 0, 18, 18, 0};
  for (int k = 0; k < 6; ++k) {
    DotLine(x + cornersX[k], y + cornersY[k], x + cornersX[k + 1], y + cornersY[k + 1], 3, outer);
  }
  const int shrink = 5 + static_cast<int>(3 * pulse);
  // Pim stands on a jump's cell: the inner outline would cross Pim's face, so only the outer one.
  for (int k = 0; k < 6 && pointer != HintPointer::kJump; ++k) {
    const int ax = x + cornersX[k] * (32 - shrink) / 32, ay = y + cornersY[k] * (32 - shrink) / 32;
    const int bx = x + cornersX[k + 1] * (32 - shrink) / 32, by = y + cornersY[k + 1] * (32 - shrink) / 32;
    DotLine(ax, ay, bx, by, 1, inner);
  }
  // A pointer, bobbing: a triangle above pointing down, or below pointing up; its two rows
  // farthest from the cell are white. A jump's, over Pim's head, points up with a white tip.
  const int bob = static_cast<int>(6 * pulse);
  const bool pointsUp = pointer != HintPointer::kAbove;
  // Near the top of the screen a jump's pointer and word go below the cell instead.
  const bool jumpHigh = pointer == HintPointer::kJump && y - kJumpPointerRise - kJumpWordAbove >= 0;
  const int top = jumpHigh ? y - kJumpPointerRise - bob : pointsUp ? y + 24 + bob : y - 58 - bob;
  if (jumpHigh) PrintCentredOnBand(x, y - kJumpPointerRise - kJumpWordAbove, "Jump");
  if (pointer == HintPointer::kJump && !jumpHigh) PrintCentredOnBand(x, y + kJumpWordBelow, "Jump");
  for (int row = 0; row < 12; ++row) {
    const int width = pointsUp ? 1 + 2 * row : 23 - 2 * row;
    const bool far = pointsUp && !jumpHigh ? row >= 10 : row < 2;
    SDL_Rect r{static_cast<Sint16>(x - width / 2), static_cast<Sint16>(top + row), static_cast<Uint16>(width), 1};
    SDL_FillRect(backSurface, &r, far ? inner : outer);
  }
}

void DrawPlayBackground(int mapLeft) {
  SDL_Rect dst{0, 0, 0, 0};
  if (mapBackground) {
    if (mapSurface == nullptr) return;
    SDL_Rect src{static_cast<Sint16>(mapLeft), 0, kScreenWidth, kScreenHeight};
    SDL_BlitSurface(mapSurface, &src, backSurface, &dst);
    return;
  }
  if (gradientSurface != nullptr) {
    SDL_Rect src{0, 0, kScreenWidth, kScreenHeight};
    SDL_BlitSurface(gradientSurface, &src, backSurface, &dst);
  }
}

void DrawMapOverlay(int mapLeft) {
  if (mapTopSurface == nullptr) return;
  SDL_Rect src{static_cast<Sint16>(mapLeft), 0, kScreenWidth, kScreenHeight};
  SDL_Rect dst{0, 0, 0, 0};
  SDL_BlitSurface(mapTopSurface, &src, backSurface, &dst);
}

void DrawLevelCompleteBanner(double secondsAfterEnd) {
  PrintCentred(true, 320, BannerY(secondsAfterEnd), "Level Complete!");
}

int BannerY(double secondsAfterEnd) {
  const double s = secondsAfterEnd / 2.0;
  const double w = 1.0 - (1.0 - s) * (1.0 - s) * (1.0 - s);
  return kScreenHeight - static_cast<int>(kBannerRise * w);
}

int MapWindowLeft(int scroll, int homeScroll, int pictureWidth, int limitX) {
  int sx = static_cast<int16_t>(scroll - homeScroll);
  const int limit = std::min(pictureWidth, 46 * limitX + 166);
  if (sx + kScreenWidth > limit) sx -= sx + kScreenWidth - limit;
  if (sx < 0) sx = 0;
  return sx;
}

void RippleOffsets(int i, double t, bool worldMap, int* dx, int* dy) {
  if (worldMap) {
    *dx = static_cast<int>(4 * std::sin(0.9 * i + 3.7 * t) * std::sin(0.3 * i + 0.7 * t));
    *dy = static_cast<int>(1.99 * (std::sin(0.3 * i - 2.2 * t) * std::sin(0.48 * i + 0.47 * t) - 1));
  } else {
    *dx = static_cast<int>(5 * std::sin(0.5 * i + 6.2 * t) * std::sin(0.3 * i + 1.05 * t));
    *dy = static_cast<int>(2.5 * (std::sin(0.4 * i - 4.3 * t) * std::sin(0.08 * i + 1.9 * t) - 1));
  }
}

// Each row r receives the strip at (dx, r + dy) as a clipped blit would copy it: a positive dx
// leaves the rightmost dx pixels as they were, a negative one the leftmost, and a source row
// above the top edge copies nothing. The rows are moved directly in the pixel memory.
void RippleRows(SDL_Surface* surface, double t, bool worldMap) {
  if (surface == nullptr) return;
  const int width = std::min<int>(surface->w, kScreenWidth);
  const int height = std::min<int>(surface->h, kScreenHeight);
  const int bpp = surface->format->BytesPerPixel;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int i = 0; i < kScreenHeight; ++i) {
    const int r = kScreenHeight - 1 - i;
    if (r >= height) continue;
    int dx, dy;
    RippleOffsets(i, t, worldMap, &dx, &dy);
    const int sourceRow = r + dy;
    if (sourceRow < 0 || sourceRow >= height || std::abs(dx) >= width) continue;
    if (dx == 0 && dy == 0) continue;
    uint8_t* dst = pixels + r * surface->pitch;
    const uint8_t* src = pixels + sourceRow * surface->pitch;
    const int count = width - std::abs(dx);
    if (dx >= 0) {
      std::memmove(dst, src + dx * bpp, static_cast<size_t>(count) * bpp);
    } else {
      std::memmove(dst - dx * bpp, src, static_cast<size_t>(count) * bpp);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
