// Level bounds and the view scroll computed at level set-up.
#include "puzzle/level_view.h"

#include <algorithm>

#include "puzzle/hex_projection.h"
#include "puzzle/puzzle.h"

// Reduces a level to a pixel rectangle, then turns that rectangle into a scroll. The bounds start
// at the player's anchor and grow over each cell holding a tile or item, so an empty level yields
// a zero-size rectangle. The Puzzle overloads feed the level's own fields into the same steps.
LevelBounds ComputeLevelBounds(const int* tiles, const int* items, HexPos playerPos) {
  LevelBounds b{HexScreenX(playerPos), HexScreenX(playerPos), HexScreenY(playerPos), HexScreenY(playerPos)};
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      const int i = CellIndex(p);
      if (tiles[i] == Empty && items[i] == NoItem) continue;
      const int sx = HexScreenX(p);
      const int sy = HexScreenY(p);
      b.minX = std::min(b.minX, sx);
      b.maxX = std::max(b.maxX, sx + 64);
      b.minY = std::min(b.minY, sy - 36);
      b.maxY = std::max(b.maxY, sy + 36);
    }
  }
  return b;
}

LevelBounds ComputeLevelBounds(const Puzzle& puzzle) {
  return ComputeLevelBounds(puzzle.tiles, puzzle.items, puzzle.playerPos);
}

LevelView ComputeLevelView(const LevelBounds& b, bool worldMap) {
  LevelView v;
  // With minX 100 the map scrolls to -192, so its left edge lands at screen x 292. A puzzle
  // spanning 100 to 740 scrolls to 68.
  v.scrollX = worldMap ? b.minX - 292 : (b.maxX + b.minX - 640) / 2 - 32;
  v.scrollY = (b.maxY + b.minY - 480) / 2 - 18;
  return v;
}

LevelView ComputeLevelView(const Puzzle& puzzle, bool worldMap) {
  return ComputeLevelView(ComputeLevelBounds(puzzle), worldMap);
}

LevelView ResolveMapView(const LevelView& home, int& savedMapScrollX) {
  // Writes through the reference, so later calls reuse the scroll chosen here.
  if (savedMapScrollX == 0) savedMapScrollX = home.scrollX;
  return LevelView{savedMapScrollX, home.scrollY};
}
