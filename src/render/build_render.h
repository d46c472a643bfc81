// One second of a builder's blob and swirl, a wall rising from a green tile, or a wall sinking.
#pragma once

#include "puzzle/hex.h"
#include "render/render_stage.h"

class BuildRender : public RenderStage {
 public:
  // dir: where the blob flies (from the builder's side), or -1 for no blob.
  BuildRender(HexPos pos, HexDir dir, int wall, int reverse, int blue);

  void Render(const StageList& list, double localTime, bool reflection) override;

  HexPos pos;
  HexDir dir;
  int reverse;
  int wall;
  int blue;
};
