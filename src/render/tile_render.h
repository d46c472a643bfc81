// The stage that shows a cell's tile: static tiles, tile looks, lift movement, beams and boats.
#pragma once

#include "puzzle/hex.h"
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
  // The cell straight behind (one row higher on the screen) holds what a tall sprite here
  // would hide.
  bool CoversSomethingWorthSeeing() const;
};

constexpr int kBoatCarriesPim = 256;
constexpr int kBoatBursts = 512;

// The boat with Pim aboard facing `facing`, at anchor (x, y), bobbing by bob pixels.
void DrawBoat(bool reflection, int facing, int x, int y, int bob);

// Whether a cell holds something a raised tile or an empty boat drawn in front of it (one row
// lower on the screen) would hide: a flat tile, an item or Pim. The game sets it; null draws
// them solid.
using HiddenCellQuery = bool (*)(HexPos cell);
extern HiddenCellQuery cellWorthSeeing;
// How opaque a raised tile is drawn while the cell behind it holds something worth seeing.
constexpr int kSeeThroughAlpha = 150;
