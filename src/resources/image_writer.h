// Encodes pictures into the game's run-length image data format, in memory or into a file.
#pragma once

#include <cstdint>
#include <vector>

// Largest width or height the game's loader accepts.
constexpr int kMaxImageSide = 1500;

// Encodes width x height pixels given row-major, top row first, as 0x00RRGGBB values (the top
// byte is ignored). Runs of equal colour may continue across rows; a run of up to 255 pixels
// is one word, a longer run the escape word plus its repeat count. Returns an empty vector
// when a side lies outside 1..kMaxImageSide or pixels is null.
std::vector<uint8_t> EncodeImage(int width, int height, const uint32_t* pixels);

// Encodes as above and writes the result to path. Returns false when the picture cannot be
// encoded or the file cannot be written completely (a partial file is removed).
bool WriteImageFile(const char* path, int width, int height, const uint32_t* pixels);
