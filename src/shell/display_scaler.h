// How the 640x480 back surface is enlarged onto the window or the full screen, and back for the pointer.
#pragma once

#include <SDL.h>

// Where the back surface lands on the screen: a pictureWidth x pictureHeight picture whose
// top-left corner is (offsetX, offsetY). With a whole-number scale every back pixel becomes a
// scale x scale block (sharp pixels); with scale 0 the picture is smoothly resized to its size.
// Outside that picture the screen is black.
struct DisplayLayout {
  int scale;
  int offsetX;
  int offsetY;
  int screenWidth;
  int screenHeight;
  int pictureWidth;
  int pictureHeight;
};

// Largest window scale the game offers, whatever the desktop.
constexpr int kMaxWindowScale = 8;

// The largest integer scale whose window fits a desktop of the given size (leaving room for a
// title bar and a task bar); 1 when the desktop is unknown or small.
int LargestWindowScale(int desktopWidth, int desktopHeight);

// The largest window that fits a desktop of the given size (bars left free as above), keeping
// the picture's 4:3 shape; never smaller than the back surface.
void LargestWindowSize(int desktopWidth, int desktopHeight, int* width, int* height);

// A window exactly scale times the back surface, the picture filling it.
DisplayLayout WindowLayout(int scale);

// A full screen of the given size: the largest integer scale that fits, centred, with black
// borders; a screen smaller than the back surface shows it unscaled at the top left.
DisplayLayout FullscreenLayout(int screenWidth, int screenHeight);

// A screen (window or full screen) of the given size filled: the largest picture of the back
// surface's shape that fits, centred. Where that is a whole multiple of the back surface the
// pixels stay sharp; otherwise the picture is smoothly resized. A screen smaller than the back
// surface is laid out as FullscreenLayout does.
DisplayLayout FilledLayout(int screenWidth, int screenHeight);

// Maps a screen position to the back surface's 640x480 coordinates. A position in a border is
// moved to the nearest edge pixel of the picture, as a pointer at the edge of a plain window is.
void ScreenToBack(const DisplayLayout& layout, int x, int y, int* backX, int* backY);

// Maps a back-surface position to the screen position at the centre of its block.
void BackToScreen(const DisplayLayout& layout, int backX, int backY, int* x, int* y);

// Copies from (the back surface) onto to (the screen) as the layout says: nearest-neighbour
// enlargement at a whole-number scale, otherwise a smooth resize (blended in 32-bit pixels,
// the nearest pixel in other formats), and black borders. Both surfaces must share a pixel format; to must be
// layout.screenWidth x layout.screenHeight (smaller is clipped). Either may be null (nothing).
void ScaledCopy(SDL_Surface* from, SDL_Surface* to, const DisplayLayout& layout);
