// Decodes the game's run-length-encoded picture files into surfaces in the display's format.
#include "resources/image_loader.h"

#include "resources/byte_io.h"
#include "resources/file_access.h"
#include "resources/platform.h"

namespace {

// Largest width or height a picture file may declare.
constexpr int kLargestSide = 1500;

// The transparent colour of keyed pictures.
constexpr Uint8 kKeyRed = 31, kKeyGreen = 39, kKeyBlue = 135;

// The longest file a picture can need: the header and two words per pixel of the largest
// picture. Anything beyond is ignored, so it is not read.
constexpr size_t kLongestPictureFile = 4 + 8 * size_t(kLargestSide) * size_t(kLargestSide);

bool ReadPictureFile(FILE* file, std::vector<unsigned char>* bytes) {
  unsigned char chunk[65536];
  size_t got;
  while (bytes->size() < kLongestPictureFile && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  return !std::ferror(file);
}

}  // namespace

bool DecodeImage(const unsigned char* data, size_t size, DecodedImage* image) {
  if (!data || size < 4) return false;
  const int width = int16_t(GetU16(data));
  const int height = int16_t(GetU16(data + 2));
  // Sides of 0 or less would make an empty or negative buffer: such a file is as unusable as an
  // oversized one.
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
  image->width = width;
  image->height = height;
  image->pixels.assign(size_t(width) * size_t(height), 0);
  ByteReader reader(data + 4, size - 4);
  uint32_t colour = 0;
  uint32_t repeat = 0;
  for (uint32_t& pixel : image->pixels) {
    if (repeat != 0) {
      --repeat;
    } else if (reader.U32(&colour)) {
      repeat = colour >> 24;
      if (repeat == 255 && !reader.U32(&repeat)) repeat = 0;
    }
    // Past the end of the file the last colour read simply repeats.
    pixel = colour | 0xFF000000u;
  }
  return true;
}

SDL_Surface* LoadImageFromMemory(const unsigned char* data, size_t size, bool keyed) {
  DecodedImage image;
  if (!DecodeImage(data, size, &image)) FatalError();
  SDL_Surface* wrapper = SDL_CreateRGBSurfaceFrom(image.pixels.data(), image.width, image.height, 32, image.width * 4,
                                                  0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  if (!wrapper) FatalError();
  // The alpha mask only makes every pixel opaque; without this the converted picture would keep
  // alpha blending, and transparency is the colour key alone.
  SDL_SetAlpha(wrapper, 0, SDL_ALPHA_OPAQUE);
  if (keyed) SDL_SetColorKey(wrapper, SDL_SRCCOLORKEY, SDL_MapRGB(wrapper->format, kKeyRed, kKeyGreen, kKeyBlue));
  SDL_Surface* converted = SDL_DisplayFormat(wrapper);
  SDL_FreeSurface(wrapper);
  if (!converted) FatalError();
  return converted;
}

SDL_Surface* LoadImage(const char* fileName, bool keyed) {
  FILE* file = file_open(fileName, "rb");
  if (!file) FatalError();
  std::vector<unsigned char> bytes;
  const bool read = ReadPictureFile(file, &bytes);
  std::fclose(file);
  if (!read) FatalError();
  return LoadImageFromMemory(bytes.data(), bytes.size(), keyed);
}
