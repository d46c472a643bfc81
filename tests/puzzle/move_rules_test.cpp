// Move outcomes for every tile reaction: cells, position, score, win and loss after a few moves.
#include <gtest/gtest.h>

#include <cctype>

#include "move_rule_cases.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "recording_sink.h"

namespace {

class MoveRules : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveRules, Outcome) {
  const MoveCase& c = GetParam();
  Puzzle puzzle;
  LoadMoveCase(puzzle, c);

  ASSERT_EQ(c.moves.size(), c.accepted.size());
  for (size_t i = 0; i < c.moves.size(); ++i) {
    EXPECT_EQ(puzzle.Move(c.moves[i]), c.accepted[i]) << "move " << i;
    const std::vector<int> counts = CountTiles(puzzle);
    for (int t = 0; t < kTileTypeCount; ++t) ASSERT_EQ(puzzle.CountOf(t), counts[t]) << "type " << t;
  }
  EXPECT_EQ(puzzle.playerPos, At(c, c.endPos));
  EXPECT_EQ(puzzle.score, c.score);
  EXPECT_EQ(puzzle.won, c.won);
  EXPECT_EQ(puzzle.dead, c.dead);
  for (const auto& [p, tile] : c.expectTiles) {
    EXPECT_EQ(puzzle.GetTile(At(c, p)), tile) << "cell " << p.x << "," << p.y;
  }
  for (const auto& [p, item] : c.expectItems) {
    EXPECT_EQ(puzzle.GetItem(At(c, p)), item) << "item " << p.x << "," << p.y;
  }
  if (c.endAntiIce >= 0) {
    EXPECT_EQ(puzzle.antiIceCount, c.endAntiIce);
  }
  if (c.endJumps >= 0) {
    EXPECT_EQ(puzzle.jumpCount, c.endJumps);
  }
  int accepted = 0;
  for (bool a : c.accepted) accepted += a ? 1 : 0;
  EXPECT_EQ(puzzle.undoCount, std::min(accepted, kUndoDepth));
}

std::string CaseName(const ::testing::TestParamInfo<MoveCase>& info) {
  std::string name;
  for (const char* s = info.param.name; *s; ++s) name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MoveRules, ::testing::ValuesIn(kMoveRuleCases), CaseName);

}  // namespace

// A puzzle on the world map accepts no move; the game answers IsWorldMap from its map flag.
class MapPuzzle : public Puzzle {
 public:
  bool IsWorldMap() const override { return true; }
};

TEST(MoveRulesMap, WorldMapRefusesMoves) {
  MapPuzzle puzzle;
  LoadPicture(puzzle, {"ff"}, HexPos{5, 5}, HexPos{5, 5});
  puzzle.jumpCount = 1;
  EXPECT_FALSE(puzzle.Move(SouthEast));
  EXPECT_FALSE(puzzle.Move(None));
  EXPECT_EQ(puzzle.playerPos, (HexPos{5, 5}));
  EXPECT_EQ(puzzle.undoCount, 0);
}

TEST(MoveRulesBoat, BurstsAtTheEdgeOfTheDrawnWindow) {
  RecordingSink sink;
  sink.playerList.push_back({-1.0, SouthEast});
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  LoadPicture(puzzle, {"fo..................."}, HexPos{9, 3}, HexPos{9, 3});
  // With the scroll at 0 the drawn window accepts columns 1 to 13 for boats.
  puzzle.drawnWindow = LevelView{0, 0};
  EXPECT_TRUE(puzzle.Move(SouthEast));
  EXPECT_TRUE(puzzle.dead);
  EXPECT_EQ(puzzle.playerPos, (HexPos{13, 3}));
  EXPECT_EQ(puzzle.GetTile(HexPos{13, 3}), Boat);
  EXPECT_EQ(puzzle.GetTile(HexPos{10, 3}), Empty);
  EXPECT_EQ(puzzle.CountOf(Boat), 1);
  // Three cells afloat from the landing at 0.4, then the burst, a 0.4 s drop and the splash.
  const double burst = 0.4 + 3 * 0.25;
  const auto tiles = sink.At(StageKind::Tile, HexPos{13, 3});
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles.back().b, 512);
  EXPECT_NEAR(tiles.back().t, burst, 1e-9);
  const auto players = sink.Of(StageKind::Player);
  ASSERT_EQ(players.size(), 4u);
  EXPECT_DOUBLE_EQ(players[2].player.duration, 0.4);
  EXPECT_NEAR(players[2].t, burst, 1e-9);
  const auto splash = sink.At(StageKind::Explosion, HexPos{13, 3});
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_NEAR(splash[0].t, burst + 0.4, 1e-9);
}

TEST(MoveRulesDirections, DirectionsOutsideTheSixAreRefusedWithoutTurning) {
  // Such a direction could never be faced, so turning towards it would not end.
  for (HexDir dir : {6, 7, -2, 100}) {
    Puzzle puzzle;
    LoadPicture(puzzle, {"fff", "fff", "fff"}, HexPos{6, 6}, HexPos{5, 5});
    puzzle.jumpCount = 1;
    puzzle.timeNow = 4.0;
    EXPECT_FALSE(puzzle.Move(dir)) << dir;
    EXPECT_EQ(puzzle.playerPos, (HexPos{6, 6}));
    EXPECT_EQ(puzzle.jumpCount, 1);
    EXPECT_DOUBLE_EQ(puzzle.timeNow, 4.0);
    EXPECT_EQ(puzzle.undoCount, 0);
  }
}
