// The drawing primitives: where sprites land, the sinking cut, Pim frames, the fade lattice, lifts.
#include <algorithm>

#include "synthetic_sheets.h"

// Draws with the sprite primitives on synthetic sheets and checks them in two ways: by reading
// colour codes back from the canvas, or by going through the log of sprite calls. A code names
// both sprite and sheet, so a pixel tells where it came from. The primitives add to whatever is
// there, so cases that share a canvas call Clear before drawing. Positions passed in are world
// positions, and the global scroll decides where they land on screen.
class SpriteDrawing : public SyntheticSheets {};

TEST_F(SpriteDrawing, CutSinksTheSpriteIntoAHexagonalHole) {
  // A 64 x 40 sprite whose cell offset is (0, 12), drawn for the anchor (300, 200).
  SetSprite(false, 5, 0, 12, 64, 40);
  SetSprite(true, 5, 0, 12, 64, 40);
  struct Case {
    bool reflection;
    // Rows taken off the height: 40 leaves nothing of this sprite. -1 means no cut at all, while 0
    // keeps all 40 rows but already narrows the last 9.
    int cut;
    int fullRows;
    int bandRows;
  } cases[] = {
      {false, -1, 40, 0}, {false, 0, 31, 9},  {false, 30, 0, 10},
      {false, 40, 0, 0},  {false, 21, 10, 9},  // 19 rows left: the band starts after 10 full rows
      {true, 30, 40, 0},                       // the reflection sheet ignores the cut
  };
  for (const Case& c : cases) {
    Clear();
    DrawSprite(c.reflection, 5, 300, 200, c.cut);
    // The anchor minus (32, 46) is the cell's top-left corner, to which the sprite's own offset
    // (0, 12) is added: (268, 166). Reflections lie 24 lower.
    const int left = 300 - 32, top = 200 - 46 + 12 + (c.reflection ? 24 : 0);
    const int code = TileCode(c.reflection, 5);
    const Found f = Find(code);
    // Full rows are 64 pixels wide and band rows 28. Cut 21 gives 10 * 64 + 9 * 28 = 892.
    EXPECT_EQ(f.count, c.fullRows * 64 + c.bandRows * 28) << "cut " << c.cut;
    if (c.fullRows > 0) {
      EXPECT_EQ(CodeAt(left, top), code);
      EXPECT_EQ(CodeAt(left + 63, top + c.fullRows - 1), code);
    }
    // The band is centred: (64 - 28) / 2 = 18, so columns 18 to 45 are filled, and 17 and 46 are
    // the first empty ones on either side.
    if (c.bandRows > 0) {
      const int bandTop = top + c.fullRows;
      EXPECT_EQ(CodeAt(left + 17, bandTop), kNothing) << "cut " << c.cut;
      EXPECT_EQ(CodeAt(left + 18, bandTop), code) << "cut " << c.cut;
      EXPECT_EQ(CodeAt(left + 45, bandTop + c.bandRows - 1), code);
      EXPECT_EQ(CodeAt(left + 46, bandTop + c.bandRows - 1), kNothing);
      EXPECT_EQ(CodeAt(left + 18, bandTop + c.bandRows), kNothing);
    }
  }
}

TEST_F(SpriteDrawing, SpritesFollowTheScrollAndTheirTrimOffset) {
  struct Case {
    int scrollX, scrollY;
    bool reflection;
  } cases[] = {{0, 0, false}, {-100, -40, false}, {37, 11, true}};
  for (const Case& c : cases) {
    Clear();
    scrollX = c.scrollX;
    scrollY = c.scrollY;
    DrawSprite(c.reflection, 33, 230, 180, -1);
    // AnchorOf works back from the drawn pixels to the anchor, so the same (230, 180) has to come
    // out whatever the scroll and the sheet.
    const SDL_Rect a = AnchorOf(c.reflection, 33);
    EXPECT_EQ(a.x, 230);
    EXPECT_EQ(a.y, 180);
  }
}

TEST_F(SpriteDrawing, PimFramesByFacingPoseAndLift) {
  struct Case {
    bool reflected;
    int column, pose, height;
  } cases[] = {{false, 0, 0, 0}, {false, 3, 2, 26}, {true, 5, 4, 10}, {true, 1, 1, -6}};
  // A negative height puts Pim below the ground row, as when a lift starts its way up.
  for (const Case& c : cases) {
    Clear();
    DrawPim(c.reflected, c.column, c.pose, 320, 260, c.height);
    const PimSeen seen = FindPim(260);
    EXPECT_EQ(seen.code, PimCode(c.reflected, c.pose, c.column));
    EXPECT_EQ(seen.wx, 320);
    EXPECT_EQ(seen.lift, c.height);
  }
}

// The offset runs in a straight line for 0.5 and then holds. Up goes from 30 to 0 and down from 4
// to 26, so both pass 15 at 0.25.
TEST_F(SpriteDrawing, LiftOffsetCurves) {
  struct Case {
    double t;
    int type;
    int pixels;
  } cases[] = {{0, LiftUp, 30},      {0.25, LiftUp, 15},  {0.5, LiftUp, 0},  {2, LiftUp, 0},   {0, LiftDown, 4},
               {0.25, LiftDown, 15}, {0.5, LiftDown, 26}, {2, LiftDown, 26}, {0.25, Floor, 15}};  // anything but LiftUp
                                                                                                  // moves like LiftDown
  for (const Case& c : cases) EXPECT_EQ(LiftOffset(c.t, c.type), c.pixels) << c.t << " " << c.type;
}

namespace {
struct LatticePoint {
  int x, y;
};
// Turns a log of fade sprites into screen positions by taking the scroll off again. The checks are
// EXPECTs because googletest's ASSERT macros cannot be used in a function that returns a value.
std::vector<LatticePoint> FadeCells(const std::vector<SpriteCall>& log) {
  std::vector<LatticePoint> cells;
  for (const SpriteCall& c : log) {
    EXPECT_FALSE(c.reflectionSheet);
    EXPECT_EQ(c.index, 69);
    EXPECT_EQ(c.cut, -1);
    cells.push_back({c.wx - scrollX, c.wy - scrollY});
  }
  return cells;
}
}  // namespace

TEST_F(SpriteDrawing, FadePatternWithStrengthZeroDrawsTheWholeStaggeredLattice) {
  scrollX = 50;
  scrollY = -30;
  DrawFadePattern(0.4, 0, 1234u);
  const std::vector<LatticePoint> cells = FadeCells(calls());
  ASSERT_FALSE(cells.empty());
  // The lattice's left edge can lie anywhere from -11 to 10, so it is read from the first cell and
  // the rest is worked out from it.
  const int x0 = cells.front().x;
  EXPECT_GE(x0, -11);
  EXPECT_LE(x0, 10);
  size_t k = 0;
  int column = 0;
  // Cells come column by column, 32 apart, with odd columns starting 20 lower. k follows the log
  // in step, so a change of order fails as well as a missing cell.
  for (int x = x0; x < 662; x += 32, ++column)
    for (int y = column % 2 ? 20 : 0; y < 510; y += 40, ++k) {
      ASSERT_LT(k, cells.size());
      EXPECT_EQ(cells[k].x, x);
      EXPECT_EQ(cells[k].y, y);
    }
  // Catches extra cells after the last expected one.
  EXPECT_EQ(k, cells.size());

  // The sprite lands with its cell's top-left corner at (x - 32, y - 46) on screen.
  SetSprite(false, 69, 32, 46, 1, 1);
  Clear();
  // The same seed gives the same left edge, so x0 from above still holds.
  DrawFadePattern(0.4, 0, 1234u);
  // The 1 by 1 sprite's offset (32, 46) cancels the shift of the cell corner, so its pixel lies
  // exactly on the lattice point. x0 + 64 is column 2, which starts at 0; x0 + 96 is column 3,
  // which starts at 20.
  EXPECT_EQ(CodeAt(x0 + 64, 0), TileCode(false, 69));
  EXPECT_EQ(CodeAt(x0 + 96, 20), TileCode(false, 69));
}

TEST_F(SpriteDrawing, FadePatternClearsFromTheBottomAndRepeatsForTheSameSeed) {
  struct Case {
    int strength;
    double t;
    int y;
    bool all;  // every lattice cell of the row drawn (else none)
  } cases[] = {
      {+1, 0.3, 0, true},  {+1, 0.3, 480, false}, {+1, 0.6, 0, false},
      {-1, 0.3, 0, false}, {-1, 0.3, 480, true},  {-1, 0.0, 0, false},
  };
  for (const Case& c : cases) {
    Clear();
    DrawFadePattern(c.t, c.strength, 99u);
    const std::vector<SpriteCall> first = calls();
    Clear();
    DrawFadePattern(c.t, c.strength, 99u);
    EXPECT_EQ(first, calls());
    // Rows 0 and 480 are multiples of 40 and so belong to the even columns alone.
    int inRow = 0;
    for (const LatticePoint& p : FadeCells(first)) inRow += p.y == c.y;
    // Either 10 or 11 columns of each parity cross the screen.
    if (c.all)
      EXPECT_GE(inRow, 10) << c.strength << " " << c.t;
    else
      EXPECT_EQ(inRow, 0) << c.strength << " " << c.t;
  }
}
