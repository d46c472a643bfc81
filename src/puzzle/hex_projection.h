// The oblique projection of hex cells to world pixels, its inverse and the drawn window: pure
// arithmetic shared by the rules (boats burst at the window's edge), the drawing and the tools.
#pragma once

#include "puzzle/hex.h"

inline int HexScreenX(HexPos p) { return 46 * p.x; }
inline int HexScreenY(HexPos p) { return 18 * p.x + 36 * p.y; }

// The cell whose hexagon contains the world pixel; not limited to the grid.
HexPos ScreenToHex(double wx, double wy);

// The columns drawn for a horizontal scroll: firstColumn .. lastColumn - 1, clamped to the grid
// when asked.
struct VisibleColumns {
  int firstColumn;
  int lastColumn;
};
VisibleColumns VisibleColumnsFor(int scrollXValue, bool clampToGrid);

// True when the cell lies inside the window drawn at scroll (scrollXValue, scrollYValue), one
// column narrower on each side.
bool IsCellOnScreen(HexPos p, int scrollXValue, int scrollYValue);
