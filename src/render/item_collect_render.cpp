// A picked-up item: the cell shows nothing in its item layer.
#include "render/item_collect_render.h"

ItemCollectRender::ItemCollectRender(ItemType item, HexPos pos) : ItemRender(item, 0, pos) {}

void ItemCollectRender::Render(const StageList&, double, bool) {}
