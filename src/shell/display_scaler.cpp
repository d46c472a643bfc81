// Enlargement of the back surface (sharp whole-number or smooth fitted), its placement and the pointer's way back.
#include "shell/display_scaler.h"

#include <cstdint>
#include <cstring>
#include <vector>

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

// The middle of the run of picture pixels (of pictureSize across) that ScreenToBack maps to
// back pixel index of backSize: from the first with index * pictureSize / backSize rounded up,
// to the one before the next's; the right-hand middle of an even run.
int MiddleOfArea(int index, int pictureSize, int backSize) {
  const int64_t first = (int64_t(index) * pictureSize + backSize - 1) / backSize;
  const int64_t last = ((int64_t(index) + 1) * pictureSize + backSize - 1) / backSize - 1;
  return int((first + last + 1) / 2);
}

// For each of count target positions across a picture of the given size, the source pixel at
// or left of its centre and the weight (0-256) of the next source pixel: bilinear sampling.
struct Samples {
  std::vector<int> first;
  std::vector<int> weight;
};

Samples SampleTable(int count, int sourceSize) {
  Samples table;
  table.first.resize(size_t(count));
  table.weight.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    // Centre of target pixel i in source pixels, times 256 and rounded, less half a pixel.
    const int64_t at = (int64_t(2 * i + 1) * sourceSize * 256 + count) / (2 * int64_t(count)) - 128;
    const int64_t clamped = at < 0 ? 0 : (at > int64_t(sourceSize - 1) * 256 ? int64_t(sourceSize - 1) * 256 : at);
    table.first[size_t(i)] = int(clamped >> 8);
    table.weight[size_t(i)] = table.first[size_t(i)] == sourceSize - 1 ? 0 : int(clamped & 255);
  }
  return table;
}

// Mixes two 32-bit pixels of 8-bit channels, weight 0-256 for b, two channels per multiply,
// each rounded to nearest (a channel's sum stays below 65536, so no carry reaches the next).
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t half = 0x00800080u;
  const uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + half) >> 8) & 0x00FF00FFu;
  const uint32_t odd =
      ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + half) >> 8) & 0x00FF00FFu;
  return even | (odd << 8);
}

// One source row resized across the picture's width.
void MixRow(const uint32_t* source, const Samples& columns, uint32_t* out) {
  const size_t width = columns.first.size();
  for (size_t x = 0; x < width; ++x) {
    const int sx = columns.first[x];
    const int w = columns.weight[x];
    out[x] = w == 0 ? source[sx] : Mix(source[sx], source[sx + 1], uint32_t(w));
  }
}

// Bilinear resize of a 32-bit back surface into the picture's rectangle (already inside to).
void SmoothInto(SDL_Surface* from, SDL_Surface* to, const DisplayLayout& layout) {
  const Samples columns = SampleTable(layout.pictureWidth, from->w);
  const Samples rows = SampleTable(layout.pictureHeight, from->h);
  // The two source rows of the target row, resized across; kept while the next row uses them.
  std::vector<uint32_t> upper(size_t(layout.pictureWidth));
  std::vector<uint32_t> lower(size_t(layout.pictureWidth));
  int upperRow = -1;
  int lowerRow = -1;
  const uint8_t* sourceBase = static_cast<const uint8_t*>(from->pixels);
  uint8_t* targetBase = static_cast<uint8_t*>(to->pixels);
  for (int y = 0; y < layout.pictureHeight; ++y) {
    const int sy = rows.first[size_t(y)];
    const int w = rows.weight[size_t(y)];
    if (sy == lowerRow) {
      upper.swap(lower);
      upperRow = lowerRow;
      lowerRow = -1;
    } else if (sy != upperRow) {
      MixRow(reinterpret_cast<const uint32_t*>(sourceBase + size_t(sy) * from->pitch), columns, upper.data());
      upperRow = sy;
    }
    uint32_t* out = reinterpret_cast<uint32_t*>(targetBase + size_t(layout.offsetY + y) * to->pitch) + layout.offsetX;
    if (w == 0) {
      std::memcpy(out, upper.data(), upper.size() * sizeof(uint32_t));
      continue;
    }
    if (lowerRow != sy + 1) {
      MixRow(reinterpret_cast<const uint32_t*>(sourceBase + size_t(sy + 1) * from->pitch), columns, lower.data());
      lowerRow = sy + 1;
    }
    for (size_t x = 0; x < upper.size(); ++x) out[x] = Mix(upper[x], lower[x], uint32_t(w));
  }
}

// The nearest source pixel for each target pixel: the smooth resize's stand-in in formats whose
// channels are not whole bytes.
template <typename Pixel>
void NearestInto(SDL_Surface* from, SDL_Surface* to, const DisplayLayout& layout) {
  std::vector<int> columns(size_t(layout.pictureWidth));
  for (int x = 0; x < layout.pictureWidth; ++x) columns[size_t(x)] = x * from->w / layout.pictureWidth;
  const uint8_t* sourceBase = static_cast<const uint8_t*>(from->pixels);
  uint8_t* targetBase = static_cast<uint8_t*>(to->pixels);
  for (int y = 0; y < layout.pictureHeight; ++y) {
    const Pixel* source =
        reinterpret_cast<const Pixel*>(sourceBase + size_t(y * from->h / layout.pictureHeight) * from->pitch);
    Pixel* out = reinterpret_cast<Pixel*>(targetBase + size_t(layout.offsetY + y) * to->pitch) + layout.offsetX;
    for (int x = 0; x < layout.pictureWidth; ++x) out[x] = source[columns[size_t(x)]];
  }
}

}  // namespace

int LargestWindowScale(int desktopWidth, int desktopHeight) {
  int scale = 1;
  while (scale < kMaxWindowScale && kScreenWidth * (scale + 1) <= desktopWidth &&
         kScreenHeight * (scale + 1) + kDesktopChromeHeight <= desktopHeight) {
    ++scale;
  }
  return scale;
}

void LargestWindowSize(int desktopWidth, int desktopHeight, int* width, int* height) {
  const int roomHeight = desktopHeight - kDesktopChromeHeight;
  // Whichever side runs out first decides; the other follows the 4:3 shape, rounded down.
  if (int64_t(desktopWidth) * kScreenHeight <= int64_t(roomHeight) * kScreenWidth) {
    *width = desktopWidth;
    *height = int(int64_t(desktopWidth) * kScreenHeight / kScreenWidth);
  } else {
    *height = roomHeight;
    *width = int(int64_t(roomHeight) * kScreenWidth / kScreenHeight);
  }
  if (*width < kScreenWidth || *height < kScreenHeight) {
    *width = kScreenWidth;
    *height = kScreenHeight;
  }
}

DisplayLayout WindowLayout(int scale) {
  if (scale < 1) scale = 1;
  return DisplayLayout{
      scale, 0, 0, kScreenWidth * scale, kScreenHeight * scale, kScreenWidth * scale, kScreenHeight * scale};
}

DisplayLayout FullscreenLayout(int screenWidth, int screenHeight) {
  int scale = 1;
  while (kScreenWidth * (scale + 1) <= screenWidth && kScreenHeight * (scale + 1) <= screenHeight) ++scale;
  const int offsetX = screenWidth > kScreenWidth * scale ? (screenWidth - kScreenWidth * scale) / 2 : 0;
  const int offsetY = screenHeight > kScreenHeight * scale ? (screenHeight - kScreenHeight * scale) / 2 : 0;
  return DisplayLayout{scale, offsetX, offsetY, screenWidth, screenHeight, kScreenWidth * scale, kScreenHeight * scale};
}

DisplayLayout FilledLayout(int screenWidth, int screenHeight) {
  if (screenWidth < kScreenWidth || screenHeight < kScreenHeight) return FullscreenLayout(screenWidth, screenHeight);
  int width = screenWidth;
  int height = int(int64_t(screenWidth) * kScreenHeight / kScreenWidth);
  if (height > screenHeight) {
    height = screenHeight;
    width = int(int64_t(screenHeight) * kScreenWidth / kScreenHeight);
  }
  // A whole multiple keeps its sharp pixels: the same picture, drawn the cheaper way.
  if (width % kScreenWidth == 0 && height == width / kScreenWidth * kScreenHeight) {
    DisplayLayout whole = FullscreenLayout(screenWidth, screenHeight);
    if (whole.pictureWidth == width) return whole;
  }
  return DisplayLayout{0,     (screenWidth - width) / 2, (screenHeight - height) / 2, screenWidth, screenHeight, width,
                       height};
}

void ScreenToBack(const DisplayLayout& layout, int x, int y, int* backX, int* backY) {
  const int width = layout.pictureWidth < 1 ? kScreenWidth : layout.pictureWidth;
  const int height = layout.pictureHeight < 1 ? kScreenHeight : layout.pictureHeight;
  // Clamping before dividing keeps positions left of or above the picture at 0 (no rounding
  // toward zero from -1 .. -scale+1).
  *backX = int(int64_t(Clamp(x - layout.offsetX, 0, width - 1)) * kScreenWidth / width);
  *backY = int(int64_t(Clamp(y - layout.offsetY, 0, height - 1)) * kScreenHeight / height);
}

void BackToScreen(const DisplayLayout& layout, int backX, int backY, int* x, int* y) {
  const int width = layout.pictureWidth < 1 ? kScreenWidth : layout.pictureWidth;
  const int height = layout.pictureHeight < 1 ? kScreenHeight : layout.pictureHeight;
  // The middle of the screen pixels that map back to the back pixel (its block at a whole scale).
  *x = layout.offsetX + MiddleOfArea(backX, width, kScreenWidth);
  *y = layout.offsetY + MiddleOfArea(backY, height, kScreenHeight);
}

void ScaledCopy(SDL_Surface* from, SDL_Surface* to, const DisplayLayout& layout) {
  if (from == nullptr || to == nullptr || from == to) return;
  const bool smooth = layout.scale < 1;
  const int scale = smooth ? 1 : layout.scale;
  const int pictureW = smooth ? layout.pictureWidth : from->w * scale;
  const int pictureH = smooth ? layout.pictureHeight : from->h * scale;
  const int left = layout.offsetX;
  const int top = layout.offsetY;
  // Borders: above, below, then left and right of the picture's rows.
  FillBlack(to, 0, 0, to->w, top);
  FillBlack(to, 0, top + pictureH, to->w, to->h - top - pictureH);
  FillBlack(to, 0, top, left, pictureH);
  FillBlack(to, left + pictureW, top, to->w - left - pictureW, pictureH);

  if (smooth) {
    // A resized picture is drawn whole or not at all: its layout always fits its screen.
    const int bytes = from->format->BytesPerPixel;
    if (bytes != to->format->BytesPerPixel || pictureW < 1 || pictureH < 1 || left < 0 || top < 0 ||
        left + pictureW > to->w || top + pictureH > to->h)
      return;
    if (SDL_MUSTLOCK(from) && SDL_LockSurface(from) < 0) return;
    if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) < 0) {
      if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
      return;
    }
    switch (bytes) {
      case 1: NearestInto<uint8_t>(from, to, layout); break;
      case 2: NearestInto<uint16_t>(from, to, layout); break;
      case 3: NearestInto<Pixel24>(from, to, layout); break;
      case 4: SmoothInto(from, to, layout); break;
      default: break;
    }
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
    return;
  }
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
