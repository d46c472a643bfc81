// Drawing of a tile sliding toward or in from a neighbouring cell.
#include "render/tile_rotate_render.h"

#include "render/projection.h"
#include "render/sprite_drawing.h"

// Draws a tile partway between its cell and the neighbour in direction dir, p being the fraction
// of that step, and hands over to TileRender::Render once p reaches 1.
TileRotateRender::TileRotateRender(int type, HexPos pos, HexDir dir, int flags)
    : TileRender(type, pos, 0), dir(dir), flags(flags) {}

void TileRotateRender::Render(const StageList& list, double t, bool reflection) {
  if (type == Empty) return;
  double p = t / 0.25;
  if (Arriving()) p += 0.5;
  if (p > 0 && p < 1 && !CarriesPim()) p = 3 * p * p - 2 * p * p * p;
  // An arriving tile starts halfway, at p = 0.5, and is home at t = 0.125.
  if (Arriving()) p = 1 - p;
  if (p < 0) p = 0;
  if (p >= 1) {
    TileRender::Render(list, t, reflection);
    return;
  }
  const HexPos d = Step(HexPos{0, 0}, dir);
  const int x = HexScreenX(pos) + static_cast<int>(HexScreenX(d) * p);
  const int y = HexScreenY(pos) + static_cast<int>(HexScreenY(d) * p);
  if (!CarriesPim()) {
    DrawSprite(reflection, type, x, y, -1);
    return;
  }
  // On arrival dir points back, so + 3 turns Pim to face the way he travels.
  const int facing = Arriving() ? (dir + 3) % 6 : dir;
  DrawBoat(reflection, facing, x, y, 2);
}
