// The level model: reading cells outside the grid, cell changes, counters, names and set-up.
#include <gtest/gtest.h>

#include <cstring>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "recording_sink.h"

// The whole grid is tallied before the loop and compared after it, so a change that lands in some
// other cell also fails: if the index of {30, 0} wrapped onto a real cell, one RaisedFloor would
// appear there.
TEST(PuzzleModel, OutsideTheGridReadsAsWaterAndIgnoresChanges) {
  Puzzle puzzle;
  LoadPicture(puzzle, {"fff"}, HexPos{0, 0});
  const std::vector<int> before = CountTiles(puzzle);
  const HexPos outside[] = {{-1, 5}, {5, 30}, {30, 30}, {30, 0}, {0, -1}};
  for (HexPos p : outside) {
    EXPECT_EQ(puzzle.GetTile(p), Empty);
    EXPECT_EQ(puzzle.GetItem(p), NoItem);
    EXPECT_FALSE(puzzle.IsRaised(p));
    puzzle.SetTile(p, RaisedFloor, true, true);
    puzzle.SetItem(p, AntiIce, true, true);
  }
  EXPECT_EQ(CountTiles(puzzle), before);
  EXPECT_EQ(puzzle.CountOf(Floor), 3);
  EXPECT_EQ(puzzle.CountOf(RaisedFloor), 0);
}

// All types pass through the same cell in turn, so a type wrongly reported as raised fails just as
// one wrongly reported as flat does.
TEST(PuzzleModel, IsRaisedExactlyForTheFourRaisedTypes) {
  Puzzle puzzle;
  for (int type = 0; type < kTileTypeCount; ++type) {
    puzzle.SetTile(HexPos{3, 3}, type, false, false);
    const bool raised = type == GreenWall || type == RaisedFloor || type == BlueWall || type == LiftUp;
    EXPECT_EQ(puzzle.IsRaised(HexPos{3, 3}), raised) << "type " << type;
  }
}

TEST(PuzzleModel, SetTileKeepsCountsAndSchedulesItsStage) {
  RecordingSink sink;
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  // The sink is attached before the level loads, so the single Tile call expected below also shows
  // that loading schedules no tile stage.
  LoadPicture(puzzle, {"fg"}, HexPos{0, 0});
  puzzle.timeNow = 2.5;
  puzzle.SetTile(HexPos{1, 0}, Blue, true, false);
  EXPECT_EQ(CountTiles(puzzle)[Blue], 1);
  EXPECT_EQ(puzzle.CountOf(Blue), 1);
  EXPECT_EQ(puzzle.CountOf(Green), 0);
  ASSERT_EQ(sink.Of(StageKind::Tile).size(), 1u);
  EXPECT_EQ(sink.calls[0].a, Blue);
  EXPECT_EQ(sink.calls[0].b, 0);
  EXPECT_DOUBLE_EQ(sink.calls[0].t, 2.5);

  // The same type again: nothing at all, even with animate set.
  puzzle.SetTile(HexPos{1, 0}, Blue, true, true);
  EXPECT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(puzzle.CountOf(Blue), 1);

  // An item on water casts no shadow.
  puzzle.SetItem(HexPos{4, 4}, JumpPickup, true, false);
  puzzle.SetItem(HexPos{0, 0}, AntiIce, true, false);
  const auto items = sink.Of(StageKind::Item);
  ASSERT_EQ(items.size(), 2u);
  // Cell (4, 4) lies outside the one-row picture and is still Empty, so its no-shadow argument is
  // 1; (0, 0) is Floor and gets 0.
  EXPECT_EQ(items[0].b, 1);
  EXPECT_EQ(items[1].b, 0);
  EXPECT_EQ(puzzle.GetItem(HexPos{4, 4}), JumpPickup);
}

TEST(PuzzleModel, StepWithoutDirectionStaysInPlace) {
  for (int d : {-1, 6, 99}) {
    EXPECT_EQ(Step(HexPos{4, 7}, d), (HexPos{4, 7})) << d;
  }
}

TEST(PuzzleModel, LevelNamesKeepNullDistinctFromEmpty) {
  RecordingSink sink;
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  const HexPos cell{2, 3};
  EXPECT_EQ(puzzle.LevelName(cell), nullptr);

  // The literal goes in with the ownership flag off, because the puzzle must not delete it.
  puzzle.SetLevelName(cell, "", false, true);
  ASSERT_NE(puzzle.LevelName(cell), nullptr);
  EXPECT_STREQ(puzzle.LevelName(cell), "");
  EXPECT_EQ(sink.At(StageKind::Marker, cell).size(), 1u);

  // Five characters and the terminator make 6 bytes. The puzzle takes the buffer over through the
  // true flag below, so the test must not delete it.
  char* owned = new char[6];
  std::memcpy(owned, "a\\b.l", 6);
  puzzle.SetLevelName(cell, owned, true, false);
  EXPECT_STREQ(puzzle.LevelName(cell), "a\\b.l");
  EXPECT_EQ(sink.At(StageKind::Marker, cell).size(), 1u);  // no refresh asked

  // Clearing the name brings back the plain item.
  puzzle.items[CellIndex(cell)] = AntiIce;
  // The item was written straight into the array, which the sink does not see, so the one Item
  // call expected below comes from clearing the name.
  puzzle.SetLevelName(cell, nullptr, false, true);
  EXPECT_EQ(puzzle.LevelName(cell), nullptr);
  const auto items = sink.At(StageKind::Item, cell);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].a, AntiIce);
  EXPECT_EQ(items[0].b, 1);

  // Outside the grid an owned name is released and nothing changes.
  char* lost = new char[2]{'x', 0};
  puzzle.SetLevelName(HexPos{30, 1}, lost, true, true);
  EXPECT_EQ(puzzle.LevelName(HexPos{30, 1}), nullptr);
}

TEST(PuzzleModel, SetUpLevelResetsTheAttempt) {
  Puzzle puzzle;
  LoadPicture(puzzle, {"fgG"}, HexPos{0, 0});
  puzzle.score = 7;
  puzzle.undoCount = 2;
  puzzle.dead = true;
  puzzle.won = true;
  puzzle.antiIceCount = 3;
  puzzle.jumpCount = 4;
  puzzle.rewindTarget = 1.5;
  puzzle.tiles[CellIndex(HexPos{5, 5})] = Laser;  // a direct write, as the reader makes
  // The direct write bypassed the counters that SetTile keeps, so they lag behind the grid until
  // SetUpLevel counts it again: Laser goes from 0 to 1.
  puzzle.SetUpLevel();
  EXPECT_EQ(puzzle.score, 0);
  EXPECT_EQ(puzzle.undoCount, 0);
  EXPECT_FALSE(puzzle.dead);
  EXPECT_FALSE(puzzle.won);
  EXPECT_EQ(puzzle.antiIceCount, 0);
  EXPECT_EQ(puzzle.jumpCount, 0);
  EXPECT_DOUBLE_EQ(puzzle.rewindTarget, -1.0);
  const std::vector<int> counts = CountTiles(puzzle);
  for (int t = 0; t < kTileTypeCount; ++t) EXPECT_EQ(puzzle.CountOf(t), counts[t]) << t;
  EXPECT_EQ(puzzle.CountOf(Laser), 1);
}
