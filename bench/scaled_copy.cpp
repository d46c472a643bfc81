// Benchmark: CPU cost per frame of copying the 640x480 back surface to the screen at each scale.
//
// Usage: bench_scaled_copy [FRAMES]. Software surfaces in memory stand in for the screen, in the
// 16-bit and 32-bit formats a display usually has; the 1x row is the plain blit the game always
// made, the others are the extra cost of a larger window or of full screen; the filled ones are
// smoothly resized (blended in 32-bit pixels, the nearest pixel in 16-bit ones). Times are CPU time
// of this process (the machine may be shared), in microseconds per frame.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#include "shell/display_scaler.h"

namespace {

double CpuMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

SDL_Surface* MakeSurface(int w, int h, int bits) {
  if (bits == 16) return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

struct Case {
  const char* what;
  DisplayLayout layout;
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: bench_scaled_copy [FRAMES]\n");
    return 2;
  }
  const Case cases[] = {
      {"1x window (plain blit)    ", WindowLayout(1)},
      {"2x window 1280x960        ", WindowLayout(2)},
      {"3x window 1920x1440       ", WindowLayout(3)},
      {"full screen 1920x1080 (2x)", FullscreenLayout(1920, 1080)},
      {"full screen 2560x1440 (3x)", FullscreenLayout(2560, 1440)},
      {"filled 1366x768 (1024x768)", FilledLayout(1366, 768)},
      {"filled 1920x1080 (1440x1080)", FilledLayout(1920, 1080)},
      {"largest window on 1366x768", FilledLayout(938, 704)},
  };
  for (int bits : {16, 32}) {
    std::printf("%d-bit pixels, %d frames:\n", bits, frames);
    SDL_Surface* back = MakeSurface(640, 480, bits);
    if (back == nullptr) return 1;
    // Some picture, so the copy moves real values.
    SDL_LockSurface(back);
    for (int y = 0; y < 480; ++y) {
      Uint8* row = static_cast<Uint8*>(back->pixels) + y * back->pitch;
      for (int i = 0; i < back->pitch; ++i) row[i] = Uint8(i * 7 + y);
    }
    SDL_UnlockSurface(back);
    for (const Case& c : cases) {
      SDL_Surface* screen = MakeSurface(c.layout.screenWidth, c.layout.screenHeight, bits);
      if (screen == nullptr) return 1;
      ScaledCopy(back, screen, c.layout);  // warm the caches and pages
      const double start = CpuMicroseconds();
      for (int i = 0; i < frames; ++i) ScaledCopy(back, screen, c.layout);
      const double perFrame = (CpuMicroseconds() - start) / frames;
      std::printf("  %s %8.1f us per frame\n", c.what, perFrame);
      SDL_FreeSurface(screen);
    }
    SDL_FreeSurface(back);
  }
  return 0;
}
