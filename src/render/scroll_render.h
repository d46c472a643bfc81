// The stage that switches the view scroll and the background at the moment of full cover.
#pragma once

#include "render/render_stage.h"

// The world-map pictures are the current background; set from the stage's showsMap at the switch.
extern bool mapBackground;

class ScrollRender : public RenderStage {
 public:
  // showsMap: the level switched to is the world map, whose pictures become the background.
  ScrollRender(int x, int y, bool showsMap);

  // Draws nothing.
  void Render(const StageList& list, double localTime, bool reflection) override;
  // Switches the view scroll and the background, once.
  void Settle(double localTime) override;

  int newScrollX;
  int newScrollY;
  bool showsMap;
  bool applied = false;
};
