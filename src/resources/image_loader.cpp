// Decodes the game's run-length-encoded picture files into surfaces in the display's format.
#include "resources/image_loader.h"

#include <algorithm>

#include "resources/byte_io.h"
#include "resources/fatal_reason.h"
#include "resources/file_access.h"
#include "resources/platform.h"

namespace {

// Largest width or height a picture file may declare.
constexpr int kLargestSide = 1500;

// The transparent colour of keyed pictures.
constexpr Uint8 kKeyRed = 31, kKeyGreen = 39, kKeyBlue = 135;

// The words of a file image in memory.
class MemoryWords {
 public:
  MemoryWords(const unsigned char* data, size_t size) : reader_(data, size) {}
  bool Next(uint32_t* word) { return reader_.U32(word); }

 private:
  ByteReader reader_;
};

// The words of an open file, read a chunk at a time as the decoding goes: the file is never
// held whole, and nothing past the picture's last pixel is read.
class FileWords {
 public:
  explicit FileWords(FILE* file) : file_(file) {}
  // The next n bytes (n at most a chunk); false at the end of the file.
  bool Take(unsigned char* out, size_t n) {
    if (end_ - next_ < n && !Refill()) return false;
    if (end_ - next_ < n) return false;
    std::copy(chunk_ + next_, chunk_ + next_ + n, out);
    next_ += n;
    return true;
  }
  bool Next(uint32_t* word) {
    unsigned char bytes[4];
    if (!Take(bytes, 4)) return false;
    *word = GetU32(bytes);
    return true;
  }
  bool Failed() const { return std::ferror(file_) != 0; }

 private:
  // Keeps the bytes not yet taken and reads more after them.
  bool Refill() {
    std::copy(chunk_ + next_, chunk_ + end_, chunk_);
    end_ -= next_;
    next_ = 0;
    const size_t got = std::fread(chunk_ + end_, 1, sizeof chunk_ - end_, file_);
    end_ += got;
    return got > 0;
  }
  FILE* file_;
  unsigned char chunk_[65536];
  size_t next_ = 0;
  size_t end_ = 0;
};

// Reads the picture's sides from its 4-byte header; false when a side lies outside
// 1..kLargestSide (0 or less would make an empty or negative picture).
bool ReadSides(const unsigned char* header, int* width, int* height) {
  *width = int16_t(GetU16(header));
  *height = int16_t(GetU16(header + 2));
  return *width > 0 && *height > 0 && *width <= kLargestSide && *height <= kLargestSide;
}

// Calls fill(colour, count) for each run of the picture's `total` pixels in order (the colour
// as stored, its top byte the run's length). Past the end of the file the last colour read
// simply repeats.
template <typename Words, typename Fill>
void ForEachRun(Words& words, size_t total, Fill fill) {
  uint32_t colour = 0;
  size_t done = 0;
  while (done < total) {
    size_t run = total - done;
    uint32_t word = 0;
    if (words.Next(&word)) {
      colour = word;
      uint32_t repeat = word >> 24;
      if (repeat == 255 && !words.Next(&repeat)) repeat = 0;
      run = std::min(run, size_t(repeat) + 1);
    }
    fill(colour, run);
    done += run;
  }
}

// Writes `count` pixels of the value from (x, y) on, row after row, on a surface of 2 or 4
// bytes per pixel.
void FillPixels(SDL_Surface* surface, int* x, int* y, size_t count, Uint32 value) {
  const int bytes = surface->format->BytesPerPixel;
  while (count > 0) {
    const int n = int(std::min(count, size_t(surface->w - *x)));
    Uint8* at = static_cast<Uint8*>(surface->pixels) + size_t(*y) * surface->pitch + size_t(*x) * bytes;
    if (bytes == 4) {
      std::fill_n(reinterpret_cast<Uint32*>(at), n, value);
    } else {
      std::fill_n(reinterpret_cast<Uint16*>(at), n, Uint16(value));
    }
    count -= size_t(n);
    *x += n;
    if (*x == surface->w) {
      *x = 0;
      ++*y;
    }
  }
}

template <typename Words>
void DecodeInto(Words& words, int width, int height, DecodedImage* image) {
  image->width = width;
  image->height = height;
  image->pixels.clear();
  // Room made once and filled run by run: nothing is written twice.
  image->pixels.reserve(size_t(width) * size_t(height));
  ForEachRun(words, size_t(width) * size_t(height), [&](uint32_t colour, size_t run) {
    image->pixels.insert(image->pixels.end(), run, colour | 0xFF000000u);
  });
}

// The picture converted by SDL to the display's format: for displays of one or three bytes per
// pixel (a palette, packed bytes), which the game meets nowhere else. A line naming the picture
// (name) and what failed, then FatalError, when SDL cannot do it.
SDL_Surface* ConvertedPicture(DecodedImage& image, bool keyed, const char* name) {
  SDL_Surface* wrapper = SDL_CreateRGBSurfaceFrom(image.pixels.data(), image.width, image.height, 32, image.width * 4,
                                                  0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  if (!wrapper) FailBecause("%s: SDL could not hold the picture (%s)", name, SDL_GetError());
  // The alpha mask only makes every pixel opaque; without this the converted picture would keep
  // alpha blending, and transparency is the colour key alone.
  SDL_SetAlpha(wrapper, 0, SDL_ALPHA_OPAQUE);
  if (keyed) SDL_SetColorKey(wrapper, SDL_SRCCOLORKEY, SDL_MapRGB(wrapper->format, kKeyRed, kKeyGreen, kKeyBlue));
  SDL_Surface* converted = SDL_DisplayFormat(wrapper);
  SDL_FreeSurface(wrapper);
  if (!converted)
    FailBecause("%s: SDL could not convert the picture to the display's format (%s)", name, SDL_GetError());
  return converted;
}

// Decodes the picture's runs into a new surface in the display's format.
template <typename Words>
SDL_Surface* LoadPicture(Words& words, int width, int height, bool keyed, const char* name) {
  const SDL_Surface* screen = SDL_GetVideoSurface();
  if (screen == nullptr) FailBecause("%s: no display to load the picture for", name);
  const SDL_PixelFormat* f = screen->format;
  if (f->BytesPerPixel != 2 && f->BytesPerPixel != 4) {
    DecodedImage image;
    DecodeInto(words, width, height, &image);
    return ConvertedPicture(image, keyed, name);
  }
  // The runs are written straight in the display's format, each colour mapped once: no
  // picture in between to convert (the pixels, colour key and flags are those SDL_DisplayFormat
  // gives the decoded picture).
  SDL_Surface* picture =
      SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (!picture) FailBecause("%s: SDL could not hold the picture (%s)", name, SDL_GetError());
  // Every pixel is opaque; transparency is the colour key alone.
  if (f->Amask != 0) SDL_SetAlpha(picture, 0, SDL_ALPHA_OPAQUE);
  if (SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) != 0)
    FailBecause("%s: SDL could not lock the picture (%s)", name, SDL_GetError());
  int x = 0;
  int y = 0;
  ForEachRun(words, size_t(width) * size_t(height), [&](uint32_t colour, size_t run) {
    const Uint32 value =
        SDL_MapRGBA(picture->format, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), SDL_ALPHA_OPAQUE);
    FillPixels(picture, &x, &y, run, value);
  });
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
  if (keyed) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, kKeyRed, kKeyGreen, kKeyBlue));
  return picture;
}

}  // namespace

bool DecodeImage(const unsigned char* data, size_t size, DecodedImage* image) {
  int width = 0;
  int height = 0;
  if (!data || size < 4 || !ReadSides(data, &width, &height)) return false;
  MemoryWords words(data + 4, size - 4);
  DecodeInto(words, width, height, image);
  return true;
}

SDL_Surface* LoadImageFromMemory(const unsigned char* data, size_t size, bool keyed) {
  int width = 0;
  int height = 0;
  if (!data || size < 4 || !ReadSides(data, &width, &height))
    FailBecause("a picture: not a picture of this game (damaged, or too large)");
  MemoryWords words(data + 4, size - 4);
  return LoadPicture(words, width, height, keyed, "a picture");
}

void CheckImageFile(const char* fileName) {
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_open(fileName, "rb", &status);
  if (!file) FailBecause("%s: cannot open the picture (%s)", fileName ? fileName : "", FileStatusText(status));
  unsigned char header[4];
  int width = 0;
  int height = 0;
  const bool usable = std::fread(header, 1, 4, file) == 4 && ReadSides(header, &width, &height);
  std::fclose(file);
  if (!usable) FailBecause("%s: not a picture of this game (damaged, or too large)", fileName);
}

SDL_Surface* LoadImage(const char* fileName, bool keyed) {
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_open(fileName, "rb", &status);
  if (!file) FailBecause("%s: cannot open the picture (%s)", fileName ? fileName : "", FileStatusText(status));
  FileWords words(file);
  unsigned char header[4];
  int width = 0;
  int height = 0;
  if (!words.Take(header, 4) || !ReadSides(header, &width, &height)) {
    std::fclose(file);
    FailBecause("%s: not a picture of this game (damaged, or too large)", fileName);
  }
  SDL_Surface* picture = LoadPicture(words, width, height, keyed, fileName);
  const bool failed = words.Failed();
  std::fclose(file);
  if (failed) FailBecause("%s: cannot read the picture (input/output error)", fileName);
  return picture;
}
