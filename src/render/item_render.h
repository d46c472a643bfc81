// The stage that shows a cell's item, hovering and bobbing with the cell's own phase.
#pragma once

#include "puzzle/hex.h"
#include "render/render_stage.h"

class ItemRender : public RenderStage {
 public:
  // noShadow: the cell is Empty, so the item casts no shadow.
  ItemRender(ItemType item, int noShadow, HexPos pos);

  void Render(const StageList& list, double localTime, bool reflection) override;

  ItemType item;
  HexPos pos;
  int noShadow;
};
