// Pim standing, hopping, sliding or riding a lift between two cells.
#pragma once

#include "puzzle/hex.h"
#include "render/render_stage.h"

class PlayerRender : public RenderStage {
 public:
  // Pim standing at (x, y) facing South.
  PlayerRender(int x, int y, int height, bool dead);
  // A hop: 0.4 s to a neighbour, 0.6 s over two cells, 0 in place (the rules adjust it).
  PlayerRender(HexDir facing, int fromX, int fromY, int fromHeight, int toX, int toY, int toHeight, bool dead);

  void Render(const StageList& list, double localTime, bool reflection) override;
  int DepthRow(double localTime) const override;

  // Progress of the hop, 0..1; 1 throughout when duration is 0.
  double Progress(double localTime) const;

  HexPos fromPos;
  HexPos toPos;
  int fromHeight;  // height class 0 or 1 of the cell left
  int toHeight;    // height class 0 or 1 of the cell reached
  HexDir facing;
  int gait = 0;  // 0 or 1 alternate the hop poses; 2 slides on ice
  double duration;
  bool dead;  // Pim is gone once the stage has played
};
