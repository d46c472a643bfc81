// What the fuzz targets share: a headless video mode and checks that abort with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sets up SDL with the dummy video driver and the game's 640x480 back surface, once.
void StartHeadlessVideo();

// Aborts (so the fuzzer records the input) when a property the game relies on does not hold.
#define FUZZ_CHECK(condition)                                          \
  do {                                                                 \
    if (!(condition)) FuzzCheckFailed(#condition, __FILE__, __LINE__); \
  } while (0)
[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);

// Appends the whole file to bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
