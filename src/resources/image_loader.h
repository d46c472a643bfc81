// Decodes the game's run-length-encoded picture files into surfaces in the display's format.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture: width x height pixels, row-major, 0xFFRRGGBB.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Decodes a picture file image. False when the header is missing or a side is outside
// 1..1500. A file that ends early repeats the last colour read (black when there was none).
bool DecodeImage(const unsigned char* data, size_t size, DecodedImage* image);

// Opens a picture file through file_open and reads its sides; when it cannot be opened or
// read, or its sides are unusable, ends the game with the line LoadImage would print.
void CheckImageFile(const char* fileName);
// Loads a picture file into a surface in the display's format, colour-keyed on (31, 39, 135)
// when keyed is set, reading it as it decodes (nothing past the last pixel is read). Never
// returns null: a missing or bad file, or a read error, ends through FatalError.
SDL_Surface* LoadImage(const char* fileName, bool keyed);
// The same from a file image in memory.
SDL_Surface* LoadImageFromMemory(const unsigned char* data, size_t size, bool keyed);
