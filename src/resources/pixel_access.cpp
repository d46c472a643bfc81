// Reading single pixels of a surface, and telling background rectangles from drawn ones.
#include "resources/pixel_access.h"

#include <cstring>

// Reads raw pixel values at one to four bytes per pixel and compares a rectangle's pixels with the
// surface's bottom-left one through the same reader.
Uint32 GetPixel(SDL_Surface* surface, int x, int y) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
  switch (bytesPerPixel) {
    case 1: return *p;
    case 2: {
      Uint16 value;
      std::memcpy(&value, p, 2);
      return value;
    }
    case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    case 4: {
      Uint32 value;
      std::memcpy(&value, p, 4);
      return value;
    }
    default: return 0;
  }
}

bool IsBackground(SDL_Surface* surface, int x, int y, int w, int h) {
  if (!surface) return true;
  // The bottom-left pixel must itself be background, as it is the only reference.
  const Uint32 background = GetPixel(surface, 0, surface->h - 1);
  // A rectangle with zero or negative width or height compares nothing and counts as background.
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      if (GetPixel(surface, column, row) != background) return false;
    }
  }
  return true;
}
