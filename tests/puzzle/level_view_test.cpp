// The level bounds and the view scroll that centres a level or places the world map.
#include <gtest/gtest.h>

#include "puzzle/hex_projection.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"

// The item and the player both stand on cells without a tile, yet they set all four edges: the
// item at (6,1) gives the right and top, the player at (2,9) the left and bottom.
TEST(LevelView, BoundsCoverThePlayerAndEveryTileOrItem) {
  Puzzle puzzle;
  LoadPicture(puzzle, {"f"}, HexPos{3, 4}, HexPos{3, 4});
  puzzle.items[CellIndex(HexPos{6, 1})] = AntiIce;  // an item over water counts too
  puzzle.playerPos = HexPos{2, 9};                  // on water, still counted
  const LevelBounds b = ComputeLevelBounds(puzzle);
  // Anchors: (3,4) -> (138, 198); (6,1) -> (276, 144); (2,9) -> (92, 360).
  EXPECT_EQ(b.minX, 92);
  // The right edge lies 64 past the largest anchor x, and the top edge 36 above the smallest
  // anchor y.
  EXPECT_EQ(b.maxX, 276 + 64);
  EXPECT_EQ(b.minY, 144 - 36);
  EXPECT_EQ(b.maxY, 360);
}

TEST(LevelView, PuzzleLevelsAreCentredAndTheMapStartsAtItsLeftEdge) {
  struct ViewCase {
    LevelBounds bounds;
    bool map;
    int x;
    int y;
  };
  // A puzzle level puts the middle of its bounds at the middle of 640 by 480, then shifts by 32
  // and 18, so the third case gives -136 and -24.
  const ViewCase cases[] = {
      {{0, 64, -36, 36}, false, (64 - 640) / 2 - 32, (0 - 480) / 2 - 18},
      {{0, 64, -36, 36}, true, -292, -258},
      {{92, 340, 108, 360}, false, (340 + 92 - 640) / 2 - 32, (360 + 108 - 480) / 2 - 18},
      // Odd sums truncate toward zero.
      {{1, 64, 1, 36}, false, -287 - 32, -221 - 18},
  };
  for (const ViewCase& c : cases) {
    const LevelView v = ComputeLevelView(c.bounds, c.map);
    EXPECT_EQ(v.scrollX, c.x);
    EXPECT_EQ(v.scrollY, c.y);
  }
}

TEST(LevelView, TheMapReopensWhereThePlayerLeftIt) {
  const LevelView home{-292, -40};
  // Zero stands for no saved place, so the home scroll is used and written back.
  int saved = 0;
  LevelView v = ResolveMapView(home, saved);
  EXPECT_EQ(saved, -292);
  EXPECT_EQ(v.scrollX, -292);
  saved = 150;
  v = ResolveMapView(home, saved);
  EXPECT_EQ(saved, 150);
  EXPECT_EQ(v.scrollX, 150);
  // The vertical scroll comes from home even when a horizontal one was saved.
  EXPECT_EQ(v.scrollY, -40);
}

TEST(LevelView, SettingUpTheLevelPutsTheWholeLevelInItsDrawnWindow) {
  Puzzle puzzle;
  LoadPicture(puzzle, {"fffff", "fffff", "fffff"}, HexPos{10, 10}, HexPos{10, 10});
  for (int x = 10; x < 15; ++x) {
    for (int y = 10; y < 13; ++y)
      EXPECT_TRUE(IsCellOnScreen(HexPos{x, y}, puzzle.drawnWindow.scrollX, puzzle.drawnWindow.scrollY))
          << x << "," << y;
  }
}
