// Small surfaces made inside the tests, and a video mode for the conversions that need one.
#pragma once

#include <SDL.h>

#include <cstdlib>

#include "shell/shell.h"

// Sets the dummy video mode once, so pictures can be converted to the display format.
inline void EnsureVideoMode() {
  static bool ready = false;
  if (ready) return;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SetVideoMode();
  ready = true;
}

// A 32-bit software surface filled with one colour; the caller frees it.
inline SDL_Surface* MakeSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
  return surface;
}

inline void Fill(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour) {
  SDL_Rect area = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(surface, &area, colour);
}

// The 0xRRGGBB colour of a pixel of a 32-bit surface.
inline Uint32 RgbAt(SDL_Surface* surface, int x, int y) {
  const Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  Uint8 r, g, b;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return Uint32(r) << 16 | Uint32(g) << 8 | b;
}
