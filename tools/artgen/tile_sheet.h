// The two tile sprite sheets: every sprite index the game draws, and their reflections.
#pragma once

#include "picture.h"

constexpr int kCellSize = 64;
constexpr int kSheetColumns = 10;
constexpr int kSheetRows = 7;
// Where a cell's anchor lies inside its untrimmed 64x64 sprite cell.
constexpr int kAnchorX = 32;
constexpr int kAnchorY = 46;
// The reflection sheet is drawn 24 pixels lower than the tile sheet.
constexpr int kReflectionShift = 24;
// How much higher raised tiles stand (the height Pim is lifted by on them).
constexpr int kRaisedHeight = 26;
// Height of the top face of a flat tile above its ground hexagon: where Pim's feet are.
constexpr int kFloorTop = 4;

struct TileSheets {
  Picture tiles;    // 640 x 448
  Picture reflect;  // 640 x 448
};

TileSheets DrawTileSheets();
