// PNG encoding of a surface with zlib: signature, header, one compressed data chunk, end.
#include "render/screenshot.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "resources/platform.h"

namespace {

void PutBigEndian32(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

void PutChunk(std::vector<unsigned char>& out, const char type[4], const std::vector<unsigned char>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
}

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
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<size_t>(h) * (1 + 3 * w));
  if (SDL_LockSurface(surface) != 0) return false;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no row filter
    for (int x = 0; x < w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(ReadPixel(surface, x, y), surface->format, &r, &g, &b);
      raw.push_back(r);
      raw.push_back(g);
      raw.push_back(b);
    }
  }
  SDL_UnlockSurface(surface);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBigEndian32(header, static_cast<uint32_t>(w));
  PutBigEndian32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  const bool closed = std::fclose(f) == 0;
  if (!(written && closed)) std::remove(path);
  return written && closed;
}

bool SaveScreenshot(const char* path) { return SaveSurfacePng(backSurface, path); }
