// The view-scroll switch, applied once by the first frame update that reaches it.
#include "render/scroll_render.h"

#include "render/projection.h"

bool mapBackground = false;

ScrollRender::ScrollRender(int x, int y, bool showsMap) : newScrollX(x), newScrollY(y), showsMap(showsMap) {}

void ScrollRender::Render(const StageList&, double, bool) {}

void ScrollRender::Settle(double) {
  if (applied) return;
  SetViewScroll(newScrollX, newScrollY);
  mapBackground = showsMap;
  applied = true;
}
