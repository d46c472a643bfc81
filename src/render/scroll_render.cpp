// The view-scroll switch, applied once in the first pass that reaches it.
#include "render/scroll_render.h"

#include "render/projection.h"
#include "shell/hex_puzzle_flags.h"

bool mapBackground = false;

ScrollRender::ScrollRender(int x, int y) : newScrollX(x), newScrollY(y) {}

void ScrollRender::Render(const StageList&, double, bool) {
  if (applied) return;
  scrollX = newScrollX;
  scrollY = newScrollY;
  mapBackground = mapMode;
  applied = true;
}
