// Encodes pictures into the game's run-length image data format, in memory or into a file.
#include "resources/image_writer.h"

#include <cstdio>

#include "resources/byte_io.h"

namespace {

// The top byte of a run word counts further repeats; this value instead announces a
// separate 32-bit repeat count.
constexpr uint32_t kRepeatEscape = 255;

// One run of `length` (>= 1) pixels of `colour`.
void PutRun(std::vector<uint8_t>& out, uint32_t colour, uint32_t length) {
  const uint32_t repeats = length - 1;
  if (repeats < kRepeatEscape) {
    PutU32(&out, colour | (repeats << 24));
  } else {
    PutU32(&out, colour | (kRepeatEscape << 24));
    PutU32(&out, repeats);
  }
}

}  // namespace

std::vector<uint8_t> EncodeImage(int width, int height, const uint32_t* pixels) {
  std::vector<uint8_t> out;
  if (pixels == nullptr || width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return out;
  PutU16(&out, static_cast<uint16_t>(width));
  PutU16(&out, static_cast<uint16_t>(height));
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  size_t i = 0;
  while (i < count) {
    const uint32_t colour = pixels[i] & 0x00FFFFFF;
    size_t end = i + 1;
    while (end < count && (pixels[end] & 0x00FFFFFF) == colour) ++end;
    PutRun(out, colour, static_cast<uint32_t>(end - i));
    i = end;
  }
  return out;
}

bool WriteImageFile(const char* path, int width, int height, const uint32_t* pixels) {
  if (path == nullptr) return false;
  const std::vector<uint8_t> data = EncodeImage(width, height, pixels);
  if (data.empty()) return false;
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  const bool closed = std::fclose(f) == 0;
  if (!(written && closed)) {
    std::remove(path);
    return false;
  }
  return true;
}
