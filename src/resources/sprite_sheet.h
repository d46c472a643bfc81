// The trimmed rectangles of the 140 sprite cells of the two tile sheets.
#pragma once

#include <SDL.h>

constexpr int kSheetCells = 70;                // 10 columns x 7 rows per sheet
constexpr int kSpriteCount = 2 * kSheetCells;  // tiles, then their reflections
constexpr int kSpriteCellSize = 64;

// Where a trimmed sprite's top-left corner lies inside its 64x64 cell.
struct SpriteOffset {
  Sint16 dx;
  Sint16 dy;
};

// Index n: cell n of tilesSurface; index 70 + n: cell n of tilesReflectSurface.
extern SDL_Rect spriteRect[kSpriteCount];
extern SpriteOffset spriteOffset[kSpriteCount];

// Trims one 64x64 cell of a sheet to its non-background pixels (background = the sheet's
// bottom-left pixel). An empty cell ends as the 1x1 rectangle at its bottom-right pixel.
void TrimSpriteCell(SDL_Surface* sheet, int cell, SDL_Rect* rect, SpriteOffset* offset);
// Fills spriteRect and spriteOffset from tilesSurface and tilesReflectSurface.
void TrimSprites();
