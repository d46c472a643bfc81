// The stage that switches the view scroll and the background at the moment of full cover.
#pragma once

#include "render/render_stage.h"

// The world-map pictures are the current background; copied from mapMode at the switch.
extern bool mapBackground;

class ScrollRender : public RenderStage {
 public:
  ScrollRender(int x, int y);

  void Render(const StageList& list, double localTime, bool reflection) override;

  int newScrollX;
  int newScrollY;
  bool applied = false;
};
