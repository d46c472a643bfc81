// PNG encoding of a surface with libpng's simplified writer: 8-bit RGB rows, written quickly.
#include "render/screenshot.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "resources/platform.h"

namespace {

Uint32 ReadPixel(const SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    case 4: return *reinterpret_cast<const Uint32*>(p);
    default: return 0;
  }
}

}  // namespace

bool SaveSurfacePng(SDL_Surface* surface, const char* path) {
  if (surface == nullptr || path == nullptr) return false;
  const int w = surface->w;
  const int h = surface->h;
  if (w <= 0 || h <= 0) return false;
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<size_t>(h) * 3 * w);
  if (SDL_LockSurface(surface) != 0) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(ReadPixel(surface, x, y), surface->format, &r, &g, &b);
      rgb.push_back(r);
      rgb.push_back(g);
      rgb.push_back(b);
    }
  }
  SDL_UnlockSurface(surface);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  // A screenshot is taken in the middle of play: unfiltered rows and light compression keep
  // the frame that writes it short, at the price of a somewhat larger file.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // libpng removes a partly written file itself.
  const bool written = png_image_write_to_file(&image, path, 0, rgb.data(), 3 * w, nullptr) != 0;
  png_image_free(&image);
  return written;
}

bool SaveScreenshot(const char* path) { return SaveSurfacePng(backSurface, path); }
