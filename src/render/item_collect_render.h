// The stage that marks an item as picked up: the cell shows no item from then on.
#pragma once

#include "render/item_render.h"

class ItemCollectRender : public ItemRender {
 public:
  ItemCollectRender(ItemType item, HexPos pos);

  void Render(const StageList& list, double localTime, bool reflection) override;
};
