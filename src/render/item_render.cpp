// Drawing of a hovering item with its shadow.
#include "render/item_render.h"

#include <cmath>

#include "render/projection.h"
#include "render/sprite_drawing.h"
#include "render/stage_list.h"

// Draws one item, moved up and down by a sine of the list's time, with its mirror image in the
// reflection pass.
ItemRender::ItemRender(ItemType item, int noShadow, HexPos pos) : item(item), pos(pos), noShadow(noShadow) {}

void ItemRender::Render(const StageList& list, double t, bool reflection) {
  if (item == NoItem) return;
  const int x = HexScreenX(pos);
  const int y = HexScreenY(pos);
  const int bob = static_cast<int>(4 * std::sin(2 * (list.lastSeekTime + t) + 2 * M_PI * list.phase));
  // With bob from -4 to 4 the item stays 1 to 9 pixels above the cell's position, its reflection
  // equally far below.
  const int offset = reflection ? 5 - bob : bob - 5;
  if (!reflection && !noShadow) DrawSprite(false, 20, x, y, -1);
  DrawSprite(reflection, item == AntiIce ? 59 : 39, x, y + offset, -1);
}
