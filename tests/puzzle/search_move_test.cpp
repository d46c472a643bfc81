// The search's move against the game's: the same next position and score, and the same position when taken back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "move_rule_cases.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "support/search_move_walk.h"

namespace {

struct Position {
  const char* name;
  std::vector<std::string> rows;
  HexPos player;
  std::vector<std::pair<HexPos, int>> items;
  int antiIce;
  int jumps;
};

// Busier levels than the rules' table, where the reactions meet: lasers with ice and chains of
// lasers, a boat floating out of the drawn window, walls and raised tiles side by side. Positions
// are picture coordinates, the picture placed at (4, 4).
// clang-format off
const Position kPositions[] = {
    {"breaking tiles", {"gbBGhg", "fgtgfb", "gibgFG", "hgfgBg"}, {1, 1}, {{{2, 0}, JumpPickup}, {{4, 2}, AntiIce}}, 0, 1},
    {"spinners, builders, inverters", {"fsgcg", "gnGgs", "bfgfh", "ctgng"}, {1, 2}, {{{3, 1}, JumpPickup}}, 0, 2},
    {"lasers and ice", {"g*.gif", "f.*bg.", "igf.*g", "*ghig*"}, {1, 2}, {{{0, 1}, AntiIce}}, 1, 1},
    {"boats and lifts", {"fo...fgl", "lLg.gFoL", "g..o..gf"}, {0, 0}, {{{5, 0}, JumpPickup}}, 0, 1},
    {"a boat out of the window", {"go.............................f"}, {0, 0}, {}, 0, 0},
    {"trampolines and walls", {"ftgtfG", "gFtigt", "tgBtgf"}, {0, 0}, {{{2, 1}, AntiIce}}, 0, 1},
    {"ice slides", {"fiiiF", "gi.ig", "ihiig"}, {0, 0}, {{{1, 2}, AntiIce}}, 0, 0},
    {"raised tiles by the walls", {"FGbBL", "lBFGg", "gFBtF"}, {0, 0}, {{{2, 1}, JumpPickup}}, 0, 1},
};
// clang-format on

constexpr HexPos kOrigin{4, 4};

void LoadPosition(Puzzle& puzzle, const Position& position) {
  LoadPicture(puzzle, position.rows, HexPos{kOrigin.x + position.player.x, kOrigin.y + position.player.y}, kOrigin);
  for (const auto& [p, item] : position.items) puzzle.items[CellIndex(HexPos{kOrigin.x + p.x, kOrigin.y + p.y})] = item;
  puzzle.antiIceCount = position.antiIce;
  puzzle.jumpCount = position.jumps;
  puzzle.drawnWindow = ComputeLevelView(puzzle, false);
}

TEST(SearchMove, GivesTheGameMovesOutcomeAndTakesItBack) {
  WalkTally tally;
  uint32_t seed = 12345;
  for (const MoveCase& c : kMoveRuleCases) {
    Puzzle start;
    LoadMoveCase(start, c);
    WalkSideBySide(start, 20, seed++, c.name, tally);
  }
  for (const Position& position : kPositions) {
    Puzzle start;
    LoadPosition(start, position);
    WalkSideBySide(start, 150, seed++, position.name, tally);
  }
  // The walks left every tile that reacts to being left, landed on every tile that reacts to a
  // landing, and met every kind of ending.
  for (int tile : {Green, GreenWall, Blue, BlueWall, ToughBlue})
    EXPECT_TRUE(tally.leftFrom >> tile & 1) << "left " << tile;
  for (int tile : {Floor, Green, GreenWall, Blue, BlueWall, Trampoline, Spinner, Laser, Ice, Builder, Inverter, Boat,
                   LiftDown, LiftUp, RaisedFloor, ToughBlue})
    EXPECT_TRUE(tally.landedOn >> tile & 1) << "landed on " << tile;
  EXPECT_GT(tally.made, 1000);
  EXPECT_GT(tally.refused, 100);
  EXPECT_GT(tally.lost, 50);
  EXPECT_GT(tally.won, 10);
}

}  // namespace
