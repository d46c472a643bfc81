// What the program's platform layer (the shell) provides to every layer below it: the surface
// each frame is drawn into, its size, and the way out on a fault nothing can recover from.
#pragma once

struct SDL_Surface;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// 640x480 in the display's format; every drawing goes here. Owned by the shell; null before
// the video mode is set.
extern SDL_Surface* backSurface;

// Writes "Fatal error\n" to standard error and ends the process with status 1.
[[noreturn]] void FatalError();
