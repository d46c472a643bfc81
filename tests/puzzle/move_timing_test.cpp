// The stages a move schedules and their times: turns, hops, leave and landing effects, move end.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "recording_sink.h"

namespace {

// Stage times are sums of steps such as 0.03 and 0.4, which doubles cannot hold exactly, so they
// are compared with this tolerance.
constexpr double kEps = 1e-9;

// A puzzle on a recording sink whose last player stage faces the given way.
struct Rig {
  // The puzzle is given the address of this member, so a Rig has to stay where it was built. Being
  // declared first, the sink also outlives the puzzle.
  RecordingSink sink;
  Puzzle puzzle;
  // The player is given in picture coordinates, and the picture's corner goes to (5,5). The
  // default clock of 10 shows up in the expected times: a hop without a turn lands at 10.4.
  Rig(const std::vector<std::string>& rows, HexPos player, HexDir facing, double time = 10.0) {
    puzzle.SetStageSink(&sink);
    LoadPicture(puzzle, rows, HexPos{5 + player.x, 5 + player.y}, HexPos{5, 5});
    // Move takes the current facing from here. The time of -1 lies before both start clocks used
    // in this file, and the entry is not among the recorded calls, so stage counts leave it out.
    sink.playerList.push_back({-1.0, facing});
    puzzle.timeNow = time;
  }
  // Picture to grid position, with the same offset of 5 as the constructor.
  HexPos P(int x, int y) const { return HexPos{5 + x, 5 + y}; }
  // Needs at least one accepted move: a refused move adds no record, and with undoCount at 0 the
  // index would be -1.
  const UndoRecord& Last() const { return puzzle.undoRecords[puzzle.undoCount - 1]; }
};

// One turn on the spot before a hop. The last entry of steps is the wanted direction itself, and
// the list is empty if the character already faces that way.
struct TurnCase {
  HexDir facing;
  HexDir dir;
  std::vector<HexDir> steps;  // facings of the turn stages, in order
};

// Turns take the shorter way round, one sixth at a time. A half turn could go either way and runs
// counterclockwise, so North to South passes NorthWest and SouthWest.
const TurnCase kTurns[] = {
    {North, North, {}},
    {North, NorthEast, {NorthEast}},
    {North, SouthEast, {NorthEast, SouthEast}},
    {North, South, {NorthWest, SouthWest, South}},
    {North, SouthWest, {NorthWest, SouthWest}},
    {North, NorthWest, {NorthWest}},
    {SouthEast, North, {NorthEast, North}},
    {NorthWest, NorthEast, {North, NorthEast}},
};

}  // namespace

TEST(MoveTiming, TurnsInStepsThenHops) {
  for (const TurnCase& c : kTurns) {
    // Floor all around the middle cell, so every direction is open.
    Rig rig({"fff", "fff", "fff"}, HexPos{1, 1}, c.facing);
    ASSERT_TRUE(rig.puzzle.Move(c.dir));
    const auto players = rig.sink.Of(StageKind::Player);
    // One stage per turning step plus one for the hop, which comes last.
    ASSERT_EQ(players.size(), c.steps.size() + 1) << c.facing << "->" << c.dir;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(players[i].player.facing, c.steps[i]);
      // The first turn stage comes 0.03 after the clock, not at once: North to SouthEast turns at
      // 10.03 and 10.06.
      EXPECT_NEAR(players[i].t, 10.0 + 0.03 * (i + 1), kEps);
      EXPECT_DOUBLE_EQ(players[i].player.duration, 0.0);
      EXPECT_EQ(players[i].player.fromPos, rig.P(1, 1));
      EXPECT_EQ(players[i].player.toPos, rig.P(1, 1));
    }
    // The hop waits one more step after the last turn stage, so two turns give 10.09 and three
    // give 10.12. Without a turn there is no wait.
    const double start = c.steps.empty() ? 10.0 : 10.0 + 0.03 * (c.steps.size() + 1);
    const StageCall& hop = players.back();
    EXPECT_NEAR(hop.t, start, kEps);
    EXPECT_EQ(hop.player.facing, c.dir);
    EXPECT_EQ(hop.player.fromPos, rig.P(1, 1));
    EXPECT_EQ(hop.player.toPos, Step(rig.P(1, 1), c.dir));
    EXPECT_DOUBLE_EQ(hop.player.duration, 0.4);
    // stepParity is shared and carries on from earlier moves and tests, so the expected gait is
    // read from it after the move instead of being a fixed number.
    EXPECT_EQ(hop.player.gait, stepParity % 2);
    EXPECT_NEAR(rig.Last().startTime, start, kEps);
    // A move ends 0.001 after its last hop lands: with three turns that is 10.12 + 0.401 = 10.521.
    EXPECT_NEAR(rig.Last().endTime, start + 0.4 + 0.001, kEps);
    // Move shifts its clock while it schedules stages and must put it back before it returns.
    EXPECT_DOUBLE_EQ(rig.puzzle.timeNow, 10.0);
  }
}

TEST(MoveTiming, RefusedStepKeepsTheTurnAndRestoresTheClock) {
  Rig rig({"f", "."}, HexPos{0, 0}, North);
  EXPECT_FALSE(rig.puzzle.Move(South));
  // NorthWest, SouthWest and South: the turn is scheduled before the water is found to refuse the
  // step, and there is no fourth stage for a hop.
  EXPECT_EQ(rig.sink.Of(StageKind::Player).size(), 3u);
  EXPECT_DOUBLE_EQ(rig.puzzle.timeNow, 10.0);
  EXPECT_EQ(rig.puzzle.score, 0);
  EXPECT_EQ(rig.puzzle.undoCount, 0);
  // A refused jump makes no stage at all.
  rig.sink.calls.clear();
  EXPECT_FALSE(rig.puzzle.Move(None));
  EXPECT_TRUE(rig.sink.calls.empty());
}

TEST(MoveTiming, AlternateHopsAlternateTheGait) {
  Rig rig({"fff"}, HexPos{0, 0}, SouthEast, 0.0);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  // The clock still stands at 0 here, so the start of this hop comes from the end time of the
  // first move.
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const auto players = rig.sink.Of(StageKind::Player);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_NE(players[0].player.gait, players[1].player.gait);
  // The second move skips what is left of the first one's animation.
  EXPECT_NEAR(players[1].t, 0.401, kEps);
  EXPECT_NEAR(rig.Last().startTime, 0.401, kEps);
  // Two hops of 0.401 each, with no turns as the character already faces SouthEast.
  EXPECT_NEAR(rig.Last().endTime, 0.802, kEps);
}

TEST(MoveTiming, LeavingGreenCrumblesItAndLandingCracksTheNext) {
  Rig rig({"gg"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const auto crumble = rig.sink.At(StageKind::Disintegrate, rig.P(0, 0));
  ASSERT_EQ(crumble.size(), 1u);
  // Crumbling starts 0.15 into the hop, when the character has left the ground, well before the
  // landing at 10.4.
  EXPECT_NEAR(crumble[0].t, 10.15, kEps);
  EXPECT_EQ(crumble[0].a, 0);
  EXPECT_EQ(crumble[0].b, 0);
  // The crumbling takes the place of the water stage set at the same time.
  const auto* active = rig.sink.ActiveAt(rig.P(0, 0), 11.0);
  ASSERT_NE(active, nullptr);
  // A tile stage showing here would mean that the water had hidden the crumbling.
  EXPECT_FALSE(active->isTile);
  const auto cracked = rig.sink.At(StageKind::Tile, rig.P(1, 0));
  ASSERT_EQ(cracked.size(), 1u);
  EXPECT_EQ(cracked[0].a, 41);
  EXPECT_NEAR(cracked[0].t, 10.4, kEps);
}

TEST(MoveTiming, LeaveFlagsPerTile) {
  struct LeaveCase {
    char tile;
    // Expected in field a of the Disintegrate stage: 1 when the tile left behind was a wall.
    int fromWall;
    // Expected in field b: 1 when something remains, as blue leaves green and a blue wall leaves a
    // green wall.
    int leavesTile;
  };
  const LeaveCase cases[] = {{'g', 0, 0}, {'G', 1, 0}, {'b', 0, 1}, {'B', 1, 1}};
  for (const LeaveCase& c : cases) {
    // The green at the end stays untouched, so leaving the first tile does not win the level.
    Rig rig({std::string(1, c.tile) + "fg"}, HexPos{0, 0}, SouthEast);
    ASSERT_TRUE(rig.puzzle.Move(SouthEast)) << c.tile;
    const auto crumble = rig.sink.Of(StageKind::Disintegrate);
    ASSERT_EQ(crumble.size(), 1u) << c.tile;
    EXPECT_EQ(crumble[0].a, c.fromWall) << c.tile;
    EXPECT_EQ(crumble[0].b, c.leavesTile) << c.tile;
    // Blue layers break off without a tile stage of their own.
    EXPECT_EQ(rig.sink.At(StageKind::Tile, rig.P(0, 0)).size(), c.leavesTile ? 0u : 1u) << c.tile;
  }
}

TEST(MoveTiming, FlatteningWallsSinkScatteredAndDelayNothingAfterTheLeave) {
  Rig rig({"gfGGGG"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const auto builds = rig.sink.Of(StageKind::Build);
  // Leaving the last green flattens the four green walls, one Build stage for each.
  ASSERT_EQ(builds.size(), 4u);
  for (const StageCall& b : builds) {
    // These cells are not built from a neighbouring builder, so there is no direction. Fields b
    // and c say that it is a wall and that it sinks; a builder raising a wall gives c as 0.
    EXPECT_EQ(b.a, None);
    EXPECT_EQ(b.b, 1);
    EXPECT_EQ(b.c, 1);
    EXPECT_EQ(b.d, 0);
    // The delay counted in thousandths of a second from the moment of leaving, 10.15. It has to be
    // a whole number from 0 to 255 and differs from run to run or wall to wall, so just the range
    // is checked.
    const double delay = (b.t - 10.15) / 0.001;
    EXPECT_GE(delay, -kEps);
    EXPECT_LE(delay, 255 + 1e-6);
    // Dividing by 0.001 makes rounding errors a thousand times larger, so the tolerance here is
    // wider than kEps.
    EXPECT_NEAR(delay, std::round(delay), 1e-6);
  }
  // The clock's extra second belongs to the leave step only: the hop still starts at once.
  const auto players = rig.sink.Of(StageKind::Player);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_NEAR(players[0].t, 10.0, kEps);
  // The end of a plain hop: walls may still be sinking after this time.
  EXPECT_NEAR(rig.Last().endTime, 10.401, kEps);
}

TEST(MoveTiming, IceSlidesFasterAndTrampolinesFlyLonger) {
  Rig ice({"fif"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(ice.puzzle.Move(SouthEast));
  auto hops = ice.sink.Of(StageKind::Player);
  ASSERT_EQ(hops.size(), 2u);
  EXPECT_NEAR(hops[1].t, 10.4, kEps);
  // A slide covers its cell 1.5 times as fast as a hop, in about 0.267, and starts the moment the
  // hop lands.
  EXPECT_NEAR(hops[1].player.duration, 0.4 / 1.5, kEps);
  EXPECT_EQ(hops[1].player.gait, 2);
  EXPECT_NEAR(ice.Last().endTime, 10.4 + 0.4 / 1.5 + 0.001, kEps);

  Rig tramp({"ftff"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(tramp.puzzle.Move(SouthEast));
  hops = tramp.sink.Of(StageKind::Player);
  ASSERT_EQ(hops.size(), 2u);
  EXPECT_EQ(hops[1].player.fromPos, tramp.P(1, 0));
  EXPECT_EQ(hops[1].player.toPos, tramp.P(3, 0));
  // The bounce crosses two cells in one stage of 0.6, so the move ends at 10 + 0.4 + 0.6 + 0.001.
  EXPECT_DOUBLE_EQ(hops[1].player.duration, 0.6);
  EXPECT_NEAR(tramp.Last().endTime, 11.001, kEps);
}

TEST(MoveTiming, DrowningEndsWithASplashTwoSecondsLong) {
  Rig rig({"ft.."}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  ASSERT_TRUE(rig.puzzle.dead);
  const auto splash = rig.sink.Of(StageKind::Explosion);
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_EQ(splash[0].pos, rig.P(3, 0));
  EXPECT_EQ(splash[0].a, 0);
  EXPECT_EQ(splash[0].b, 1);
  // The hop takes 0.4 and the bounce 0.6, so the character hits the water at 11.0.
  EXPECT_NEAR(splash[0].t, 11.0, kEps);
  const StageCall last = rig.sink.Of(StageKind::Player).back();
  EXPECT_NEAR(last.t, 11.0, kEps);
  // The last stage turns the character to South whatever way it was moving, and lasts no time.
  EXPECT_EQ(last.player.facing, South);
  EXPECT_TRUE(last.player.dead);
  EXPECT_DOUBLE_EQ(last.player.duration, 0.0);
  // The splash replaces the usual 0.001 at the end of a move: 11.0 plus 2 seconds.
  EXPECT_NEAR(rig.Last().endTime, 13.0, kEps);
  EXPECT_DOUBLE_EQ(rig.puzzle.timeNow, 10.0);
}

TEST(MoveTiming, JumpInPlaceLastsLongerAndPickupsVanishMidHop) {
  Rig rig({"ff"}, HexPos{0, 0}, SouthEast);
  rig.puzzle.items[CellIndex(rig.P(1, 0))] = JumpPickup;
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const auto collect = rig.sink.Of(StageKind::ItemCollect);
  ASSERT_EQ(collect.size(), 1u);
  EXPECT_EQ(collect[0].a, JumpPickup);
  EXPECT_EQ(collect[0].pos, rig.P(1, 0));
  // Halfway through the hop of 0.4, before the character lands on the cell.
  EXPECT_NEAR(collect[0].t, 10.2, kEps);
  // Clearing the calls leaves just the stages of the jump to count. The pickup collected above
  // pays for it.
  rig.sink.calls.clear();
  ASSERT_TRUE(rig.puzzle.Move(None));
  const auto hops = rig.sink.Of(StageKind::Player);
  ASSERT_EQ(hops.size(), 1u);
  EXPECT_DOUBLE_EQ(hops[0].player.duration, 0.6);
  EXPECT_EQ(hops[0].player.fromPos, hops[0].player.toPos);
}

TEST(MoveTiming, SpinnerRingMovesInTwoHalves) {
  Rig rig({".Fb", "fsh", "gc."}, HexPos{0, 1}, SouthEast);
  rig.puzzle.items[CellIndex(rig.P(1, 0))] = AntiIce;
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const double land = 10.4;
  const auto rotations = rig.sink.Of(StageKind::Rotate);
  // Six tiles leave first, then six arrive, each group in the order of the directions, so entry 6
  // + i belongs to the same cell as entry i.
  ASSERT_EQ(rotations.size(), 12u);
  const HexPos spinner = rig.P(1, 1);
  for (int i = 0; i < 6; ++i) {
    const StageCall& leaving = rotations[i];
    EXPECT_EQ(leaving.pos, Step(spinner, i));
    // Going from neighbour i to neighbour i + 1 around a hexagon means moving in direction i + 2.
    // The tile from neighbour 0 leaves in direction 2.
    EXPECT_EQ(leaving.b, (i + 2) % 6);
    EXPECT_EQ(leaving.c, 0);
    EXPECT_NEAR(leaving.t, land, kEps);
    const StageCall& arriving = rotations[6 + i];
    EXPECT_EQ(arriving.pos, Step(spinner, i));
    // The side the tile comes in from: seen from neighbour i, neighbour i - 1 lies in direction i
    // + 4.
    EXPECT_EQ(arriving.b, (i + 4) % 6);
    EXPECT_EQ(arriving.c, 1);
    // The second half begins after 0.125, and the whole turn takes 0.25.
    EXPECT_NEAR(arriving.t, land + 0.125, kEps);
    // What arrives in neighbour i is what left neighbour i - 1.
    EXPECT_EQ(arriving.a, rotations[(i + 5) % 6].a);
    // The arriving stages must agree with the grid, or the screen would show another level than
    // the rules use.
    EXPECT_EQ(arriving.a, rig.puzzle.GetTile(Step(spinner, i)));
  }
  // The item stays on its cell and is shown again over the new tile.
  const auto items = rig.sink.At(StageKind::Item, rig.P(1, 0));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].t, land + 0.125, kEps);
  EXPECT_EQ(rig.puzzle.GetItem(rig.P(1, 0)), AntiIce);
  EXPECT_NEAR(rig.Last().endTime, land + 0.25, kEps);
}

TEST(MoveTiming, BuilderWorksForASecondAndReachesPastTheEdge) {
  Rig rig({"fc.", ".g."}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const auto builds = rig.sink.Of(StageKind::Build);
  // The builder has six neighbours; the floor the character came from is left alone. Four water
  // cells become green, and the green at (1,1) becomes a wall.
  ASSERT_EQ(builds.size(), 5u);
  for (const StageCall& b : builds) {
    EXPECT_NEAR(b.t, 10.4 + 0.15, kEps);
    const bool wall = b.pos == rig.P(1, 1);
    EXPECT_EQ(b.b, wall ? 1 : 0);
    EXPECT_EQ(b.c, 0);
    // Field a is the direction from the builder to the built cell.
    EXPECT_EQ(Step(rig.P(1, 0), b.a), b.pos);
  }
  // The pause of 0.15, a second of building and 0.1 at the end give 11.65.
  EXPECT_NEAR(rig.Last().endTime, 10.4 + 0.15 + 1.0 + 0.1, kEps);

  // Nothing to build: no time taken.
  Rig idle({"FFF", "fcF", "FFF"}, HexPos{0, 1}, SouthEast);
  ASSERT_TRUE(idle.puzzle.Move(SouthEast));
  EXPECT_TRUE(idle.sink.Of(StageKind::Build).empty());
  // With floors and raised floors all around, just the closing 0.1 remains after the landing.
  EXPECT_NEAR(idle.Last().endTime, 10.4 + 0.1, kEps);

  // At the grid's corner, positions outside get their stage (never drawn) and the extra second.
  RecordingSink sink;
  // A Rig puts its picture at (5,5), so this puzzle is set up by hand to have its builder at
  // (0,0).
  Puzzle corner;
  corner.SetStageSink(&sink);
  LoadPicture(corner, {"cf", "FF"}, HexPos{1, 0});
  sink.playerList.push_back({-1.0, NorthWest});
  ASSERT_TRUE(corner.Move(NorthWest));
  const auto edge = sink.Of(StageKind::Build);
  // North, NorthEast, SouthWest and NorthWest of (0,0) lie outside the grid. The other two
  // neighbours hold floor and raised floor, which are not built on.
  EXPECT_EQ(edge.size(), 4u);
  for (const StageCall& b : edge) EXPECT_FALSE(IsInGrid(b.pos));
  EXPECT_NEAR(corner.undoRecords[0].endTime, 0.4 + 0.15 + 1.0 + 0.1, kEps);
  EXPECT_EQ(corner.GetTile(HexPos{0, 0}), Builder);
}

TEST(MoveTiming, BoatCarriesTheCharacterCellByCell) {
  Rig rig({"fo..f", "...f."}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const double land = 10.4;
  const auto players = rig.sink.Of(StageKind::Player);
  ASSERT_EQ(players.size(), 2u);
  // The character is sent to a place outside the grid because the boat stages show it aboard
  // during the ride.
  EXPECT_EQ(players[1].player.toPos, (HexPos{-30, -30}));
  EXPECT_NEAR(players[1].t, land, kEps);
  // Two water cells are crossed, 0.25 each. A cell is left at the start of its step and the next
  // one entered 0.125 later, so the second step runs from 10.65 with its arrival at 10.775.
  for (int k = 0; k < 2; ++k) {
    const HexPos from = rig.P(1 + k, 0), to = rig.P(2 + k, 0);
    const auto leaving = rig.sink.At(StageKind::Rotate, from);
    ASSERT_FALSE(leaving.empty());
    // The cell in the middle is first entered and then left, so leaving is the last Rotate stage
    // there and arriving the first.
    EXPECT_EQ(leaving.back().b, SouthEast);
    // Boats use 2 for leaving and 3 for arriving, where the spinner uses 0 and 1.
    EXPECT_EQ(leaving.back().c, 2);
    EXPECT_NEAR(leaving.back().t, land + 0.25 * k, kEps);
    const auto water = rig.sink.At(StageKind::Tile, from);
    ASSERT_FALSE(water.empty());
    EXPECT_EQ(water.back().a, Empty);
    EXPECT_NEAR(water.back().t, land + 0.25 * k + 0.125, kEps);
    const auto arriving = rig.sink.At(StageKind::Rotate, to);
    ASSERT_FALSE(arriving.empty());
    // The boat travels SouthEast, so it enters the next cell from the NorthWest side.
    EXPECT_EQ(arriving.front().b, NorthWest);
    EXPECT_EQ(arriving.front().c, 3);
    EXPECT_NEAR(arriving.front().t, land + 0.25 * k + 0.125, kEps);
  }
  const auto moored = rig.sink.At(StageKind::Tile, rig.P(3, 0));
  ASSERT_EQ(moored.size(), 1u);
  EXPECT_EQ(moored[0].a, Boat);
  // The added 256 marks the rider aboard, and the rest is the way the rider faces.
  EXPECT_EQ(moored[0].b, 256 + SouthEast);
  EXPECT_NEAR(moored[0].t, land + 0.5, kEps);
  // The last step starts at 10.65 and the move ends 0.375 later, at 11.025.
  EXPECT_NEAR(rig.Last().endTime, land + 0.25 + 0.375, kEps);

  // Turning aboard shows the boat with its rider; stepping off leaves it empty.
  rig.sink.calls.clear();
  ASSERT_TRUE(rig.puzzle.Move(South));
  const auto aboard = rig.sink.At(StageKind::Tile, rig.P(3, 0));
  // One stage for the single turn from SouthEast to South, and one for the empty boat when the hop
  // starts 0.03 later.
  ASSERT_EQ(aboard.size(), 2u);
  EXPECT_EQ(aboard[0].a, Boat);
  EXPECT_EQ(aboard[0].b, 256 + South);
  EXPECT_EQ(aboard[1].a, Boat);
  EXPECT_EQ(aboard[1].b, 0);
  EXPECT_NEAR(aboard[1].t, aboard[0].t + 0.03, kEps);
  const auto parked = rig.sink.Of(StageKind::Player).front();
  // During the turn the character's own stage is again kept outside the grid, since the boat stage
  // already shows the rider.
  EXPECT_EQ(parked.player.toPos, (HexPos{-20, -20}));
}

TEST(MoveTiming, LiftCarriesTheCharacterUp) {
  Rig rig({"fl"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const auto lift = rig.sink.At(StageKind::Tile, rig.P(1, 0));
  ASSERT_EQ(lift.size(), 1u);
  EXPECT_EQ(lift[0].a, LiftUp);
  // The lift moves with its rider, so its tile stage starts at the landing.
  EXPECT_EQ(lift[0].b, 1);
  EXPECT_NEAR(lift[0].t, 10.4, kEps);
  const StageCall ride = rig.sink.Of(StageKind::Player).back();
  // The second player stage stays on the same cell and changes just the height, from floor level
  // to raised level.
  EXPECT_EQ(ride.player.fromHeight, 0);
  EXPECT_EQ(ride.player.toHeight, 1);
  EXPECT_EQ(ride.player.fromPos, ride.player.toPos);
  // The ride adds 0.4 to the landing at 10.4, without the extra 0.001 of a plain hop.
  EXPECT_NEAR(rig.Last().endTime, 10.8, kEps);
}
