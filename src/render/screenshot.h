// Saving the back surface (or any surface) as a PNG picture, for tests and for review.
#pragma once

#include <SDL.h>

// Writes the surface as an 8-bit RGB PNG. Returns false (removing any partial file) when the
// surface is null or the file cannot be written completely.
bool SaveSurfacePng(SDL_Surface* surface, const char* path);
// Saves backSurface.
bool SaveScreenshot(const char* path);
