// A tile sliding between two neighbouring cells: spinners' rings and floating boats.
#pragma once

#include "render/tile_render.h"

class TileRotateRender : public TileRender {
 public:
  // flags: bit 0 arriving (the stage stands in the target cell, dir pointing back to where the
  // tile comes from), bit 1 carries Pim (a boat with its rider, moving linearly).
  TileRotateRender(int type, HexPos pos, HexDir dir, int flags);

  void Render(const StageList& list, double localTime, bool reflection) override;

  bool Arriving() const { return (flags & 1) != 0; }
  bool CarriesPim() const { return (flags & 2) != 0; }

  HexDir dir;
  int flags;
};
