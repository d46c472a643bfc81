// The trimmed rectangles of the 140 sprite cells of the two tile sheets.
#include "resources/sprite_sheet.h"

#include "resources/graphics.h"
#include "resources/pixel_access.h"

// Both arrays share one index and start zeroed; TrimSprites fills them and needs both sheets
// loaded first.
SDL_Rect spriteRect[kSpriteCount];
SpriteOffset spriteOffset[kSpriteCount];

// Cells count row by row, ten across: cell 23 starts at x 192, y 128.
void TrimSpriteCell(SDL_Surface* sheet, int cell, SDL_Rect* rect, SpriteOffset* offset) {
  int x = (cell % 10) * kSpriteCellSize;
  int y = (cell / 10) * kSpriteCellSize;
  int w = kSpriteCellSize;
  int h = kSpriteCellSize;
  int dx = 0;
  int dy = 0;
  // Rows go before columns, so the column tests cover just the height that is left. Stopping at 1
  // keeps an empty cell from shrinking to nothing.
  while (h > 1 && IsBackground(sheet, x, y, w, 1)) {
    --h;
    ++y;
    ++dy;
  }
  while (h > 1 && IsBackground(sheet, x, y + h - 1, w, 1)) --h;
  while (w > 1 && IsBackground(sheet, x, y, 1, h)) {
    --w;
    ++x;
    ++dx;
  }
  while (w > 1 && IsBackground(sheet, x + w - 1, y, 1, h)) --w;
  rect->x = Sint16(x);
  rect->y = Sint16(y);
  rect->w = Uint16(w);
  rect->h = Uint16(h);
  offset->dx = Sint16(dx);
  offset->dy = Sint16(dy);
}

void TrimSprites() {
  for (int i = 0; i < kSpriteCount; ++i) {
    // Index 75 is cell 5 of the reflected sheet.
    SDL_Surface* sheet = i < kSheetCells ? tilesSurface : tilesReflectSurface;
    TrimSpriteCell(sheet, i % kSheetCells, &spriteRect[i], &spriteOffset[i]);
  }
}
