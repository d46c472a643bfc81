// What Pim's stages and the effect stages draw: hops, lifts, bursts, the splash, fades, scrolls.
#include <cstdlib>

#include "progress/world_map.h"
#include "render/disintegrate_render.h"
#include "render/explosion_render.h"
#include "render/fade_render.h"
#include "render/player_render.h"
#include "render/scroll_render.h"
#include "render/stage_list.h"
#include "synthetic_sheets.h"

using PlayerEffectStages = StageCanvas;

// A drawn stage shows up in two places: the shadow goes into the call log, while FindPim looks for
// Pim himself above a given ground row. Each case is drawn once as the normal pass and once as the
// reflection, which must agree on pose and lift.
TEST_F(PlayerEffectStages, HopLiftPoseAndPosition) {
  const HexPos from{3, 4}, to{4, 4};
  const int fx = HexScreenX(from), fy = HexScreenY(from), tx = HexScreenX(to), ty = HexScreenY(to);
  struct Case {
    // 0 and 1 choose the stepping leg: stretched is pose 1 or 2, crouched is pose 3 or 4. 2 is a
    // slide, which keeps pose 0 and no lift.
    int gait;
    double t;
    int pose;
    int lift;
  } cases[] = {
      {0, 0.2, 1, 6},                    // p 0.5: stretched, at the top of a 6-pixel arc
      {1, 0.2, 2, 6},                    // the other step pose
      {0, 0.02, 3, 1},                   // p 0.05: crouched at take-off
      {1, 0.02, 4, 1}, {0, 0.26, 3, 5},  // p 0.65: crouched for landing
      {0, 0.3, 0, 4},                    // p 0.75: standing for the last 30 %
      {0, 0.5, 0, 0},                    // done
      {2, 0.2, 0, 0},                    // a slide stays on the floor, upright
  };
  for (const Case& c : cases) {
    PlayerRender stage(SouthEast, from.x, from.y, 0, to.x, to.y, 0, false);
    stage.gait = c.gait;
    // A one-cell hop lasts 0.4, so t 0.2 is p 0.5. Without the clamp the case at t 0.5 would give
    // p 1.25 and expect Pim beyond the target cell.
    const double p = std::min(c.t / 0.4, 1.0);
    // The offset is truncated to whole pixels, not rounded. The checks below are exact, so the
    // stage has to truncate in the same way.
    const int x = fx + static_cast<int>((tx - fx) * p), y = fy + static_cast<int>((ty - fy) * p);
    Draw(stage, c.t, false);
    const PimSeen pim = FindPim(y);
    EXPECT_EQ(pim.code, PimCode(false, c.pose, SouthEast)) << c.gait << " " << c.t;
    EXPECT_EQ(pim.wx, x);
    EXPECT_EQ(pim.lift, c.lift) << c.gait << " " << c.t;
    // ASSERT, because the next check reads calls()[0].
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], (SpriteCall{false, 20, x, y, -1}));  // the shadow follows on the ground
    Draw(stage, c.t, true);
    EXPECT_EQ(FindPim(y).code, PimCode(true, c.pose, SouthEast));
    EXPECT_EQ(FindPim(y).lift, c.lift);
    EXPECT_TRUE(calls().empty());  // reflections have no shadow
  }
}

// The constructor works out the duration from the two cells: 0.4 for a neighbour, 0.6 for two
// cells away.
TEST_F(PlayerEffectStages, HopDurationsAndArcs) {
  struct Case {
    HexPos from, to;
    int fromHeight, toHeight;
    double duration;
    int apex;  // lift at p = 0.5
  } cases[] = {
      {{3, 4}, {4, 4}, 0, 0, 0.4, 6},
      {{3, 4}, {5, 4}, 0, 0, 0.6, 26},
      {{3, 4}, {5, 4}, 1, 1, 0.6, 13 + 32},  // half way up the line 0..26, plus 32
      {{3, 4}, {5, 4}, 1, 0, 0.6, 45},
  };
  for (const Case& c : cases) {
    PlayerRender stage(North, c.from.x, c.from.y, c.fromHeight, c.to.x, c.to.y, c.toHeight, false);
    EXPECT_DOUBLE_EQ(stage.duration, c.duration);
    // Half the duration is p 0.5 for a short and a long hop alike, so one column of apex values
    // serves both.
    Draw(stage, stage.duration / 2, false);
    // Ground row under the middle of the hop, so what FindPim reports is the lift alone.
    const int y = (HexScreenY(c.from) + HexScreenY(c.to)) / 2;
    EXPECT_EQ(FindPim(y).lift, c.apex);
  }
  PlayerRender inPlace(North, 3, 4, 0, 3, 4, 0, false);
  EXPECT_EQ(inPlace.duration, 0.0);
  // Equal cells and heights give duration 0, which is just standing. Setting a duration by hand
  // turns the same stage into a jump, and it peaks at 45 although both heights are 0, higher than
  // the 26 of a two-cell jump along the floor.
  inPlace.duration = 0.6;  // the jump in place
  Draw(inPlace, 0.3, false);
  EXPECT_EQ(FindPim(HexScreenY({3, 4})).lift, 45);
  EXPECT_EQ(FindPim(HexScreenY({3, 4})).code, PimCode(false, 0, North));
}

TEST_F(PlayerEffectStages, StandingRidingAndGone) {
  const HexPos cell{6, 3};
  const int y = HexScreenY(cell);
  // This shorter constructor takes a cell, a height and the gone flag, and leaves Pim facing
  // South. Height 1 raises him by 26 pixels.
  PlayerRender standing(cell.x, cell.y, 1, false);
  Draw(standing, 0.0, false);
  EXPECT_EQ(FindPim(y).code, PimCode(false, 0, South));
  EXPECT_EQ(FindPim(y).lift, 26);
  // On a raised tile the shadow goes up with Pim, unlike in a hop, where it stays on the ground.
  EXPECT_EQ(calls()[0], (SpriteCall{false, 20, HexScreenX(cell), y - 26, -1}));
  PlayerRender gone(cell.x, cell.y, 0, true);
  Draw(gone, 0.0, false);
  EXPECT_EQ(FindPim(y).code, kNothing);
  EXPECT_TRUE(calls().empty());
  // Riding a lift: from -4 up to 26 going up, from 22 down to 0 going down.
  struct Case {
    int fromHeight, toHeight;
    double t;
    int lift;
  } rides[] = {{0, 1, 0.0, -4}, {0, 1, 0.5, 26}, {1, 0, 0.0, 22}, {1, 0, 0.5, 0}};
  // The values are 26 minus the lift tile's own offset, so Pim stays on its surface: going up 26 -
  // 30 = -4 and 26 - 0 = 26, going down 26 - 4 = 22 and 26 - 26 = 0.
  for (const Case& c : rides) {
    // Same cell but different heights makes this a ride and not a jump, so the pose stays 0 and no
    // arc is added.
    PlayerRender ride(North, cell.x, cell.y, c.fromHeight, cell.x, cell.y, c.toHeight, false);
    ride.duration = 0.5;
    Draw(ride, c.t, false);
    EXPECT_EQ(FindPim(y).lift, c.lift) << c.fromHeight << " " << c.t;
    EXPECT_EQ(FindPim(y).code, PimCode(false, 0, North));
  }
}

TEST_F(PlayerEffectStages, DepthRowOfAHop) {
  struct Case {
    HexPos from, to;
    int fromHeight, toHeight;
    double t;
    int row;
  } cases[] = {
      {{3, 4}, {4, 4}, 0, 0, 0.0, 12},
      {{3, 4}, {4, 4}, 0, 0, 0.3, 12},
      {{3, 4}, {4, 4}, 0, 0, 1.0, 12},
      {{4, 4}, {3, 4}, 0, 0, 0.2, 12},
      {{4, 4}, {3, 4}, 0, 0, 0.4, 11},
      // Down off a raised tile: the lower cell's row once past the middle.
      {{4, 4}, {3, 4}, 1, 0, 0.19, 12},
      {{4, 4}, {3, 4}, 1, 0, 0.21, 11},
  };
  for (const Case& c : cases) {
    PlayerRender stage(North, c.from.x, c.from.y, c.fromHeight, c.to.x, c.to.y, c.toHeight, false);
    EXPECT_EQ(stage.DepthRow(c.t), c.row) << c.from.x << " " << c.t;
  }
}

namespace {
int failedScreensOpened = 0;
}

// One splash object goes through all steps in order, because the opening is remembered in its
// mode, which turns from 1 to -1. The limit is strict: 2.5 opens nothing, 2.51 does, and a
// reflection pass may be the one that triggers it.
TEST_F(PlayerEffectStages, SplashOpensTheFailedScreenOnce) {
  failedScreensOpened = 0;
  openFailedScreen = [] { ++failedScreensOpened; };
  ExplosionRender splash(7, 7, 0, 1);
  struct Step {
    double t;
    bool reflection;
    int opened;
    int mode;
  } steps[] = {{2.4, true, 0, 1}, {2.5, false, 0, 1}, {2.51, true, 1, -1}, {2.6, false, 1, -1}, {4.0, false, 1, -1}};
  for (const Step& s : steps) {
    Draw(splash, s.t, s.reflection);
    EXPECT_EQ(failedScreensOpened, s.opened) << s.t;
    EXPECT_EQ(splash.mode, s.mode);
  }
  // The hook is global and would otherwise still be set for later tests.
  openFailedScreen = nullptr;
}

TEST_F(PlayerEffectStages, BurstParticleCounts) {
  struct Case {
    int power, mode;
    double t;
    int particles;
  } cases[] = {
      {0, 0, 0.0, 50}, {1, 0, 0.0, 100}, {0, 0, 1.5, 0}, {0, 1, 0.0, 50},  // a splash always throws 50 drops
      {0, 0, 3.1, 0},
  };
  for (const Case& c : cases) {
    ExplosionRender burst(2, 2, c.power, c.mode);
    Draw(burst, c.t, false);
    EXPECT_EQ(static_cast<int>(calls().size()), c.particles) << c.power << " " << c.mode << " " << c.t;
  }
  // The same paths in every frame, and debris ages into later sprites from its last particles.
  ExplosionRender debris(2, 2, 0, 0);
  Draw(debris, 0.65, false);
  const std::vector<SpriteCall> first = calls();
  // Moves the global generator on between two draws of the same moment. Equal logs then show that
  // the particle paths do not hang on its state.
  rand();
  Draw(debris, 0.65, false);
  EXPECT_EQ(calls(), first);
  Draw(debris, 0.05, false);
  for (const SpriteCall& c : calls()) EXPECT_EQ(c.index, 45);
}

TEST_F(PlayerEffectStages, SplashRingsWhereDropsLand) {
  // Mode -1 is what a splash is left with after opening the failed screen, so drawing past 2.5
  // here opens nothing.
  ExplosionRender splash(9, 9, 0, -1);
  bool sawRing = false;
  // Small steps, since a ring may be visible for a few frames only; one sighting is enough.
  for (double t = 0; t < 3; t += 0.05) {
    Draw(splash, t, false);
    for (const SpriteCall& c : calls())
      if (c.index == 17 || c.index == 18 || c.index == 19) sawRing = true;
  }
  EXPECT_TRUE(sawRing);
  Draw(splash, 3.01, false);
  EXPECT_TRUE(calls().empty());
}

TEST_F(PlayerEffectStages, CrumblingTileKeepsWhatRemains) {
  struct Case {
    int fromWall, leavesTile;
    double t;
    int tile;  // the remaining tile, or -1
    bool particles;
  } cases[] = {
      {0, 1, 0.1, Green, true}, {1, 1, 0.1, GreenWall, true}, {0, 1, 1.0, Green, false},
      {0, 0, 0.1, -1, true},    {0, 0, 0.8, -1, false},
  };
  for (const Case& c : cases) {
    DisintegrateRender stage(1, 1, c.fromWall, c.leavesTile);
    Draw(stage, c.t, false);
    int tiles = 0, particles = 0;
    for (const SpriteCall& call : calls()) {
      // Anything that is not one of the two tile sprites counts as a particle.
      if (call.index == Green || call.index == GreenWall) {
        ++tiles;
        EXPECT_EQ(call.index, c.tile);
      } else {
        ++particles;
        // Folds the sprite index into two groups, 56 and up or below 56. A tile that leaves
        // something behind must use the first group, one that vanishes the second.
        EXPECT_EQ(call.index >= 56 ? 56 : 36, c.leavesTile ? 56 : 36);
      }
    }
    EXPECT_EQ(tiles, c.tile >= 0 ? 1 : 0);
    EXPECT_EQ(particles > 0, c.particles);
  }
}

TEST_F(PlayerEffectStages, FadesKeepTheFadeState) {
  // The constructor itself sets fadeState, before anything is drawn.
  FadeRender in(+1);
  EXPECT_EQ(fadeState, 1);
  Draw(in, 0.3, true);
  EXPECT_TRUE(calls().empty());
  Draw(in, 0.0, false);
  EXPECT_FALSE(calls().empty());
  // Drawing at the end of a fade-in is what resets fadeState and strength to 0. A fade-out, below,
  // leaves fadeState at -1 after its last frame.
  Draw(in, 0.6, false);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(fadeState, 0);
  EXPECT_EQ(in.strength, 0);

  FadeRender out(-1);
  EXPECT_EQ(fadeState, -1);
  Draw(out, 0.5, false);
  EXPECT_FALSE(calls().empty());
  Draw(out, 0.7, false);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(fadeState, -1);
}

TEST_F(PlayerEffectStages, ScrollSwitchesViewAndBackgroundOnce) {
  mapMode = true;
  mapBackground = false;
  ScrollRender scroll(120, -40, mapMode);
  // The reflection pass is enough to apply the scroll; nothing is drawn for it.
  Draw(scroll, 0.0, true);
  EXPECT_EQ(scrollX, 120);
  EXPECT_EQ(scrollY, -40);
  EXPECT_TRUE(mapBackground);
  EXPECT_TRUE(scroll.applied);
  EXPECT_TRUE(calls().empty());
  // Disturb the globals the stage has written. The second draw must leave them alone because
  // applied is already set, or it would pull the view back to 120.
  scrollX = 7;
  mapMode = false;
  Draw(scroll, 1.0, false);
  EXPECT_EQ(scrollX, 7);
  EXPECT_TRUE(mapBackground);
  // Put the global back for the tests that follow.
  mapBackground = false;
}
