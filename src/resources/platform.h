// What the program's platform layer (the shell) provides to every layer below it: the surface
// each frame is drawn into, its size, and the way out on a fault nothing can recover from.
#pragma once

struct SDL_Surface;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// 640x480 in the display's format; every drawing goes here. Made by the shell when it sets the
// video mode (and by the fuzz targets' headless video); null before.
extern SDL_Surface* backSurface;

// Writes "Fatal error\n" to standard error and ends the process with status 1, after the
// installed handler has run.
[[noreturn]] void FatalError();

// Runs first in FatalError. The shell's gives the display back; the fuzz targets' throws, so
// that they go on with their next input. Null (the start) runs nothing.
using FatalErrorHandler = void (*)();
void SetFatalErrorHandler(FatalErrorHandler handler);
