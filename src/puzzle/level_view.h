// The level's bounds in world pixels and the view scroll that centres it on the screen.
#pragma once

#include "puzzle/hex.h"

class Puzzle;

// World-pixel bounds of everything drawn of a level: the player's anchor and every cell with a
// tile or an item (64 pixels wide from its anchor, 36 above and below it).
struct LevelBounds {
  int minX;
  int maxX;
  int minY;
  int maxY;
};

// The scroll (world pixel at the screen's top-left corner) a level is shown at.
struct LevelView {
  int scrollX;
  int scrollY;
};

// tiles and items are 900-entry x-major arrays.
LevelBounds ComputeLevelBounds(const int* tiles, const int* items, HexPos playerPos);
LevelBounds ComputeLevelBounds(const Puzzle& puzzle);

// A puzzle level is centred on the 640x480 screen; the world map puts its left edge 292 pixels
// left of the screen. For the world map this is the map's home view (mapHomeScrollX/Y).
LevelView ComputeLevelView(const LevelBounds& bounds, bool worldMap);
LevelView ComputeLevelView(const Puzzle& puzzle, bool worldMap);

// The world map reopens where the player left it: a saved scroll of 0 means "never left" and
// becomes the home scroll; the result has the saved horizontal scroll and the home vertical one.
LevelView ResolveMapView(const LevelView& home, int& savedMapScrollX);
