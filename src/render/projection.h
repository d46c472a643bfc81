// The view scroll of the drawing and the back-to-front walk over the cells it shows; the
// projection arithmetic itself is the rules' (puzzle/hex_projection.h).
#pragma once

#include "puzzle/hex_projection.h"

// The world pixel shown at the top-left corner of the 640x480 screen. Read anywhere; written
// only through SetViewScroll (tests set them directly).
extern int scrollX;
extern int scrollY;

// Moves the view: the scroll stage at a scene switch and the world map's own scrolling.
void SetViewScroll(int x, int y);

// Visits the visible cells back to front: rows x + 2y = i top to bottom, left to right within
// a row. visitCell(HexPos) is called per cell and rowDone(int i) after each visited row.
template <typename VisitCell, typename RowDone>
void WalkVisibleCells(VisitCell visitCell, RowDone rowDone) {
  const VisibleColumns cols = VisibleColumnsFor(scrollX, true);
  for (int i = 0; i < 90; ++i) {
    if (18 * i < scrollY - 18) continue;
    if (18 * i > scrollY + 498) break;
    const int p = i % 2;
    const int h = (cols.firstColumn - p) / 2;
    int x = 2 * h + p;
    int y = i / 2 - h;
    if (y > 29) {
      x = i - 58;
      y = 29;
    }
    for (; x < cols.lastColumn && y >= 0; x += 2, --y) visitCell(HexPos{x, y});
    rowDone(i);
  }
}
