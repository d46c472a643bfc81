// Drawing of a cell's tile stage: plain tiles, lift movement, laser beams and boats.
#include "render/tile_render.h"

#include <cmath>
#include <cstdlib>

#include "render/projection.h"
#include "render/sprite_drawing.h"
#include "render/stage_list.h"

CellLookQuery cellLook = nullptr;

TileRender::TileRender(int type, HexPos pos, int variant) : variant(variant), type(type), pos(pos) {}

void DrawBoat(bool reflection, int facing, int x, int y, int bob) {
  if (reflection) {
    DrawPim(true, facing, 0, x, y, -bob);
    DrawSprite(true, 14, x, y + bob, -1);
    return;
  }
  DrawSprite(false, 14, x, y + bob, -1);
  DrawPim(false, facing, 0, x, y, -bob);
  // The rim lives on the reflection sheet, whose 24-pixel shift is undone here.
  DrawSprite(true, 17, x, y + bob - 24, -1);
}

namespace {

void DrawLiftMovement(int type, int x, int y, double t, bool reflection) {
  const int e = LiftOffset(t, type);
  if (reflection) {
    DrawSprite(true, 27, x, y - e, -1);
    DrawSprite(true, 15, x, y, -1);
    return;
  }
  DrawSprite(false, 25, x, y, -1);
  DrawSprite(false, 27, x, y + e, e - 8);
  DrawSprite(false, 26, x, y, -1);
}

void DrawBeams(int type, int mask, double beamTime, int x, int y, double t) {
  const bool fading = t >= beamTime - 0.1;
  if (type == Ice) DrawSprite(false, fading ? 10 : 66, x, y, -1);
  const int base = type == Ice ? 60 : (fading ? 53 : 50);
  for (int k = 0; k < 6; ++k)
    if (mask & (1 << k)) DrawSprite(false, base + k, x, y, -1);
}

void DrawBurstingBoat(double phase, int x, int y, double t) {
  srand(static_cast<unsigned>(static_cast<int>(phase * 4095.0)));
  for (int i = 0; i < 20 - static_cast<int>(10 * t); ++i) {
    // The offsets step in whole tenths of the random number, as the spray has always spread.
    // NOLINTBEGIN(bugprone-integer-division)
    const int dx = static_cast<int>((((rand() & 4095) - 2048) / 10) * t);
    const int dy = static_cast<int>((((rand() & 4095) - 2048) / 10) * t);
    // NOLINTEND(bugprone-integer-division)
    const int spray = ((static_cast<int>(5 * t) + i) % 2 != 0) ? 29 : 19;
    DrawSprite(true, spray, x + dx, y + dy - 14, -1);
  }
  if (t < 0.05) DrawSprite(true, 18, x, y - 14, -1);
}

}  // namespace

void TileRender::Render(const StageList& list, double t, bool reflection) {
  if (type == Empty && variant == 0) return;
  const int x = HexScreenX(pos);
  const int y = HexScreenY(pos);
  if (variant != 0 && (type == LiftDown || type == LiftUp) && t < 0.5) {
    DrawLiftMovement(type, x, y, t, reflection);
    return;
  }
  // Beam masks only use bits 0-5 (three axes over water, six bent pieces over ice).
  if (variant != 0 && (type == Empty || type == Ice) && !reflection && t < beamTime) {
    DrawBeams(type, variant, beamTime, x, y, t);
    return;
  }
  if (type == Boat) {
    const int bob = static_cast<int>(std::sin(list.phase * M_PI + 4 * t) * 1.8);
    if (variant == kBoatBursts) {
      if (!reflection && t <= 2.0) DrawBurstingBoat(list.phase, x, y, t);
    } else if (variant != 0) {
      DrawBoat(reflection, variant & 255, x, y, bob);
    } else if (!reflection && CoversSomethingWorthSeeing()) {
      // An empty boat stands as tall as a raised tile.
      DrawSpriteSeeThrough(14, x, y + bob, kSeeThroughAlpha);
    } else {
      DrawSprite(reflection, 14, x, reflection ? y - bob : y + bob, -1);
    }
    return;
  }
  if (type == Empty) return;
  // A raised tile stands tall over the cell straight behind it; while that cell holds something
  // the player must see, the tile lets it show through (its reflection stays solid).
  if (!reflection && TileHeight(type) == 1 && CoversSomethingWorthSeeing()) {
    DrawSpriteSeeThrough(type, x, y, kSeeThroughAlpha);
    return;
  }
  DrawSprite(reflection, type, x, y, -1);
}

bool TileRender::CoversSomethingWorthSeeing() const {
  if (cellLook == nullptr) return false;
  if (cellLook(Step(pos, North)) & kCellWorthSeeing) return true;
  // A cell diagonally behind loses only one lower corner to this sprite; with a tall sprite on
  // its other lower corner as well, most of it is gone.
  const HexPos northEast = Step(pos, NorthEast);
  if ((cellLook(northEast) & kCellWorthSeeing) && (cellLook(Step(northEast, SouthEast)) & kCellStandsTall)) return true;
  const HexPos northWest = Step(pos, NorthWest);
  return (cellLook(northWest) & kCellWorthSeeing) && (cellLook(Step(northWest, SouthWest)) & kCellStandsTall);
}

int LookOfCell(const Puzzle& level, HexPos cell) {
  if (!IsInGrid(cell)) return 0;
  const int tile = level.GetTile(cell);
  int look = 0;
  if (TileHeight(tile) == 1 || tile == Boat) look |= kCellStandsTall;
  // A raised tile stands tall enough to show over a raised tile in front of it; what stands on
  // it does not.
  if (cell == level.playerPos || level.GetItem(cell) != NoItem || TileHeight(tile) == 0) look |= kCellWorthSeeing;
  return look;
}
