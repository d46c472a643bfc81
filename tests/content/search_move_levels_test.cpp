// The search's move against the game's on every shipped level, compared at every move of random walks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/level_archive.h"
#include "support/search_move_walk.h"
#include "support/shipped_archive.h"

namespace {

TEST(SearchMoveOnShippedLevels, GivesTheGameMovesOutcomeAndTakesItBack) {
  LevelArchive archive;
  ASSERT_TRUE(LoadShippedArchive(archive)) << "build the game_data target first";
  WalkTally tally;
  int levels = 0;
  for (int i = 0; i < archive.count; ++i) {
    const std::string name = LevelArchive::EntryName(archive.index[i]);
    if (name == worldMapName) continue;
    ++levels;
    auto start = std::make_unique<Puzzle>();
    const unsigned char* entry = archive.Find(name.c_str());
    ASSERT_NE(entry, nullptr) << name;
    ReadLevelFromMemory(*start, EntryData(entry), EntrySize(entry));
    const int madeBefore = tally.made;
    WalkSideBySide(*start, 100, 777u + i, name, tally);
    EXPECT_GT(tally.made, madeBefore + 100) << name;
  }
  EXPECT_GT(levels, 0);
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
