// The stage that shows a cell's tile: static tiles, tile looks, lift movement, beams and boats.
#pragma once

#include "puzzle/hex.h"
#include "puzzle/puzzle.h"
#include "render/render_stage.h"

class TileRender : public RenderStage {
 public:
  // type is a TileType 0-16 or one of the tile looks 41-44, 67, 68.
  TileRender(int type, HexPos pos, int variant);

  void Render(const StageList& list, double localTime, bool reflection) override;

  // Empty/Ice: beam mask (bit k draws beam piece k). LiftDown/LiftUp: non-zero plays the lift
  // movement into this state. Boat: 0 empty, 256 + facing with Pim aboard, 512 bursting.
  int variant;
  int type;
  HexPos pos;
  // When the beams drawn by this stage go out; 0.7 unless the laser sets it per shot.
  double beamTime = 0.7;

 private:
  // A tall sprite here would hide what the player must see: the cell straight behind holds it,
  // or a cell diagonally behind that a tall sprite on its other front corner hems in too.
  bool CoversSomethingWorthSeeing() const;
};

constexpr int kBoatCarriesPim = 256;
constexpr int kBoatBursts = 512;

// The boat with Pim aboard facing `facing`, at anchor (x, y), bobbing by bob pixels.
void DrawBoat(bool reflection, int facing, int x, int y, int bob);

// What a cell holds, as a tall sprite drawn in front of it (one row lower on the screen) sees
// it: something the player must see (a flat tile, an item or Pim), and whether the cell's own
// tile stands tall (a raised tile or a boat).
enum : int { kCellWorthSeeing = 1, kCellStandsTall = 2 };
// The level's look of a cell: the bits above, 0 for water and cells off the grid.
int LookOfCell(const Puzzle& level, HexPos cell);
// The game's look of a cell for the drawing (0 on the world map, whose ground is its picture);
// null draws every tall sprite solid.
using CellLookQuery = int (*)(HexPos cell);
extern CellLookQuery cellLook;
// How opaque a raised tile is drawn while the cell behind it holds something worth seeing.
constexpr int kSeeThroughAlpha = 150;
