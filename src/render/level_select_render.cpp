// Drawing of a world-map marker and its path segments.
#include "render/level_select_render.h"

#include "render/projection.h"
#include "render/sprite_drawing.h"

// Draws a cell's path segments first and its marker last, so the marker lies on top; the
// reflection pass draws nothing.
LevelSelectRender::LevelSelectRender(HexPos pos, int kind, int links) : pos(pos), kind(kind), links(links) {}

void LevelSelectRender::Render(const StageList&, double, bool reflection) {
  if (kind == 0 || kind == 1 || reflection) return;
  const int x = HexScreenX(pos);
  const int y = HexScreenY(pos);
  // Links 5 has bits 0 and 2 set, giving sprites 30 and 32.
  for (int i = 0; i < 6; ++i)
    if (links & (1 << i)) DrawSprite(false, 30 + i, x, y, -1);
  if (kind >= 0) DrawSprite(false, 19 + kind, x, y, -1);
}
