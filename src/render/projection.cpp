// The view scroll of the drawing.
#include "render/projection.h"

int scrollX = 0;
int scrollY = 0;

void SetViewScroll(int x, int y) {
  scrollX = x;
  scrollY = y;
}
