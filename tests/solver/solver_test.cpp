// The optimal solver and the level statistics on small hand-made levels whose answers are worked out by hand.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_fixture.h"
#include "solver/advice.h"
#include "solver/level_stats.h"
#include "solver/level_survey.h"
#include "solver/solver.h"

namespace {

struct Cell {
  int x, y, tile, item;
};

std::unique_ptr<Puzzle> MakeLevel(std::initializer_list<Cell> cells, HexPos player) {
  auto p = std::make_unique<Puzzle>();
  p->ClearLevel();
  for (const Cell& c : cells) {
    p->tiles[CellIndex(HexPos{c.x, c.y})] = c.tile;
    p->items[CellIndex(HexPos{c.x, c.y})] = c.item;
  }
  p->playerPos = player;
  p->SetUpLevel();
  return p;
}

// Floor, two greens and floor in a row going SouthEast: three steps SouthEast break both.
std::unique_ptr<Puzzle> LineLevel() {
  return MakeLevel({{5, 5, Floor, 0}, {6, 5, Green, 0}, {7, 5, Green, 0}, {8, 5, Floor, 0}}, HexPos{5, 5});
}

// Floor, blue, floor: leaving the blue costs 10 and leaves a green, which takes two more
// moves to break, so the best is 4 moves + 10 = 14.
std::unique_ptr<Puzzle> BlueLevel() {
  return MakeLevel({{5, 5, Floor, 0}, {6, 5, Blue, 0}, {7, 5, Floor, 0}}, HexPos{5, 5});
}

// The green lies beyond a water cell: only the trampoline's bounce reaches it; then one step
// off it wins. Two moves.
std::unique_ptr<Puzzle> TrampolineLevel() {
  return MakeLevel({{5, 5, Floor, 0}, {6, 5, Trampoline, 0}, {8, 5, Green, 0}, {9, 5, Floor, 0}}, HexPos{5, 5});
}

// One step onto the laser shoots the green across the water: one move, no penalty.
std::unique_ptr<Puzzle> LaserLevel() {
  return MakeLevel({{5, 5, Floor, 0}, {6, 5, Laser, 0}, {8, 5, Green, 0}}, HexPos{5, 5});
}

// Floor, green, green in a dead end: stepping on breaks the first green behind the character,
// so the second can never be left. Four states: start, on the first green, back on the floor
// with the first green gone, on the second green with the first gone.
std::unique_ptr<Puzzle> StuckLevel() {
  return MakeLevel({{5, 5, Floor, 0}, {6, 5, Green, 0}, {7, 5, Green, 0}}, HexPos{5, 5});
}

// A spinner moves a builder next to cells far from where anything starts, so the search has
// to widen its set of live cells.
std::unique_ptr<Puzzle> SpinnerBuilderLevel() {
  return MakeLevel({{9, 10, Floor, 0}, {10, 9, Builder, 0}, {10, 10, Spinner, 0}}, HexPos{9, 10});
}

// Replays moves on a copy; true when each is accepted, and reports the end.
bool Replay(const Puzzle& level, const std::string& moves, int& score, bool& won) {
  auto p = std::make_unique<Puzzle>(level);
  for (char c : moves) {
    if (!p->Move(c == kJumpMoveChar ? None : c - '0')) return false;
  }
  score = p->score;
  won = p->won && !p->dead;
  return true;
}

TEST(Solver, KnownOptima) {
  struct Case {
    const char* name;
    std::unique_ptr<Puzzle> (*make)();
    int optimum;
    int moveCount;
  };
  const Case cases[] = {
      {"line", LineLevel, 3, 3},
      {"blue", BlueLevel, 14, 4},
      {"trampoline", TrampolineLevel, 2, 2},
      {"laser", LaserLevel, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto level = c.make();
    const SolveResult r = SolveLevel(*level, SolverOptions());
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_EQ(r.optimum, c.optimum);
    EXPECT_EQ(static_cast<int>(r.moves.size()), c.moveCount);
    int score = 0;
    bool won = false;
    ASSERT_TRUE(Replay(*level, r.moves, score, won)) << r.moves;
    EXPECT_TRUE(won) << r.moves;
    EXPECT_EQ(score, r.optimum) << r.moves;
    EXPECT_EQ(level->score, 0);  // the level itself is not touched
  }
}

TEST(Solver, SolutionsReplayWhenTheLiveCellsGrow) {
  const auto level = SpinnerBuilderLevel();
  SolverOptions options;
  options.maxStates = 200000;
  const SolveResult r = SolveLevel(*level, options);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  int score = 0;
  bool won = false;
  ASSERT_TRUE(Replay(*level, r.moves, score, won)) << r.moves;
  EXPECT_TRUE(won);
  EXPECT_EQ(score, r.optimum);
  // Dijkstra's search settles every state cheaper than the optimum first; a cheaper win would
  // have been found, so no prefix of the solution already wins.
  for (size_t n = 0; n < r.moves.size(); ++n) {
    ASSERT_TRUE(Replay(*level, r.moves.substr(0, n), score, won));
    EXPECT_FALSE(won) << n;
  }
}

// Two spinners side by side turn each other across the field, carrying the floor along. Each
// cell they reach that the search did not keep meant a search started again: a level like this
// ran for minutes (here it met the memory bound before proving anything). Now the search starts
// again at most twice, so it expands few states twice.
TEST(Solver, SpinnersTurningEachOtherAreSearchedInFewGoes) {
  const auto level = MakeLevel({{5, 5, Floor, 0}, {6, 5, Spinner, 0}, {7, 5, Spinner, 0}}, HexPos{5, 5});
  SolverOptions options;
  options.maxBytes = size_t(128) << 20;
  const SolveResult r = SolveLevel(*level, options);
  EXPECT_EQ(r.status, SolveStatus::Unsolvable);  // no green to break
  EXPECT_GT(r.statesStored, 1000u);
  EXPECT_LT(r.statesExpanded, r.statesStored + r.statesStored / 10);
}

TEST(Solver, UnsolvableLevel) {
  const auto level = StuckLevel();
  const SolveResult r = SolveLevel(*level, SolverOptions());
  EXPECT_EQ(r.status, SolveStatus::Unsolvable);
  EXPECT_EQ(r.statesStored, 4u);
  EXPECT_TRUE(r.moves.empty());

  const LevelStats s = ComputeLevelStats(*level, SolverOptions());
  EXPECT_EQ(s.status, SolveStatus::Unsolvable);
  EXPECT_EQ(s.reachableStates, 4u);
  EXPECT_EQ(s.deadEndStates, 4u);
  EXPECT_EQ(s.wonStates, 0u);
  EXPECT_EQ(s.firstMoves, 1);
  EXPECT_EQ(s.winnableFirstMoves, 0);
  EXPECT_EQ(s.optimalFirstMoves, 0);
}

TEST(Solver, MaxStatesEndsTheSearchWithoutAnAnswer) {
  SolverOptions options;
  options.maxStates = 2;  // the line level has five states
  const SolveResult r = SolveLevel(*LineLevel(), options);
  EXPECT_EQ(r.status, SolveStatus::StateLimit);
  EXPECT_TRUE(r.moves.empty());
  EXPECT_EQ(ComputeLevelStats(*LineLevel(), options).status, SolveStatus::StateLimit);
  options.maxStates = 5;
  EXPECT_EQ(SolveLevel(*LineLevel(), options).status, SolveStatus::Solved);
}

TEST(Solver, StatsOfTheLineLevel) {
  // States: start; on the first green; back on the start floor with that green gone (a dead
  // end); on the second green; won on the far floor.
  const LevelStats s = ComputeLevelStats(*LineLevel(), SolverOptions());
  ASSERT_EQ(s.status, SolveStatus::Solved);
  EXPECT_EQ(s.optimum, 3);
  EXPECT_EQ(s.moves, "222");
  EXPECT_EQ(s.reachableStates, 5u);
  EXPECT_EQ(s.wonStates, 1u);
  EXPECT_EQ(s.lostStates, 0u);
  EXPECT_EQ(s.deadEndStates, 1u);
  EXPECT_EQ(s.firstMoves, 1);
  EXPECT_EQ(s.winnableFirstMoves, 1);
  EXPECT_EQ(s.optimalFirstMoves, 1);
  // Along "222": the start and the second green accept one move each (forced); the first green
  // also accepts the step back, which strands the character (a trap).
  EXPECT_EQ(s.forcedMoves, 2);
  EXPECT_EQ(s.trapMoves, 1);
}

TEST(Solver, StatsCountLostStatesAndFirstMoveChoices) {
  // From the floor at (5, 5): SouthEast onto a green that leads on to the far floor, or North
  // onto a trampoline that throws the character into the water two cells on (lost). The
  // trampoline is not a neighbour of the green.
  const auto level =
      MakeLevel({{5, 5, Floor, 0}, {6, 5, Green, 0}, {7, 5, Floor, 0}, {5, 4, Trampoline, 0}}, HexPos{5, 5});
  const LevelStats s = ComputeLevelStats(*level, SolverOptions());
  ASSERT_EQ(s.status, SolveStatus::Solved);
  EXPECT_EQ(s.optimum, 2);
  EXPECT_EQ(s.firstMoves, 2);
  EXPECT_EQ(s.winnableFirstMoves, 1);
  EXPECT_EQ(s.optimalFirstMoves, 1);
  // Breaking the only green wins whichever floor the character steps to, so there are two won
  // states; the start, the green, and the lost state after the bounce make five.
  EXPECT_EQ(s.wonStates, 2u);
  EXPECT_EQ(s.lostStates, 1u);
  EXPECT_EQ(s.reachableStates, 5u);
  EXPECT_EQ(s.deadEndStates, 1u);
  // The bounce into the water is the one trap; on the green both steps win, so no move is forced.
  EXPECT_EQ(s.forcedMoves, 0);
  EXPECT_EQ(s.trapMoves, 1);
}

// Every position reachable from the level's start, by a plain breadth-first walk over the
// rules that keeps each position's full key in a set (won and lost positions are counted and
// not walked on from).
uint64_t CountReachable(const Puzzle& level) {
  std::unordered_set<std::string> seen{Adviser::PositionKey(level)};
  std::deque<std::unique_ptr<Puzzle>> open;
  open.push_back(std::make_unique<Puzzle>(level));
  while (!open.empty()) {
    const std::unique_ptr<Puzzle> p = std::move(open.front());
    open.pop_front();
    if (p->won || p->dead) continue;
    for (int m = 0; m < 7; ++m) {
      auto next = std::make_unique<Puzzle>(*p);
      next->undoCount = 0;  // no records are needed, and none pile up
      if (!next->Move(m < 6 ? m : None)) continue;
      if (seen.insert(Adviser::PositionKey(*next)).second) open.push_back(std::move(next));
    }
  }
  return seen.size();
}

// Fields of greens, blues, trampolines and ice with thousands and tens of thousands of
// positions: the search's index grows several times while it runs, moving its states over a
// few per insertion. Each position is still stored once (as many as the plain walk finds), and
// a search paused after every batch, so that each growth is spread over many calls, finds the
// optimum the whole search finds.
TEST(Solver, GrowingIndexKeepsEveryStateOnce) {
  const std::vector<std::vector<std::string>> levels = {
      {"fgggg", "gtggg", "ggbgg"},           // 4,746 positions: one growth
      {"fgigg", "gtgbg", "tggig", "gggg."},  // 32,850: four
  };
  for (const auto& rows : levels) {
    SCOPED_TRACE(rows[0]);
    auto level = std::make_unique<Puzzle>();
    LoadPicture(*level, rows, HexPos{5, 5}, HexPos{5, 5});
    const LevelStats stats = ComputeLevelStats(*level, SolverOptions());
    ASSERT_NE(stats.status, SolveStatus::StateLimit);
    EXPECT_GT(stats.reachableStates, 3072u);  // past the index's first size
    EXPECT_EQ(stats.reachableStates, CountReachable(*level));

    const SolveResult whole = SolveLevel(*level, SolverOptions());
    SolverRun sliced(*level, SolverOptions());
    int calls = 0;
    while (!sliced.Run([&calls] { return ++calls % 2 == 1; })) ASSERT_LT(calls, 10000000);
    EXPECT_EQ(sliced.Result().status, whole.status);
    EXPECT_EQ(sliced.Result().optimum, whole.optimum);
    EXPECT_EQ(sliced.Result().statesStored, whole.statesStored);
  }
}

// A search's memory goes back to the system a piece per step when its caller's time is short,
// and a search given back before it finished has proven nothing.
TEST(Solver, MemoryGoesBackInPieces) {
  auto level = std::make_unique<Puzzle>();
  LoadPicture(*level, {"fgbgg", "gtggg", "tggbg"}, HexPos{5, 5}, HexPos{5, 5});
  SolverRun finished(*level, SolverOptions());
  ASSERT_TRUE(finished.Run([] { return true; }));
  ASSERT_GT(finished.Bytes(), size_t(4) << 20);
  const SolveResult result = finished.Result();
  int steps = 0;
  // One piece per call: keepGoing says yes once, then no.
  for (;;) {
    int asked = 0;
    if (finished.GiveBack([&asked] { return ++asked == 1; })) break;
    ASSERT_LT(++steps, 1000);
  }
  // The index, keys, distances and parents each take more than one piece.
  EXPECT_GE(steps, 4);
  EXPECT_EQ(finished.Bytes(), 0u);
  EXPECT_EQ(finished.Result().status, result.status);
  EXPECT_EQ(finished.Result().optimum, result.optimum);

  SolverRun stopped(*level, SolverOptions());
  int batches = 0;
  ASSERT_FALSE(stopped.Run([&batches] { return ++batches < 20; }));
  EXPECT_TRUE(stopped.GiveBack([] { return true; }));
  EXPECT_TRUE(stopped.Finished());
  EXPECT_EQ(stopped.Result().status, SolveStatus::StateLimit);
}

// Every position reachable from the start, each once (won and lost ones are not walked on from).
std::vector<std::unique_ptr<Puzzle>> ReachablePositions(const Puzzle& level) {
  std::unordered_set<std::string> seen{Adviser::PositionKey(level)};
  std::vector<std::unique_ptr<Puzzle>> all;
  all.push_back(std::make_unique<Puzzle>(level));
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->won || all[i]->dead) continue;
    for (int m = 0; m < 7; ++m) {
      auto next = std::make_unique<Puzzle>(*all[i]);
      next->undoCount = 0;
      next->score = 0;
      if (!next->Move(m < 6 ? m : None)) continue;
      if (seen.insert(Adviser::PositionKey(*next)).second) all.push_back(std::move(next));
    }
  }
  return all;
}

// The survey answers every position reachable from the start as a solve from that position
// does: won, lost (no solution), or winnable with the solve's optimum still to pay, and a next
// move after which that much less the move's cost remains. Run in pieces (keepGoing says no at
// every other call), so every phase is paused and resumed many times.
TEST(Solver, SurveyAgreesWithASolveFromEveryPosition) {
  const std::vector<std::vector<std::string>> levels = {
      {"fgbg", "gtgg", "ggg."},  // 559 positions
      {"fgig*", "ggbgg"},        // 206: ice and a laser
      {"fgc.", "gg.g"},          // 2,508: a builder
  };
  // Thousands of small searches: small pages, which cost less to set up.
  SolverOptions options;
  options.hugePages = false;
  int winnable = 0, lost = 0, won = 0;
  for (const auto& rows : levels) {
    SCOPED_TRACE(rows[0]);
    auto level = std::make_unique<Puzzle>();
    LoadPicture(*level, rows, HexPos{5, 5}, HexPos{5, 5});
    LevelSurvey survey(*level, options);
    int calls = 0;
    while (!survey.Run([&calls] { return ++calls % 2 == 1; })) ASSERT_LT(calls, 10000000);
    ASSERT_TRUE(survey.Complete());
    const auto positions = ReachablePositions(*level);
    EXPECT_GT(positions.size(), 20u);
    for (const auto& p : positions) {
      char next = 0;
      int rest = -1;
      const SurveyAnswer answer = survey.Look(*p, next, rest);
      const SolveResult solve = SolveLevel(*p, options);
      if (p->won && !p->dead) {
        EXPECT_EQ(answer, SurveyAnswer::Won);
        ++won;
      } else if (solve.status == SolveStatus::Unsolvable) {
        EXPECT_EQ(answer, SurveyAnswer::Lost);
        ++lost;
      } else {
        ASSERT_EQ(solve.status, SolveStatus::Solved);
        ASSERT_EQ(answer, SurveyAnswer::Winnable);
        ++winnable;
        EXPECT_EQ(rest, solve.optimum);
        auto after = std::make_unique<Puzzle>(*p);
        after->score = 0;
        ASSERT_TRUE(after->Move(next == kJumpMoveChar ? None : next - '0')) << next;
        const int cost = after->score;
        if (after->won && !after->dead) {
          EXPECT_EQ(cost, rest);
        } else {
          EXPECT_EQ(SolveLevel(*after, options).optimum, rest - cost);
        }
      }
    }
  }
  EXPECT_GT(winnable, 0);
  EXPECT_GT(lost, 0);
  EXPECT_GT(won, 0);
}

// A survey knows only the positions reachable from its start, and a survey stopped by its
// bound knows nothing.
TEST(Solver, SurveyAnswersNothingItDidNotSearch) {
  const auto level = LineLevel();
  LevelSurvey survey(*level, SolverOptions());
  ASSERT_TRUE(survey.Run([] { return true; }));
  ASSERT_TRUE(survey.Complete());
  char next = 0;
  int rest = 0;
  EXPECT_EQ(survey.Look(*level, next, rest), SurveyAnswer::Winnable);
  EXPECT_EQ(next, SolveLevel(*level, SolverOptions()).moves[0]);
  EXPECT_EQ(rest, 3);
  auto elsewhere = std::make_unique<Puzzle>(*level);
  elsewhere->tiles[CellIndex(HexPos{8, 5})] = Green;  // never so from this start
  EXPECT_EQ(survey.Look(*elsewhere, next, rest), SurveyAnswer::NotSurveyed);
  auto moved = std::make_unique<Puzzle>(*level);
  moved->drawnWindow.scrollX += 1;  // boats would burst elsewhere
  EXPECT_EQ(survey.Look(*moved, next, rest), SurveyAnswer::NotSurveyed);

  auto big = std::make_unique<Puzzle>();
  LoadPicture(*big, {"fgggg", "gtggg", "ggbgg"}, HexPos{5, 5}, HexPos{5, 5});
  SolverOptions bounded;
  bounded.maxStates = 100;
  LevelSurvey cut(*big, bounded);
  ASSERT_TRUE(cut.Run([] { return true; }));
  EXPECT_FALSE(cut.Complete());
  EXPECT_EQ(cut.Look(*big, next, rest), SurveyAnswer::NotSurveyed);
  EXPECT_TRUE(cut.GiveBack([] { return true; }));
  EXPECT_EQ(cut.Bytes(), 0u);
}

}  // namespace
