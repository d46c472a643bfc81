// The play screen's drawing: background, map overlay, scan-line ripple and the level-complete banner.
#include "render/play_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/scroll_render.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/platform.h"

namespace {

// The banner rises this far from the bottom edge, reaching y 136 after two seconds.
constexpr int kBannerRise = 344;

}  // namespace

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
