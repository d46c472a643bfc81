// The back-to-front walk: every visible cell once, rows top to bottom, left to right in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/projection.h"

TEST(WalkOrder, VisitsTheWindowRowByRowLeftToRight) {
  struct Case {
    int scrollX, scrollY;
  } cases[] = {{0, 0}, {-300, -200}, {500, 300}, {900, 1200}, {46 * 20, 18 * 60}, {1200, -18}};
  for (const Case& c : cases) {
    scrollX = c.scrollX;
    scrollY = c.scrollY;
    // The same window described cell by cell: columns max(first - 1, 0) .. last - 1, rows
    // from the first at or below scrollY - 18 up to scrollY + 498.
    const int first = std::max((c.scrollX + 46) / 46 - 1, 0);
    const int last = std::min((c.scrollX + 722) / 46, 30) - 1;
    std::vector<HexPos> expected;
    for (int row = 0; row < 90; ++row) {
      if (18 * row < c.scrollY - 18 || 18 * row > c.scrollY + 498) continue;
      for (int x = first; x <= last; ++x) {
        const int twiceY = row - x;
        if (twiceY >= 0 && twiceY % 2 == 0 && twiceY / 2 < 30) expected.push_back({x, twiceY / 2});
      }
    }
    std::vector<HexPos> walked;
    std::vector<int> rows;
    WalkVisibleCells([&](HexPos p) { walked.push_back(p); }, [&](int i) { rows.push_back(i); });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(walked, expected) << c.scrollX << " " << c.scrollY;
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  }
  scrollX = scrollY = 0;
}
