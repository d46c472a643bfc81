// What the level editor can put on a cell: every tile kind, every item and Pim's start, each with its name.
#pragma once

#include "puzzle/hex.h"

struct PaletteEntry {
  enum class Kind { Tile, Item, Start };
  Kind kind;
  int value;         // the tile type or the item; unused for Pim's start
  const char* name;  // as the help pages call it
};

// Water first (it erases a tile), then the tiles in the order of their types, the two pickups
// and Pim's start.
constexpr int kPaletteSize = kTileTypeCount + 3;
extern const PaletteEntry kPalette[kPaletteSize];
