// The hex projection's inverse and the drawn window.
#include "puzzle/hex_projection.h"

#include <algorithm>
#include <cmath>

HexPos ScreenToHex(double wx, double wy) {
  // After this shift a cell's centre lies at a = 32, b = 18 and its left corner at a = 0, b = 18.
  const double X = wx + 32;
  const double Y = wy + 18;
  // floor, not a bare cast, keeps negative coordinates from rounding towards cell 0.
  int column = static_cast<int>(std::floor(X / 46));
  const double Yc = Y - 18.0 * column;
  int row = static_cast<int>(std::floor(Yc / 36));
  const double a = X - 46.0 * column;
  const double b = Yc - 36.0 * row;
  // Equivalent to a + b < 18: a = 2, b = 3 belongs to the column on the left.
  if (a < 18 && b < 18 && 18 * a + 18 * b < 324) {
    column -= 1;  // above the upper-left edge
  } else if (a < 18 && b > 18 && 18 * a + 18 * (36 - b) < 324) {
    column -= 1;  // below the lower-left edge
    row += 1;
  }
  return HexPos{column, row};
}

VisibleColumns VisibleColumnsFor(int scrollXValue, bool clampToGrid) {
  // Scroll 0 gives 1 and 15: columns 1 to 14.
  VisibleColumns c{(scrollXValue + 46) / 46, (scrollXValue + 722) / 46};
  if (clampToGrid) {
    c.firstColumn = std::max(c.firstColumn, 0);
    c.lastColumn = std::min(c.lastColumn, 30);
  }
  return c;
}

bool IsCellOnScreen(HexPos p, int scrollXValue, int scrollYValue) {
  if (!IsInGrid(p)) return false;
  // Unclamped, because a lastColumn cut to 30 would make the test below reject column 29 at every
  // scroll.
  const VisibleColumns c = VisibleColumnsFor(scrollXValue, false);
  const int rowY = 18 * (p.x + 2 * p.y);
  return p.x >= c.firstColumn && p.x < c.lastColumn - 1 && scrollYValue - 18 <= rowY && rowY <= scrollYValue + 498;
}
