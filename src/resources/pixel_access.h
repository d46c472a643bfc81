// Reading single pixels of a surface, and telling background rectangles from drawn ones.
#pragma once

#include <SDL.h>

// The pixel value at (x, y) as the surface stores it; 0 outside the surface or for an
// unsupported depth.
Uint32 GetPixel(SDL_Surface* surface, int x, int y);

// True when every pixel of the rectangle equals the surface's bottom-left pixel. Pixels outside
// the surface read as 0.
bool IsBackground(SDL_Surface* surface, int x, int y, int w, int h);
