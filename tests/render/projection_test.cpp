// Projection, its inverse and the visible window.
#include <gtest/gtest.h>

#include <vector>

#include "render/projection.h"

// Checks the projection from cells to pixels, its inverse over a 30 by 30 block, and the choice of
// cells the window shows. WalkVisibleCells takes its window from the global scrollX and scrollY,
// so the tests that walk set both first.
TEST(Projection, AnchorsAndInverse) {
  EXPECT_EQ(HexScreenX({1, 1}), 46);
  EXPECT_EQ(HexScreenY({1, 1}), 54);
  EXPECT_EQ(ScreenToHex(0, 0), (HexPos{0, 0}));
  EXPECT_EQ(ScreenToHex(-20, -17), (HexPos{-1, 0}));
  EXPECT_EQ(ScreenToHex(-20, 17), (HexPos{-1, 1}));
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 30; ++y) EXPECT_EQ(ScreenToHex(HexScreenX({x, y}), HexScreenY({x, y})), (HexPos{x, y}));
}

TEST(Projection, WindowAtOrigin) {
  scrollX = 0;
  scrollY = 0;
  const VisibleColumns c = VisibleColumnsFor(0, true);
  EXPECT_EQ(c.firstColumn, 1);
  EXPECT_EQ(c.lastColumn, 15);
  EXPECT_FALSE(IsCellOnScreen({0, 0}, scrollX, scrollY));
  EXPECT_TRUE(IsCellOnScreen({1, 0}, scrollX, scrollY));
  EXPECT_TRUE(IsCellOnScreen({13, 0}, scrollX, scrollY));
  EXPECT_FALSE(IsCellOnScreen({14, 0}, scrollX, scrollY));
  std::vector<int> rows;
  std::vector<HexPos> cells;
  WalkVisibleCells([&](HexPos p) { cells.push_back(p); }, [&](int i) { rows.push_back(i); });
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 0);
  EXPECT_EQ(rows.back(), 27);
  for (const HexPos& p : cells) {
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 15);
  }
}

TEST(Projection, RowBeyondGridStartsOnBottomEdge) {
  scrollX = 0;
  // Rows are numbered x + 2y and lie 18 pixels apart, so this scroll starts the window at row 60.
  scrollY = 60 * 18;
  std::vector<HexPos> row60;
  int current = -1;
  WalkVisibleCells(
      [&](HexPos p) {
        if (p.x + 2 * p.y == 60) row60.push_back(p);
      },
      [&](int i) { current = i; });
  ASSERT_FALSE(row60.empty());
  // With y at most 29, row 60 cannot begin at x 0, which would need y 30. Its first cell is x = 60
  // - 2 * 29 = 2.
  EXPECT_EQ(row60.front(), (HexPos{2, 29}));
  scrollY = 0;
}
