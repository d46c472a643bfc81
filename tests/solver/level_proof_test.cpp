// The proof of a level being built: its answers on small picture levels, its bound, its cancel and its slices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle/puzzle_fixture.h"
#include "solver/level_proof.h"
#include "solver/level_stats.h"

namespace {

std::unique_ptr<Puzzle> Picture(const std::vector<std::string>& rows) {
  auto level = std::make_unique<Puzzle>();
  LoadPicture(*level, rows, HexPos{5, 5}, HexPos{5, 5});
  return level;
}

// Works the proof to its end: on its thread, looking now and then; in slices of one question
// to keepGoing each. Returns the slices it took.
int WorkToTheEnd(LevelProof& proof) {
  int slices = 0;
  while (!proof.Idle()) {
    int asked = 0;
    proof.Work([&asked] { return ++asked == 1; });
    ++slices;
    std::this_thread::yield();
  }
  return slices;
}

// A field of 32,850 positions, and a larger one that a proof takes a good while over.
const std::vector<std::string> kField = {"fgigg", "gtgbg", "tggig", "gggg."};
const std::vector<std::string> kLargeField = {"fgiggg", "gtgbgg", "tggigg", "ggggtg", "gbgggg"};

struct ProofCase {
  const char* what;
  std::vector<std::string> rows;
  size_t bound;
  ProofState state;
  uint64_t positions;  // 0: only more than none
  int moves;
  int bestScore;
  uint64_t deadEnds;
};

// Worked out by hand: the line is won by three steps SouthEast over both greens (five positions,
// the one with the first green broken behind the character a dead end); the short line strands
// the character on its second green (four positions, all dead ends); the field needs far more
// than 256 KB.
const ProofCase kCases[] = {
    {"line", {"fggf"}, kProofMemoryBound, ProofState::Winnable, 5, 3, 3, 1},
    {"stranded", {"fgg"}, kProofMemoryBound, ProofState::Unwinnable, 4, 0, 0, 4},
    {"too big", kField, size_t(256) << 10, ProofState::TooBig, 0, 0, 0, 0},
};

TEST(LevelProof, AnswersOnThreadAndInSlices) {
  for (const ProofCase& c : kCases) {
    for (const bool onThread : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (onThread ? " on a thread" : " in slices"));
      const auto level = Picture(c.rows);
      LevelProof proof(*level, c.bound, onThread);
      WorkToTheEnd(proof);
      const ProofReport r = proof.Report();
      EXPECT_EQ(r.state, c.state);
      if (c.positions != 0) {
        EXPECT_EQ(r.positions, c.positions);
      }
      EXPECT_GT(r.positions, 0u);
      EXPECT_EQ(r.moves, c.moves);
      EXPECT_EQ(r.bestScore, c.bestScore);
      EXPECT_EQ(r.deadEnds, c.deadEnds);
      EXPECT_EQ(r.memoryBound, c.bound);
    }
  }
}

// The line's figure: (3 moves - 2 forced) * (1/2 + 1 dead end of 5) * (1 + 1 trap / 6) + log10 5.
TEST(LevelProof, WinnableCarriesTheSolutionAndTheDifficultyFigure) {
  const auto level = Picture({"fggf"});
  LevelProof proof(*level, kProofMemoryBound, false);
  WorkToTheEnd(proof);
  const ProofReport r = proof.Report();
  ASSERT_EQ(r.state, ProofState::Winnable);
  EXPECT_EQ(r.solution, "222");
  EXPECT_NEAR(r.difficulty, 1.0 * 0.7 * (1.0 + 1.0 / 6.0) + 0.69897000433, 1e-9);
}

// The same answer whether the proof runs at once on its thread or in many small slices, and the
// same figures as the level statistics the level tool prints.
TEST(LevelProof, SlicesGiveTheAnswerOfOneRun) {
  const auto level = Picture({"fgggg", "gtggg", "ggbgg"});
  LevelProof whole(*level, kProofMemoryBound, true);
  LevelProof sliced(*level, kProofMemoryBound, false);
  WorkToTheEnd(whole);
  EXPECT_GT(WorkToTheEnd(sliced), 100);
  const ProofReport a = whole.Report(), b = sliced.Report();
  const LevelStats stats = ComputeLevelStats(*level, SolverOptions());
  ASSERT_EQ(stats.status, SolveStatus::Solved);
  for (const ProofReport* r : {&a, &b}) {
    EXPECT_EQ(r->state, ProofState::Winnable);
    EXPECT_EQ(r->positions, stats.reachableStates);
    EXPECT_EQ(r->moves, static_cast<int>(stats.moves.size()));
    EXPECT_EQ(r->bestScore, stats.optimum);
    EXPECT_EQ(r->solution, stats.moves);
    EXPECT_EQ(r->deadEnds, stats.deadEndStates);
    EXPECT_DOUBLE_EQ(r->difficulty, DifficultyFigure(stats));
  }
}

// A cancel in the middle of a slice: the positions found stop where they were, the report says
// Cancelled, and the following slices only give the memory back.
TEST(LevelProof, CancelStopsTheSlicesAtOnce) {
  const auto level = Picture(kField);
  LevelProof proof(*level, kProofMemoryBound, false);
  int asked = 0;
  proof.Work([&proof, &asked] {
    if (++asked == 40) proof.Cancel();
    return true;
  });
  const ProofReport r = proof.Report();
  EXPECT_EQ(asked, 40);  // not asked again once it said to go on after the cancel
  EXPECT_EQ(r.state, ProofState::Cancelled);
  EXPECT_GT(r.positions, 0u);
  EXPECT_LT(r.positions, 32850u);
  WorkToTheEnd(proof);
  EXPECT_EQ(proof.Report().state, ProofState::Cancelled);
  EXPECT_EQ(proof.Report().positions, r.positions);
}

// On its thread: cancelled while it searches, the proof finds at most one more batch of
// positions (eight states' successors), then ends without an answer.
TEST(LevelProof, CancelStopsTheThreadWithinOneBatch) {
  const auto level = Picture(kLargeField);
  LevelProof proof(*level, kProofMemoryBound, true);
  while (proof.Report().positions < 1000) std::this_thread::yield();
  proof.Cancel();
  const uint64_t atCancel = proof.Report().positions;
  WorkToTheEnd(proof);
  const ProofReport r = proof.Report();
  EXPECT_EQ(r.state, ProofState::Cancelled);
  EXPECT_GE(r.positions, atCancel);
  EXPECT_LE(r.positions, atCancel + 8 * 7);
}

// The difficulty figure's formula, figure by figure (the level scripts rate levels by it).
TEST(LevelProof, DifficultyFigure) {
  auto stats = [](int moves, int forced, int traps, uint64_t reachable, uint64_t dead) {
    LevelStats s;
    s.status = SolveStatus::Solved;
    s.moves = std::string(static_cast<size_t>(moves), '2');
    s.forcedMoves = forced;
    s.trapMoves = traps;
    s.reachableStates = reachable;
    s.deadEndStates = dead;
    return s;
  };
  // (20 - 4) * (0.5 + 0.5) * (1 + 10 / 40) + log10(1000) = 16 * 1.25 + 3
  EXPECT_DOUBLE_EQ(DifficultyFigure(stats(20, 4, 10, 1000, 500)), 23.0);
  const double base = DifficultyFigure(stats(20, 0, 0, 1000, 500));
  EXPECT_LT(DifficultyFigure(stats(20, 5, 0, 1000, 500)), base);
  EXPECT_GT(DifficultyFigure(stats(20, 0, 8, 1000, 500)), base);
  EXPECT_GT(DifficultyFigure(stats(20, 0, 0, 1000, 900)), base);
  EXPECT_GT(DifficultyFigure(stats(30, 0, 0, 1000, 500)), base);
  EXPECT_GT(DifficultyFigure(stats(20, 0, 0, 100000, 50000)), base);
  EXPECT_EQ(DifficultyFigure(stats(0, 0, 0, 1, 0)), 0.0);
  LevelStats unsolved = stats(20, 0, 0, 1000, 1000);
  unsolved.status = SolveStatus::Unsolvable;
  EXPECT_LT(DifficultyFigure(unsolved), 0.0);
}

}  // namespace
