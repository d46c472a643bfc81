// A burst of particles from a cell: laser debris, map reveals, and the splash of a lost level.
#pragma once

#include "puzzle/hex.h"
#include "render/render_stage.h"

class ExplosionRender : public RenderStage {
 public:
  // mode 0 debris; 1 the splash that opens the level-failed screen; -1 a splash that has.
  ExplosionRender(int x, int y, int power, int mode);
  // A splash opens the level-failed screen when it has played this long.
  static constexpr double kFailScreenDelay = 2.5;

  void Render(const StageList& list, double localTime, bool reflection) override;

  HexPos pos;
  int seed;  // rand() at construction; the particles replay the same paths every frame
  int power;
  int mode;
};

// Opens the level-failed screen. The game installs it at start-up (the screen belongs to the
// menus); while it is null a splash only changes its mode.
using FailedScreenOpener = void (*)();
extern FailedScreenOpener openFailedScreen;
