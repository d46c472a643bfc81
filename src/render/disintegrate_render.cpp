// Drawing of a tile crumbling into particles.
#include "render/disintegrate_render.h"

#include <cstdlib>

#include "render/projection.h"
#include "render/sprite_drawing.h"

// Draws a thinning cloud of particles over a cell without storing any of them: each frame
// recomputes their paths from the seed and local time.
DisintegrateRender::DisintegrateRender(int x, int y, int fromWall, int leavesTile)
    : pos{x, y}, seed(rand()), fromWall(fromWall), leavesTile(leavesTile) {}

void DisintegrateRender::Render(const StageList&, double t, bool reflection) {
  const int x = HexScreenX(pos);
  const int y = HexScreenY(pos);
  if (leavesTile) DrawSprite(reflection, fromWall ? 3 : 2, x, y, -1);
  if (t > 5.0 / 7.0 || reflection) return;
  // Restarting rand() repeats the same particles, so the calls made per particle must not depend
  // on t.
  srand(static_cast<unsigned>(seed));
  int n = 50 - static_cast<int>(70 * t);
  if (fromWall) n *= 2;
  for (int i = 0; i < n; ++i) {
    const int rx = rand() % 56 - 28;
    const int ry = rand() % 28 - 14;
    if ((rx < -14 && std::abs(ry) < -14 - rx) || (rx > 14 && std::abs(ry) > rx - 14)) continue;
    int h0 = fromWall ? -(rand() % 22) : 0;
    const int vy = -(rand() & 31);
    if (leavesTile) h0 = -h0;
    int h = h0 + static_cast<int>(128 * t * t + vy * t);
    if (leavesTile) h = -2 * h;
    if (h > 5) h = 5;
    int sprite = leavesTile ? 56 : 36;
    // Particles change sprite before the falling n drops them: at n = 50, i = 31 to 40 is one
    // further, 41 to 49 two.
    if (i > n - 20) sprite += 1;
    if (i > n - 10) sprite += 1;
    DrawSprite(false, sprite, x + rx, y + ry + 4 + h, -1);
  }
}
