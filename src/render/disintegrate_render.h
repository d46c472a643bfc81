// A tile crumbling away into particles where it stands.
#pragma once

#include "puzzle/hex.h"
#include "render/render_stage.h"

class DisintegrateRender : public RenderStage {
 public:
  DisintegrateRender(int x, int y, int fromWall, int leavesTile);

  void Render(const StageList& list, double localTime, bool reflection) override;

  HexPos pos;
  int seed;  // rand() at construction
  int fromWall;
  int leavesTile;  // a green tile (or wall) remains under the particles
};
