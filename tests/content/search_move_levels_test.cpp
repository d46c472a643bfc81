// The search's move against the game's on every shipped level, compared at every move of random walks.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/puzzle.h"
#include "support/search_move_walk.h"
#include "support/shipped_archive.h"

namespace {

TEST(SearchMoveOnShippedLevels, GivesTheGameMovesOutcomeAndTakesItBack) {
  WalkTally tally;
  const int levels = ForEachShippedLevel([&](const std::string& name, const Puzzle& start, int i) {
    const int madeBefore = tally.made;
    WalkSideBySide(start, 100, 777u + i, name, tally);
    EXPECT_GT(tally.made, madeBefore + 100) << name;
  });
  EXPECT_GT(levels, 0) << "build the game_data target first";
  // Between them the walks leave and land on every tile that reacts, but for the blue wall: one
  // level has one, out of the walks' reach (the rules' pictures in test_puzzle have it).
  for (int tile : {Green, GreenWall, Blue, ToughBlue}) EXPECT_TRUE(tally.leftFrom >> tile & 1) << "left " << tile;
  for (int tile : {Floor, Green, GreenWall, Blue, Trampoline, Spinner, Laser, Ice, Builder, Inverter, Boat, LiftDown,
                   LiftUp, RaisedFloor, ToughBlue})
    EXPECT_TRUE(tally.landedOn >> tile & 1) << "landed on " << tile;
  EXPECT_GT(tally.lost, 1000);
  EXPECT_GT(tally.won, 0);
}

}  // namespace
