// A world-map marker with its path segments.
#pragma once

#include "puzzle/hex.h"
#include "render/render_stage.h"

class LevelSelectRender : public RenderStage {
 public:
  LevelSelectRender(HexPos pos, int kind, int links);

  void Render(const StageList& list, double localTime, bool reflection) override;

  HexPos pos;
  int kind;   // marker kind of the world map; 0 and 1 draw nothing, -1 only the paths
  int links;  // bit i: a path leaves the cell in HexDir i
};
