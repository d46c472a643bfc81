// Drawing of a builder's blob and swirl, and of walls rising or sinking.
#include "render/build_render.h"

#include <algorithm>
#include <cmath>

#include "render/projection.h"
#include "render/sprite_drawing.h"

// Turns local time into a progress u that drives either a swirl (no wall) or a wall shifted by a
// shrinking height. With a dir, the blob takes the first half and u restarts from 0 for the
// second; reverse without a dir runs u down from 1. From t = 1 a still picture remains.
BuildRender::BuildRender(HexPos pos, HexDir dir, int wall, int reverse, int blue)
    : pos(pos), dir(dir), reverse(reverse), wall(wall), blue(blue) {}

void BuildRender::Render(const StageList&, double t, bool reflection) {
  const int floorSprite = blue ? 7 : 2;
  const int wallSprite = blue ? 8 : 3;
  const int overlay = blue ? 28 : 29;
  const int x = HexScreenX(pos);
  const int y = HexScreenY(pos);
  // A wall remains when exactly one of wall and reverse is set.
  if (t >= 1) {
    DrawSprite(reflection, (wall != 0) != (reverse != 0) ? wallSprite : floorSprite, x, y, -1);
    return;
  }
  if (wall) DrawSprite(reflection, floorSprite, x, y, -1);
  double u = 2 * t;
  if (dir >= 0) {
    // The blob flies in from the builder's side during the first half second.
    if (u <= 1) {
      // The flight starts 30% of the way from the neighbour opposite dir; the (1 - u) * u term
      // arcs it 22 pixels up at u = 0.5.
      const HexPos src = Step(pos, (dir + 3) % 6);
      const double f = 0.7 * u + 0.3;
      const int bx = HexScreenX(src) + static_cast<int>((x - HexScreenX(src)) * f);
      const int by = HexScreenY(src) + static_cast<int>((y - HexScreenY(src)) * f + (1 - u) * u * -88);
      DrawSprite(reflection, 36, bx, by, -1);
    }
    u -= 1;
  } else if (reverse) {
    u = 1 - u;
  }
  if (u > 0 && !wall && !reflection) {
    for (int i = 0; i <= static_cast<int>(15 * u); ++i) {
      // The fraction moves pairs outwards smoothly while new ones join at the centre: 15u = 2.9
      // gives s = 0.09, 0.19, 0.29, and 3.0 gives 0, 0.1, 0.2, 0.3.
      const double s = (i + std::fmod(15 * u, 1.0)) / 10;
      const double r = std::min(s, 1.0);
      const int dx = static_cast<int>(std::sin(5 * s + t) * r * 46 / 2);
      const int dy = static_cast<int>(std::cos(5 * s + t) * r * 18 * 0.7);
      DrawSprite(false, 36, x + dx, y + dy + 4, -1);
      DrawSprite(false, 36, x - dx, y - dy + 4, -1);
    }
  }
  if (u <= 0 || !wall) return;
  // h shrinks from 28 at u = 0 to 0 at u = 1.
  const int h = static_cast<int>((1 - u) * 28.6);
  if (h > 24.2) {
    DrawSprite(reflection, 67, x, y, -1);
  } else if (!reflection) {
    DrawSprite(false, floorSprite, x, y, -1);
    DrawSprite(false, wallSprite, x, y + h, h + 6);
    DrawSprite(false, overlay, x, y, -1);
  } else {
    if (h <= 10) DrawSprite(true, wallSprite, x, y - h, -1);
    DrawSprite(true, floorSprite, x, y, -1);
  }
}
