// Taking moves back: the three records, restored cells and values, and the backwards playback.
#include <gtest/gtest.h>

#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "recording_sink.h"

namespace {

constexpr double kEps = 1e-9;

struct UndoRig {
  RecordingSink sink;
  Puzzle puzzle;
  UndoRig(const std::vector<std::string>& rows, HexPos player) {
    puzzle.SetStageSink(&sink);
    LoadPicture(puzzle, rows, HexPos{5 + player.x, 5 + player.y}, HexPos{5, 5});
    sink.playerList.push_back({-1.0, SouthEast});
  }
  HexPos P(int x, int y) const { return HexPos{5 + x, 5 + y}; }
};

void ExpectCountsMatch(const Puzzle& puzzle) {
  const std::vector<int> counts = CountTiles(puzzle);
  for (int t = 0; t < kTileTypeCount; ++t) EXPECT_EQ(puzzle.CountOf(t), counts[t]) << "type " << t;
}

}  // namespace

TEST(Undo, FourMovesThenFourUndosReachBackThreeMoves) {
  UndoRig rig({"ggggf"}, HexPos{0, 0});
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  ASSERT_TRUE(rig.puzzle.won);
  EXPECT_EQ(rig.puzzle.undoCount, 3);
  // The oldest record kept is the second move's.
  EXPECT_EQ(rig.puzzle.undoRecords[0].position, rig.P(1, 0));

  for (int i = 0; i < 4; ++i) rig.puzzle.Undo();
  rig.puzzle.FinishRewind();
  EXPECT_EQ(rig.puzzle.undoCount, 0);
  EXPECT_FALSE(rig.puzzle.won);
  EXPECT_EQ(rig.puzzle.playerPos, rig.P(1, 0));
  EXPECT_EQ(rig.puzzle.score, 1);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(0, 0)), Empty);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(rig.puzzle.GetTile(rig.P(x, 0)), Green) << x;
  ExpectCountsMatch(rig.puzzle);
  // The fourth undo found nothing to do: three rewinds, one per undo, the last by FinishRewind.
  EXPECT_EQ(rig.sink.Of(StageKind::Rewind).size(), 3u);
}

// With unlimited undo every move of the attempt comes back, the first included; lowering the
// depth again keeps only the newest three.
TEST(Undo, UnlimitedDepthTakesBackEveryMoveAndLoweringItKeepsTheNewest) {
  // Floor back and forth: 20 moves that change nothing but the position and the score.
  UndoRig rig({"ffffff"}, HexPos{0, 0});
  rig.puzzle.SetUndoDepth(kUnlimitedUndo);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(rig.puzzle.Move(i % 10 < 5 ? SouthEast : NorthWest)) << i;
  EXPECT_EQ(rig.puzzle.undoCount, 20);
  EXPECT_EQ(rig.puzzle.score, 20);
  for (int i = 0; i < 19; ++i) rig.puzzle.Undo();
  rig.puzzle.FinishRewind();
  EXPECT_EQ(rig.puzzle.undoCount, 1);
  EXPECT_EQ(rig.puzzle.playerPos, rig.P(1, 0));
  EXPECT_EQ(rig.puzzle.score, 1);
  rig.puzzle.Undo();
  rig.puzzle.FinishRewind();
  EXPECT_EQ(rig.puzzle.undoCount, 0);
  EXPECT_EQ(rig.puzzle.playerPos, rig.P(0, 0));
  EXPECT_EQ(rig.puzzle.score, 0);

  for (int i = 0; i < 8; ++i) ASSERT_TRUE(rig.puzzle.Move(i < 5 ? SouthEast : NorthWest));
  rig.puzzle.SetUndoDepth(kUndoDepth);
  EXPECT_EQ(rig.puzzle.undoCount, 3);
  // The oldest kept record is the sixth move's: it started from x = 5.
  EXPECT_EQ(rig.puzzle.undoRecords[0].position, rig.P(5, 0));
  ASSERT_TRUE(rig.puzzle.Move(NorthWest));
  EXPECT_EQ(rig.puzzle.undoCount, 3);
  EXPECT_EQ(rig.puzzle.undoRecords[0].position, rig.P(4, 0));
}

TEST(Undo, ACellChangedTwiceKeepsItsFirstState) {
  // Leaving the blue tile turns it green; the spinner then turns floor onto it.
  UndoRig rig({".Fb", "bsh", "fc."}, HexPos{0, 1});
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(0, 1)), Floor);
  EXPECT_EQ(rig.puzzle.score, 11);
  const UndoRecord& r = rig.puzzle.undoRecords[0];
  int entries = 0;
  for (const UndoEntry& e : r.entries) {
    if (e.x == rig.P(0, 1).x && e.y == rig.P(0, 1).y) {
      ++entries;
      EXPECT_EQ(e.tile, Blue);
    }
  }
  EXPECT_EQ(entries, 1);
  rig.puzzle.Undo();
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(0, 1)), Blue);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(1, 2)), Builder);
  EXPECT_EQ(rig.puzzle.score, 0);
  ExpectCountsMatch(rig.puzzle);
}

TEST(Undo, PickupsAndJumpsComeBack) {
  UndoRig rig({"ff"}, HexPos{0, 0});
  rig.puzzle.items[CellIndex(rig.P(1, 0))] = JumpPickup;
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  ASSERT_TRUE(rig.puzzle.Move(None));
  EXPECT_EQ(rig.puzzle.jumpCount, 0);
  rig.puzzle.Undo();
  EXPECT_EQ(rig.puzzle.jumpCount, 1);
  rig.puzzle.Undo();
  EXPECT_EQ(rig.puzzle.jumpCount, 0);
  EXPECT_EQ(rig.puzzle.GetItem(rig.P(1, 0)), JumpPickup);
  EXPECT_EQ(rig.puzzle.playerPos, rig.P(0, 0));
}

TEST(Undo, ALostMoveCanBeTakenBack) {
  UndoRig rig({"ft.."}, HexPos{0, 0});
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  ASSERT_TRUE(rig.puzzle.dead);
  EXPECT_FALSE(rig.puzzle.Move(NorthWest));
  rig.puzzle.Undo();
  EXPECT_FALSE(rig.puzzle.dead);
  EXPECT_EQ(rig.puzzle.playerPos, rig.P(0, 0));
  EXPECT_EQ(rig.puzzle.score, 0);
  EXPECT_TRUE(rig.puzzle.Move(SouthEast));
}

TEST(Undo, RecordGrowsPastSixtyFourCells) {
  std::vector<std::string> rows = {"gf"};
  for (int i = 0; i < 6; ++i) rows.push_back("GGGGGGGGGGGG");
  UndoRig rig(rows, HexPos{0, 0});
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  EXPECT_EQ(rig.puzzle.CountOf(GreenWall), 0);
  EXPECT_EQ(rig.puzzle.CountOf(Green), 72);
  EXPECT_EQ(rig.puzzle.undoRecords[0].EntryCount(), 73);
  rig.puzzle.Undo();
  EXPECT_EQ(rig.puzzle.CountOf(GreenWall), 72);
  EXPECT_EQ(rig.puzzle.CountOf(Green), 1);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(0, 0)), Green);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(11, 6)), GreenWall);
  ExpectCountsMatch(rig.puzzle);
}

TEST(Undo, PlaybackRunsBackFromNowOrFromTheMoveEnd) {
  struct ClockCase {
    double clockAtUndo;
    double expectClock;
  };
  // The move starts at 10 and ends at 10.401.
  const ClockCase cases[] = {{10.2, 10.2}, {50.0, 10.401}};
  for (const ClockCase& c : cases) {
    UndoRig rig({"ff"}, HexPos{0, 0});
    rig.puzzle.timeNow = 10.0;
    ASSERT_TRUE(rig.puzzle.Move(SouthEast));
    rig.puzzle.timeNow = c.clockAtUndo;
    rig.puzzle.Undo();
    EXPECT_NEAR(rig.puzzle.timeNow, c.expectClock, kEps);
    EXPECT_NEAR(rig.puzzle.rewindTarget, 10.0, kEps);
    // The level is restored at once; the timeline is cut back only when the playback ends.
    EXPECT_EQ(rig.puzzle.playerPos, rig.P(0, 0));
    EXPECT_TRUE(rig.sink.Of(StageKind::Rewind).empty());
    rig.puzzle.FinishRewind();
    const auto rewinds = rig.sink.Of(StageKind::Rewind);
    ASSERT_EQ(rewinds.size(), 1u);
    EXPECT_NEAR(rewinds[0].t, 10.0, kEps);
    EXPECT_NEAR(rig.puzzle.timeNow, 10.0, kEps);
    EXPECT_DOUBLE_EQ(rig.puzzle.rewindTarget, -1.0);
    // A second FinishRewind has nothing left to do.
    rig.puzzle.FinishRewind();
    EXPECT_EQ(rig.sink.Of(StageKind::Rewind).size(), 1u);
  }
}

TEST(Undo, ASecondUndoOrAMoveCompletesThePendingPlayback) {
  UndoRig rig({"ffff"}, HexPos{0, 0});
  rig.puzzle.timeNow = 1.0;
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  rig.puzzle.timeNow = 5.0;
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  rig.puzzle.timeNow = 9.0;
  rig.puzzle.Undo();
  EXPECT_NEAR(rig.puzzle.rewindTarget, 5.0, kEps);
  rig.puzzle.Undo();
  auto rewinds = rig.sink.Of(StageKind::Rewind);
  ASSERT_EQ(rewinds.size(), 1u);
  EXPECT_NEAR(rewinds[0].t, 5.0, kEps);
  EXPECT_NEAR(rig.puzzle.rewindTarget, 1.0, kEps);
  // The first playback completed at 5, later than the first move's end, so the clock starts
  // its second playback from that end.
  EXPECT_NEAR(rig.puzzle.timeNow, 1.401, kEps);

  rig.sink.calls.clear();
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  rewinds = rig.sink.Of(StageKind::Rewind);
  ASSERT_EQ(rewinds.size(), 1u);
  EXPECT_NEAR(rewinds[0].t, 1.0, kEps);
  EXPECT_NEAR(rig.puzzle.undoRecords[0].startTime, 1.0, kEps);
  EXPECT_EQ(rig.puzzle.playerPos, rig.P(1, 0));
}

TEST(Undo, NothingToUndoDoesNothing) {
  UndoRig rig({"ff"}, HexPos{0, 0});
  rig.puzzle.timeNow = 3.0;
  rig.puzzle.Undo();
  EXPECT_TRUE(rig.sink.calls.empty());
  EXPECT_DOUBLE_EQ(rig.puzzle.timeNow, 3.0);
  EXPECT_DOUBLE_EQ(rig.puzzle.rewindTarget, -1.0);
}
