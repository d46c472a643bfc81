// The oblique projection of hex cells to world pixels, its inverse, the view scroll and the
// visible window; pure arithmetic, shared by the game, the rules (boats) and the tools.
#pragma once

#include "puzzle/hex.h"

// The world pixel shown at the top-left corner of the 640x480 screen.
extern int scrollX;
extern int scrollY;

inline int HexScreenX(HexPos p) { return 46 * p.x; }
inline int HexScreenY(HexPos p) { return 18 * p.x + 36 * p.y; }

// The cell whose hexagon contains the world pixel; not limited to the grid.
HexPos ScreenToHex(double wx, double wy);

// The columns drawn for the current scroll: firstColumn .. lastColumn - 1, clamped to the grid.
struct VisibleColumns {
  int firstColumn;
  int lastColumn;
};
VisibleColumns VisibleColumnsFor(int scrollXValue, bool clampToGrid);

// True when the cell lies inside the drawn window, one column narrower on each side.
bool IsCellOnScreen(HexPos p);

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
