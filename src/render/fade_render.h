// The dithered cover that fades a level out (-1) or in (+1).
#pragma once

#include "render/render_stage.h"

// -1 while a fade-out has covered the screen, 1 while a fade-in runs, 0 otherwise. Non-zero
// holds back the status texts, the hints and most input.
extern int fadeState;

class FadeRender : public RenderStage {
 public:
  // Sets fadeState to strength.
  explicit FadeRender(int strength);

  void Render(const StageList& list, double localTime, bool reflection) override;
  // A fade-in ends half a second after its start: fadeState and strength become 0.
  void Settle(double localTime) override;

  int seed;      // rand() at construction; the same lattice in every frame
  int strength;  // +1, -1, or 0 once a fade-in is over
};
