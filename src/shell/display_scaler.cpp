// Integer nearest-neighbour enlargement of the back surface, its placement and the pointer's way back.
#include "shell/display_scaler.h"

#include <cstdint>
#include <cstring>

#include "shell/shell.h"

namespace {

// Height kept free for the window's title bar and a desktop task bar when choosing a scale.
constexpr int kDesktopChromeHeight = 64;

struct Pixel24 {
  uint8_t bytes[3];
};

// A whole row at a scale known when compiling, so the repeat loop unrolls.
template <typename Pixel, int Scale>
void ExpandWholeRow(const Pixel* source, Pixel* out, int sourceWidth) {
  for (int sx = 0; sx < sourceWidth; ++sx) {
    const Pixel p = source[sx];
    for (int k = 0; k < Scale; ++k) out[k] = p;
    out += Scale;
  }
}

// Writes one destination row from one source row: destination columns dx0..dx1-1 (already
// clipped to the screen) read source column (dx - offsetX) / scale.
template <typename Pixel>
void ExpandRow(const Pixel* source, Pixel* target, int offsetX, int scale, int dx0, int dx1, int sourceWidth) {
  const bool whole = dx0 == offsetX && dx1 == offsetX + sourceWidth * scale;
  if (whole) {
    Pixel* out = target + dx0;
    switch (scale) {
      case 2: ExpandWholeRow<Pixel, 2>(source, out, sourceWidth); return;
      case 3: ExpandWholeRow<Pixel, 3>(source, out, sourceWidth); return;
      case 4: ExpandWholeRow<Pixel, 4>(source, out, sourceWidth); return;
      default:
        for (int sx = 0; sx < sourceWidth; ++sx) {
          const Pixel p = source[sx];
          for (int k = 0; k < scale; ++k) *out++ = p;
        }
        return;
    }
  }
  // Clipped picture (a screen smaller than the layout): step pixel by pixel.
  int sx = (dx0 - offsetX) / scale;
  int repeat = (dx0 - offsetX) % scale;
  for (int dx = dx0; dx < dx1; ++dx) {
    target[dx] = source[sx];
    if (++repeat == scale) {
      repeat = 0;
      ++sx;
    }
  }
}

template <typename Pixel>
void EnlargeInto(SDL_Surface* from, SDL_Surface* to, const DisplayLayout& layout, int dx0, int dx1, int dy0, int dy1) {
  const int scale = layout.scale;
  const uint8_t* sourceBase = static_cast<const uint8_t*>(from->pixels);
  uint8_t* targetBase = static_cast<uint8_t*>(to->pixels);
  const size_t rowBytes = size_t(dx1 - dx0) * sizeof(Pixel);
  int sy = (dy0 - layout.offsetY) / scale;
  int repeat = (dy0 - layout.offsetY) % scale;
  uint8_t* previous = nullptr;
  for (int dy = dy0; dy < dy1; ++dy) {
    uint8_t* row = targetBase + size_t(dy) * to->pitch;
    if (previous == nullptr || repeat == 0) {
      const Pixel* source = reinterpret_cast<const Pixel*>(sourceBase + size_t(sy) * from->pitch);
      ExpandRow(source, reinterpret_cast<Pixel*>(row), layout.offsetX, scale, dx0, dx1, from->w);
    } else {
      // The other rows of a block repeat its first row.
      std::memcpy(row + size_t(dx0) * sizeof(Pixel), previous + size_t(dx0) * sizeof(Pixel), rowBytes);
    }
    previous = row;
    if (++repeat == scale) {
      repeat = 0;
      ++sy;
    }
  }
}

void FillBlack(SDL_Surface* to, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(to, &rect, SDL_MapRGB(to->format, 0, 0, 0));
}

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

int LargestWindowScale(int desktopWidth, int desktopHeight) {
  int scale = 1;
  while (scale < kMaxWindowScale && kScreenWidth * (scale + 1) <= desktopWidth &&
         kScreenHeight * (scale + 1) + kDesktopChromeHeight <= desktopHeight) {
    ++scale;
  }
  return scale;
}

DisplayLayout WindowLayout(int scale) {
  if (scale < 1) scale = 1;
  return DisplayLayout{scale, 0, 0, kScreenWidth * scale, kScreenHeight * scale};
}

DisplayLayout FullscreenLayout(int screenWidth, int screenHeight) {
  int scale = 1;
  while (kScreenWidth * (scale + 1) <= screenWidth && kScreenHeight * (scale + 1) <= screenHeight) ++scale;
  const int offsetX = screenWidth > kScreenWidth * scale ? (screenWidth - kScreenWidth * scale) / 2 : 0;
  const int offsetY = screenHeight > kScreenHeight * scale ? (screenHeight - kScreenHeight * scale) / 2 : 0;
  return DisplayLayout{scale, offsetX, offsetY, screenWidth, screenHeight};
}

void ScreenToBack(const DisplayLayout& layout, int x, int y, int* backX, int* backY) {
  const int scale = layout.scale < 1 ? 1 : layout.scale;
  // Clamping before dividing keeps positions left of or above the picture at 0 (no rounding
  // toward zero from -1 .. -scale+1).
  *backX = Clamp(x - layout.offsetX, 0, kScreenWidth * scale - 1) / scale;
  *backY = Clamp(y - layout.offsetY, 0, kScreenHeight * scale - 1) / scale;
}

void BackToScreen(const DisplayLayout& layout, int backX, int backY, int* x, int* y) {
  const int scale = layout.scale < 1 ? 1 : layout.scale;
  *x = layout.offsetX + backX * scale + scale / 2;
  *y = layout.offsetY + backY * scale + scale / 2;
}

void ScaledCopy(SDL_Surface* from, SDL_Surface* to, const DisplayLayout& layout) {
  if (from == nullptr || to == nullptr || from == to) return;
  const int scale = layout.scale < 1 ? 1 : layout.scale;
  const int pictureW = from->w * scale;
  const int pictureH = from->h * scale;
  const int left = layout.offsetX;
  const int top = layout.offsetY;
  // Borders: above, below, then left and right of the picture's rows.
  FillBlack(to, 0, 0, to->w, top);
  FillBlack(to, 0, top + pictureH, to->w, to->h - top - pictureH);
  FillBlack(to, 0, top, left, pictureH);
  FillBlack(to, left + pictureW, top, to->w - left - pictureW, pictureH);

  if (scale == 1) {
    SDL_Rect area = {0, 0, Uint16(from->w), Uint16(from->h)};
    SDL_Rect target = {Sint16(left), Sint16(top), 0, 0};
    SDL_BlitSurface(from, &area, to, &target);
    return;
  }
  const int bytes = from->format->BytesPerPixel;
  if (bytes != to->format->BytesPerPixel) return;  // the shell creates both in one format
  const int dx0 = Clamp(left, 0, to->w);
  const int dx1 = Clamp(left + pictureW, 0, to->w);
  const int dy0 = Clamp(top, 0, to->h);
  const int dy1 = Clamp(top + pictureH, 0, to->h);
  if (dx0 >= dx1 || dy0 >= dy1) return;
  if (SDL_MUSTLOCK(from) && SDL_LockSurface(from) < 0) return;
  if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) < 0) {
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
    return;
  }
  switch (bytes) {
    case 1: EnlargeInto<uint8_t>(from, to, layout, dx0, dx1, dy0, dy1); break;
    case 2: EnlargeInto<uint16_t>(from, to, layout, dx0, dx1, dy0, dy1); break;
    case 3: EnlargeInto<Pixel24>(from, to, layout, dx0, dx1, dy0, dy1); break;
    case 4: EnlargeInto<uint32_t>(from, to, layout, dx0, dx1, dy0, dy1); break;
    default: break;
  }
  if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
  if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
}
