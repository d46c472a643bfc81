// Headless SDL for the targets that make surfaces, and the check failure report.
#include "fuzz_support.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "resources/platform.h"

void StartHeadlessVideo() {
  static bool started = false;
  if (started) return;
  // Set before the work is done, which is enough because each failure below aborts, so no later
  // call can find a half-finished set-up.
  started = true;
  // SDL picks its drivers from these during SDL_Init, so they come first; the 1 replaces a value
  // already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
    std::abort();
  }
  // The game's own set-up: a 640x480 back surface in the display's format.
  SDL_Surface* screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 0, SDL_DOUBLEBUF);
  // Just a source for SDL_DisplayFormat, which returns a separate converted surface and needs the
  // video mode set beforehand.
  SDL_Surface* plain =
      screen ? SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, 16, 0xF800, 0x07E0, 0x001F, 0)
             : nullptr;
  if (plain) {
    backSurface = SDL_DisplayFormat(plain);
    SDL_FreeSurface(plain);
  }
  if (!backSurface) {
    std::fprintf(stderr, "no back surface\n");
    std::abort();
  }
}

void FuzzCheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  // abort need not flush streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // A 100000-byte file arrives as 65536 and then 34464 bytes; an empty one adds nothing and still
  // returns true.
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  std::fclose(f);
  return true;
}
