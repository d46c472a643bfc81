// PNG encoding of a surface with libpng's simplified writer: 8-bit RGB rows, written quickly.
#include "render/screenshot.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "resources/file_access.h"
#include "resources/game_folders.h"
#include "resources/platform.h"
#include "resources/platform_files.h"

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

namespace {

// The surface's pixels as 8-bit RGB rows; false for no surface or one that cannot be locked.
bool RgbRows(SDL_Surface* surface, std::vector<unsigned char>* rgb) {
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return false;
  const int w = surface->w;
  const int h = surface->h;
  rgb->clear();
  rgb->reserve(static_cast<size_t>(h) * 3 * w);
  if (SDL_LockSurface(surface) != 0) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(ReadPixel(surface, x, y), surface->format, &r, &g, &b);
      rgb->push_back(r);
      rgb->push_back(g);
      rgb->push_back(b);
    }
  }
  SDL_UnlockSurface(surface);
  return true;
}

png_image ImageOf(SDL_Surface* surface) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  image.format = PNG_FORMAT_RGB;
  // A screenshot is taken in the middle of play: unfiltered rows and light compression keep
  // the frame that writes it short, at the price of a somewhat larger file.
  image.flags = PNG_IMAGE_FLAG_FAST;
  return image;
}

}  // namespace

bool SaveSurfacePng(SDL_Surface* surface, const char* path) {
  std::vector<unsigned char> rgb;
  if (path == nullptr || !RgbRows(surface, &rgb)) return false;
  png_image image = ImageOf(surface);
  // libpng removes a partly written file itself.
  const bool written = png_image_write_to_file(&image, path, 0, rgb.data(), 3 * surface->w, nullptr) != 0;
  png_image_free(&image);
  return written;
}

bool WriteSurfacePng(SDL_Surface* surface, FILE* file) {
  std::vector<unsigned char> rgb;
  if (file == nullptr || !RgbRows(surface, &rgb)) return false;
  png_image image = ImageOf(surface);
  bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 3 * surface->w, nullptr) != 0;
  png_image_free(&image);
  written = std::fflush(file) == 0 && written;
  return written;
}

std::string SaveNextScreenshot(SDL_Surface* surface) {
  if (!HasSaveFolder() || surface == nullptr) return std::string();
  char name[32];
  for (int n = 0; n < 1000; ++n) {
    std::snprintf(name, sizeof name, "screenshot%03d.png", n);
    const std::string path = SavePath(name);
    FileStatus status = FileStatus::kOk;
    FILE* file = file_create_new(path.c_str(), &status);
    // Whatever is under the name (even a dangling link) keeps it: try the next number.
    if (file == nullptr && status == FileStatus::kNotAFile) continue;
    if (file == nullptr) return std::string();
    bool written = WriteSurfacePng(surface, file);
    written = std::fclose(file) == 0 && written;
    if (written) return name;
    // Half a picture is no screenshot.
    platform::RemoveFile(path.c_str());
    return std::string();
  }
  return std::string();
}

bool SaveScreenshot(const char* path) { return SaveSurfacePng(backSurface, path); }
