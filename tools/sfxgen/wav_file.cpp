// A RIFF/WAVE writer: one "fmt " chunk (PCM, mono, 16 bits) and one "data" chunk.
#include "wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
// Low byte first, as RIFF stores numbers: 0x1234 goes out as 34 12.
void Put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The bytes after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data chunk's header,
  // then the samples.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, uint32_t(rate));
  Put32(b, uint32_t(rate) * 2);  // bytes per second
  Put16(b, 2);                   // bytes per frame
  Put16(b, 16);                  // bits per sample
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : samples) {
    // Unclamped, 2.0 would scale to 65534 and wrap to -2 in 16 bits.
    const double c = s > 1.0f ? 1.0 : s < -1.0f ? -1.0 : s;
    Put16(b, uint32_t(uint16_t(int16_t(std::lround(c * 32767.0)))));
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose comes first so that the file is closed even after a short write; it can itself fail
  // while flushing buffered bytes.
  return std::fclose(f) == 0 && written;
}
