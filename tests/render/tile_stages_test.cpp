// What the tile and item stages draw at a given local time: beams, lifts, boats, rotations, builds.
#include <cmath>

#include "render/build_render.h"
#include "render/item_collect_render.h"
#include "render/item_render.h"
#include "render/level_select_render.h"
#include "render/stage_list.h"
#include "render/tile_render.h"
#include "render/tile_rotate_render.h"
#include "synthetic_sheets.h"

namespace {
constexpr HexPos kCell{5, 4};  // anchor (230, 234)
const int kX = HexScreenX(kCell);
const int kY = HexScreenY(kCell);
std::set<int> Codes(std::initializer_list<int> tiles, std::initializer_list<int> reflections = {}) {
  std::set<int> s;
  for (int n : tiles) s.insert(TileCode(false, n));
  for (int n : reflections) s.insert(TileCode(true, n));
  return s;
}
}  // namespace

using TileStages = StageCanvas;

TEST_F(TileStages, TileRenderLooksBeamsAndLifts) {
  struct Case {
    int type, variant;
    double t;
    bool reflection;
    std::set<int> seen;
  } cases[] = {
      {Empty, 0, 0.0, false, {}},
      {Empty, 0, 0.0, true, {}},
      {Floor, 0, 3.0, false, Codes({1})},
      {Floor, 0, 3.0, true, Codes({}, {1})},
      {41, 0, 0.0, false, Codes({41})},  // a cracked look
      // Beam bits 0 and 2 over water: full beams, their last 0.1 s, then nothing.
      {Empty, 5, 0.3, false, Codes({50, 52})},
      {Empty, 5, 0.65, false, Codes({53, 55})},
      {Empty, 5, 0.75, false, {}},
      {Empty, 5, 0.3, true, {}},
      // Over ice: the lit cell, then the plain ice under the bent pieces, then plain ice.
      {Ice, 5, 0.3, false, Codes({66, 60, 62})},
      {Ice, 5, 0.65, false, Codes({10, 60, 62})},
      {Ice, 5, 0.75, false, Codes({10})},
      {Ice, 5, 0.3, true, Codes({}, {10})},
      // A lift moving up: shaft, platform, shaft front; the plain lift once the half second is over.
      {LiftUp, 1, 0.0, false, Codes({25, 27, 26})},
      {LiftUp, 1, 0.0, true, Codes({}, {27, 15})},
      {LiftUp, 1, 0.5, false, Codes({16})},
      {LiftUp, 0, 0.0, false, Codes({16})},
  };
  SetSprite(false, 27, 0, 12, 64, 40);  // wide enough to survive its cut
  for (const Case& c : cases) {
    TileRender stage(c.type, kCell, c.variant);
    Draw(stage, c.t, c.reflection);
    EXPECT_EQ(VisibleCodes(), c.seen) << "type " << c.type << " variant " << c.variant << " t " << c.t;
  }
}

// A tall sprite (a raised tile, an empty boat) lets what the player must see show through: the
// cell straight behind it, or a cell diagonally behind it that a tall sprite on its other lower
// corner hems in too. Flat tiles, reflections and tall sprites with nothing to hide stay solid.
TEST_F(TileStages, RaisedTilesAndEmptyBoatsAreSeeThroughOnlyOverSomethingBehindThem) {
  struct Case {
    int type;
    bool reflection;
    // The looks of the cells behind: straight, diagonally right and the cell to its lower right,
    // diagonally left and the cell to its lower left.
    int north, northEast, beyondEast, northWest, beyondWest;
    bool seeThrough;
  };
  constexpr int W = kCellWorthSeeing;
  constexpr int T = kCellStandsTall;
  const Case cases[] = {
      {GreenWall, false, 0, 0, 0, 0, 0, false},    {GreenWall, false, W, 0, 0, 0, 0, true},
      {BlueWall, false, W, 0, 0, 0, 0, true},      {RaisedFloor, false, W, 0, 0, 0, 0, true},
      {LiftUp, false, W, 0, 0, 0, 0, true},        {GreenWall, true, W, W, T, W, T, false},
      {Green, false, W, W, T, W, T, false},        {Floor, false, W, 0, 0, 0, 0, false},
      {Boat, false, W, 0, 0, 0, 0, true},          {Boat, false, 0, 0, 0, 0, 0, false},
      {Boat, true, W, 0, 0, 0, 0, false},          {GreenWall, false, T, 0, 0, 0, 0, false},
      {GreenWall, false, 0, W, 0, 0, 0, false},    {GreenWall, false, 0, W, T, 0, 0, true},
      {GreenWall, false, 0, W, W, 0, 0, false},    {GreenWall, false, 0, 0, T, 0, 0, false},
      {GreenWall, false, 0, 0, 0, W, T, true},     {GreenWall, false, 0, 0, 0, W, 0, false},
      {GreenWall, false, 0, 0, 0, W | T, T, true}, {Boat, false, 0, W, T | W, 0, 0, true},
  };
  static const Case* current = nullptr;
  cellLook = [](HexPos cell) {
    const HexPos northEast = Step(kCell, NorthEast);
    const HexPos northWest = Step(kCell, NorthWest);
    if (cell == Step(kCell, North)) return current->north;
    if (cell == northEast) return current->northEast;
    if (cell == Step(northEast, SouthEast)) return current->beyondEast;
    if (cell == northWest) return current->northWest;
    if (cell == Step(northWest, SouthWest)) return current->beyondWest;
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " reflection " << c.reflection << " behind " << c.north
                                    << " " << c.northEast << "/" << c.beyondEast << " " << c.northWest << "/"
                                    << c.beyondWest);
    current = &c;
    TileRender stage(c.type, kCell, 0);
    Draw(stage, 1.0, c.reflection);
    const Found solid = Find(TileCode(c.reflection, c.type));
    if (!c.seeThrough) {
      EXPECT_EQ(solid.count, kStripW * kStripH);
      continue;
    }
    // Nothing drawn in the sprite's own colour, yet its strip is covered by a blend of it and the
    // black behind it, inside a solid outline of its colour lightened halfway to white.
    EXPECT_EQ(solid.count, 0);
    int blended = 0;
    int outline = 0;
    for (int y = 0; y < backSurface->h; ++y)
      for (int x = 0; x < backSurface->w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(backSurface->pixels)[y * backSurface->pitch / 4 + x], backSurface->format, &r,
                   &g, &b);
        if (b > 0 && b < 70 && g > 0 && g < 60) ++blended;
        if (r == (5 + 3 * c.type + 255) / 2 && g == (60 + 255) / 2 && b == (70 + 255) / 2) ++outline;
      }
    EXPECT_EQ(blended, (kStripW - 2) * (kStripH - 2));
    EXPECT_EQ(outline, kStripW * kStripH - (kStripW - 2) * (kStripH - 2));
  }
  cellLook = nullptr;
}

TEST_F(TileStages, LiftPlatformSinksWithItsCut) {
  // A 64 x 40 platform at (0, 12) of its cell: its cut is the lift offset less 8.
  SetSprite(false, 27, 0, 12, 64, 40);
  SetSprite(false, 25, 0, 0, 4, 4);  // the shafts kept clear of the platform
  SetSprite(false, 26, 4, 0, 4, 4);
  struct Case {
    int type;
    double t;
    int offset;  // the lift offset at t
    int fullRows, bandRows;
  } cases[] = {{LiftUp, 0.0, 30, 0, 18},
               {LiftDown, 0.25, 15, 24, 9},
               {LiftDown, 0.0, 4, 35, 5}};  // a negative cut reaches below the rectangle
  for (const Case& c : cases) {
    TileRender stage(c.type, kCell, 1);
    Draw(stage, c.t, false);
    const Found f = Find(TileCode(false, 27));
    EXPECT_EQ(f.count, c.fullRows * 64 + c.bandRows * 28) << c.t;
    EXPECT_EQ(f.top, kY + c.offset - 46 + 12) << c.t;
  }
}

TEST_F(TileStages, BeamTimeEndsEveryBeamOfAShotTogether) {
  TileRender stage(Empty, kCell, 2);
  stage.beamTime = 0.4;
  Draw(stage, 0.25, false);
  EXPECT_EQ(VisibleCodes(), Codes({51}));
  Draw(stage, 0.35, false);
  EXPECT_EQ(VisibleCodes(), Codes({54}));
  Draw(stage, 0.45, false);
  EXPECT_EQ(VisibleCodes(), Codes({}));
}

TEST_F(TileStages, BoatBobsWithTheCellPhase) {
  list.phase = 0;  // bob = trunc(1.8 sin 4t)
  struct Case {
    double t;
    bool reflection;
    int bob;
  } cases[] = {{0, false, 0}, {M_PI / 8, false, 1}, {3 * M_PI / 8, false, -1}, {M_PI / 8, true, 1}};
  for (const Case& c : cases) {
    TileRender stage(Boat, kCell, 0);
    Draw(stage, c.t, c.reflection);
    const SDL_Rect a = AnchorOf(c.reflection, 14);
    EXPECT_EQ(a.x, kX);
    EXPECT_EQ(a.y, c.reflection ? kY - c.bob : kY + c.bob) << c.t;
  }
}

TEST_F(TileStages, BoatWithPimShowsTheRimOverHisFeet) {
  list.phase = 0;
  TileRender stage(Boat, kCell, kBoatCarriesPim + SouthWest);
  Draw(stage, M_PI / 8, false);  // bob 1
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0], (SpriteCall{false, 14, kX, kY + 1, -1}));
  EXPECT_EQ(calls()[1], (SpriteCall{true, 17, kX, kY + 1 - 24, -1}));
  EXPECT_EQ(AnchorOf(true, 17).y + 24, kY + 1);  // the sheet shift puts the rim on the boat
  const PimSeen pim = FindPim(kY);
  EXPECT_EQ(pim.code, PimCode(false, 0, SouthWest));
  EXPECT_EQ(pim.lift, -1);  // Pim sits bob pixels lower
}

TEST_F(TileStages, BurstingBoatSpraysTheSamePatternEveryFrame) {
  list.phase = 0.3;
  struct Case {
    double t;
    bool reflection;
    int spray;
    bool flash;
  } cases[] = {{0, false, 20, true}, {0.04, false, 20, true}, {1, false, 10, false},
               {2, false, 0, false}, {2.5, false, 0, false},  {0, true, 0, false}};
  for (const Case& c : cases) {
    TileRender stage(Boat, kCell, kBoatBursts);
    Draw(stage, c.t, c.reflection);
    int spray = 0, flash = 0;
    for (const SpriteCall& call : calls()) {
      EXPECT_TRUE(call.reflectionSheet);
      spray += call.index == 19 || call.index == 29;
      flash += call.index == 18;
    }
    EXPECT_EQ(spray, c.spray) << c.t;
    EXPECT_EQ(flash, c.flash ? 1 : 0) << c.t;
  }
  TileRender stage(Boat, kCell, kBoatBursts);
  Draw(stage, 0.7, false);
  const std::vector<SpriteCall> first = calls();
  Draw(stage, 0.7, false);
  EXPECT_EQ(calls(), first);
  list.phase = 0.6;
  Draw(stage, 0.7, false);
  EXPECT_NE(calls(), first);
}

TEST_F(TileStages, RotatingTilesSlideAndArrive) {
  // NorthEast is (+46, -18) on screen.
  struct Case {
    int flags;
    double t;
    double p;  // expected fraction of the step toward dir
  } cases[] = {
      {0, 0.0, 0.0},   {0, 0.125, 0.5},      {0, 0.0625, 0.15625},                 // eased out of the cell
      {1, 0.0, 0.5},   {1, 0.0625, 0.15625}, {1, 0.125, 0.0},      {1, 3.0, 0.0},  // eased in, stays
      {2, 0.125, 0.5}, {2, 0.0625, 0.25},                                          // carrying Pim: linear
  };
  for (const Case& c : cases) {
    TileRotateRender stage(Floor, kCell, NorthEast, c.flags);
    Draw(stage, c.t, false);
    const bool boat = (c.flags & 2) != 0;  // a carried load is drawn as a boat bobbing 2 pixels
    const int expectX = kX + static_cast<int>(46 * c.p);
    const int expectY = kY + static_cast<int>(-18 * c.p) + (boat ? 2 : 0);
    const int index = boat ? 14 : Floor;
    const SDL_Rect a = AnchorOf(false, index);
    EXPECT_EQ(a.x, expectX) << c.flags << " " << c.t;
    EXPECT_EQ(a.y, expectY) << c.flags << " " << c.t;
  }
  // A leaving tile is drawn plain at its own cell from a quarter second on.
  TileRotateRender leaving(Floor, kCell, NorthEast, 0);
  Draw(leaving, 0.25, false);
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0], (SpriteCall{false, Floor, kX, kY, -1}));
  TileRotateRender nothing(Empty, kCell, NorthEast, 1);
  Draw(nothing, 0.0, false);
  EXPECT_TRUE(calls().empty());
}

TEST_F(TileStages, ArrivingBoatFacesAwayFromWhereItCameFrom) {
  TileRotateRender stage(Boat, kCell, SouthWest, 3);
  Draw(stage, 0.0, false);
  EXPECT_EQ(FindPim(kY).code, PimCode(false, 0, NorthEast));
}

TEST_F(TileStages, BuilderBlobFliesOnAnArcThenSwirls) {
  // The builder lies NorthWest of the new tile: dir SouthEast.
  const HexPos src = Step(kCell, NorthWest);
  BuildRender stage(kCell, SouthEast, 0, 0, 0);
  Draw(stage, 0.25, false);
  ASSERT_EQ(calls().size(), 1u);
  const SDL_Rect blob = AnchorOf(false, 36);
  // 65 % of the way from the builder, 22 pixels above the straight line.
  EXPECT_EQ(blob.x, HexScreenX(src) + static_cast<int>(46 * 0.65));
  EXPECT_EQ(blob.y, HexScreenY(src) + static_cast<int>(18 * 0.65 - 22));

  struct Case {
    double t;
    int pairs;
  } swirl[] = {{0.5, 0}, {0.75, 8}, {0.99, 15}};
  for (const Case& c : swirl) {
    Draw(stage, c.t, false);
    int particles = 0;
    for (const SpriteCall& call : calls()) particles += call.index == 36;
    EXPECT_EQ(particles, c.t == 0.5 ? 1 : 2 * c.pairs) << c.t;  // at 0.5 only the landed blob
  }
  Draw(stage, 1.0, false);
  EXPECT_EQ(VisibleCodes(), Codes({Green}));
}

TEST_F(TileStages, WallsRiseAndSinkThroughTheFloor) {
  SetSprite(false, GreenWall, 0, 12, 64, 40);
  SetSprite(false, BlueWall, 0, 12, 64, 40);
  SetSprite(false, Blue, StripLeft(Green), kStripTop, kStripW, kStripH);  // beside the sunk band
  struct Case {
    HexDir dir;
    int wall, reverse, blue;
    double t;
    int h;  // -1: no wall drawn
    std::set<int> seen;
  } cases[] = {
      // A coloured wall flattening: h grows from 0, sprite 67 at the bottom, then the floor.
      {-1, 1, 1, 0, 0.1, 5, Codes({Green, GreenWall, 29})},
      {-1, 1, 1, 1, 0.1, 5, Codes({Blue, BlueWall, 28})},
      {-1, 1, 1, 0, 0.45, -1, Codes({Green, 67})},
      {-1, 1, 1, 0, 0.7, -1, Codes({Green})},
      {-1, 1, 1, 0, 1.0, -1, Codes({Green})},
      // A builder raising a wall: blob over the floor, sprite 67, then the wall rising.
      {SouthEast, 1, 0, 0, 0.25, -1, Codes({Green, 36})},
      {SouthEast, 1, 0, 0, 0.55, -1, Codes({Green, 67})},
      {SouthEast, 1, 0, 0, 0.9, 5, Codes({Green, GreenWall, 29})},
      {SouthEast, 1, 0, 0, 1.0, -1, Codes({GreenWall})},
  };
  for (const Case& c : cases) {
    BuildRender stage(kCell, c.dir, c.wall, c.reverse, c.blue);
    Draw(stage, c.t, false);
    EXPECT_EQ(VisibleCodes(), c.seen) << c.dir << " " << c.t;
    if (c.h >= 0) {
      const int wall = c.blue ? BlueWall : GreenWall;
      // Drawn h pixels down with cut h + 6: 40 - h - 6 rows remain, the last 9 narrowed.
      const int rows = 40 - c.h - 6;
      const Found f = Find(TileCode(false, wall));
      EXPECT_EQ(f.top, kY + c.h - 46 + 12);
      EXPECT_EQ(f.bottom - f.top + 1, rows);
      EXPECT_EQ(CodeAt(kX - 32, f.top + rows - 10), TileCode(false, wall));
      EXPECT_NE(CodeAt(kX - 32, f.top + rows - 9), TileCode(false, wall));
    }
  }
}

TEST_F(TileStages, ItemsHoverAndCollectedItemsVanish) {
  struct Case {
    int item, noShadow;
    bool reflection;
    std::set<int> seen;
  } cases[] = {
      {AntiIce, 1, false, Codes({59})},
      {AntiIce, 0, false, Codes({20, 59})},
      {JumpPickup, 0, false, Codes({20, 39})},
      {JumpPickup, 0, true, Codes({}, {39})},
      {NoItem, 0, false, {}},
  };
  for (const Case& c : cases) {
    ItemRender stage(c.item, c.noShadow, kCell);
    Draw(stage, 0.3, c.reflection);
    EXPECT_EQ(VisibleCodes(), c.seen) << c.item;
  }
  // The bob stays within 1..9 pixels above the anchor whatever the time and phase.
  for (double t = 0; t < 4; t += 0.37) {
    list.phase = t / 4;
    list.lastSeekTime = 10 + t;
    ItemRender stage(AntiIce, 1, kCell);
    Draw(stage, t, false);
    const int above = kY - AnchorOf(false, 59).y;
    EXPECT_GE(above, 1);
    EXPECT_LE(above, 9);
  }
  ItemCollectRender collected(JumpPickup, kCell);
  Draw(collected, 0.0, false);
  EXPECT_TRUE(calls().empty());
}

TEST_F(TileStages, LevelMarkersAndTheirPaths) {
  struct Case {
    int kind, links;
    std::set<int> seen;
  } cases[] = {
      {1, 63, {}}, {0, 1, {}}, {-1, 0, {}}, {-1, 6, Codes({31, 32})}, {2, 33, Codes({30, 35, 21})}, {5, 0, Codes({24})},
  };
  for (const Case& c : cases) {
    LevelSelectRender stage(kCell, c.kind, c.links);
    Draw(stage, 0.0, false);
    EXPECT_EQ(VisibleCodes(), c.seen) << c.kind << " " << c.links;
    Draw(stage, 0.0, true);
    EXPECT_TRUE(calls().empty());
  }
}
