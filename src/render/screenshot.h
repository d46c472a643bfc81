// Saving the back surface (or any surface) as a PNG picture, for tests and for review.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

// Writes the surface as an 8-bit RGB PNG. Returns false (removing any partial file) when the
// surface is null or the file cannot be written completely.
bool SaveSurfacePng(SDL_Surface* surface, const char* path);
// Writes the surface as a PNG to an open file (which stays open); false when it could not be
// written completely.
bool WriteSurfacePng(SDL_Surface* surface, FILE* file);
// Saves the surface as the first "screenshotNNN.png" (000-999) under which nothing at all is in
// the save folder, created afresh: a link planted under a name is never written through, and a
// file already there is never replaced. The name used, or empty when nothing was saved.
std::string SaveNextScreenshot(SDL_Surface* surface);
// Saves backSurface.
bool SaveScreenshot(const char* path);
