// Advice on small picture levels: winnable, lost with undo advice, lost with restart; hints replayed; the memory; the
// bound.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle/puzzle_fixture.h"
#include "solver/advice.h"
#include "solver/level_survey.h"
#include "solver/solver.h"

namespace {

const HexPos kOrigin{5, 5};

HexPos At(HexPos p) { return HexPos{kOrigin.x + p.x, kOrigin.y + p.y}; }

// Plays moves in the level tool's alphabet with u for undo; false when one is refused.
bool Play(Puzzle& p, const std::string& moves) {
  for (char c : moves) {
    if (c == 'u') {
      if (p.undoCount == 0) return false;
      p.Undo();
      p.FinishRewind();
    } else if (!p.Move(c == kJumpMoveChar ? None : c - '0')) {
      return false;
    }
  }
  return true;
}

// Works until answered; a question waiting for the survey's thread is answered in a later call.
// The wait is bounded by the clock, not by a count of calls: how long a short sleep lasts
// depends on the system (under Wine it may not sleep at all).
Advice AdviceFor(Adviser& adviser, const Puzzle& p) {
  adviser.Ask(p);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!adviser.Work([] { return true; }) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  EXPECT_TRUE(adviser.Answered());
  return adviser.Answer();
}

// An adviser that searches every position on its own, with no survey of the level.
AdviceOptions SearchesOnly() {
  AdviceOptions options;
  options.survey = false;
  return options;
}

// The next move of a winnable answer begins a way to win at the answer's score: after it, a
// win at that score is still there.
void ExpectNextMoveKeepsTheScore(const Puzzle& p, const Advice& a) {
  ASSERT_EQ(a.kind, AdviceKind::Winnable);
  auto after = std::make_unique<Puzzle>(p);
  ASSERT_TRUE(after->Move(a.nextMove == kJumpMoveChar ? None : a.nextMove - '0'));
  if (after->won && !after->dead) {
    EXPECT_EQ(after->score, a.optimalScore);
    return;
  }
  Adviser check(SearchesOnly());
  const Advice next = AdviceFor(check, *after);
  ASSERT_EQ(next.kind, AdviceKind::Winnable);
  EXPECT_EQ(next.optimalScore, a.optimalScore);
}

// A green below the start and a bridge of two greens going SouthEast (2) to floor beyond; the
// first bridge green also touches the one below the start. Crossing the bridge first strands
// the green below: 3 1 2 2 wins for 4.
const std::vector<std::string> kBridge = {
    "fggfff",
    "g.....",
};

struct AdviceCase {
  const char* name;
  std::vector<std::string> rows;
  HexPos player;
  std::string moves;
  AdviceKind kind;
  int undoMoves = 0;
  char nextMove = 0;
  int optimalScore = 0;
};

// clang-format off
const AdviceCase kCases[] = {
    {"winnable from the start", kBridge, {0, 0}, "", AdviceKind::Winnable, 0, '3', 4},
    {"winnable part-way counts the score so far", kBridge, {0, 0}, "3", AdviceKind::Winnable, 0, '1', 4},
    {"a detour costs its moves", kBridge, {0, 0}, "30", AdviceKind::Winnable, 0, '2', 5},
    // On the first bridge green: whichever way it is left, a green is stranded.
    {"lost one move after the mistake", kBridge, {0, 0}, "2", AdviceKind::LostUndo, 1},
    {"lost, two undos back to the fork", kBridge, {0, 0}, "22", AdviceKind::LostUndo, 2},
    {"lost, three undos back to the start", kBridge, {0, 0}, "222", AdviceKind::LostUndo, 3},
    // Four moves past the start, with three records: no undo reaches a winnable position.
    {"lost beyond the undo records", kBridge, {0, 0}, "2222", AdviceKind::LostRestart},
    // Undo takes back records: after two undos only one record is left, and it does not help.
    {"undo records used up", kBridge, {0, 0}, "2222uu", AdviceKind::LostRestart},
    {"lost from the start", {"fgg"}, {0, 0}, "", AdviceKind::LostRestart},
    {"already won", {"fgf"}, {0, 0}, "22", AdviceKind::Won},
};
// clang-format on

class AdviceKinds : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(AdviceKinds, Answer) {
  const AdviceCase& c = GetParam();
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, c.rows, At(c.player), kOrigin);
  ASSERT_TRUE(Play(*p, c.moves));
  Adviser adviser;
  const Advice a = AdviceFor(adviser, *p);
  EXPECT_EQ(static_cast<int>(a.kind), static_cast<int>(c.kind));
  if (c.kind == AdviceKind::LostUndo) {
    EXPECT_EQ(a.undoMoves, c.undoMoves);
  }
  if (c.kind == AdviceKind::Winnable && c.nextMove != 0) {
    EXPECT_EQ(a.nextMove, c.nextMove);
    EXPECT_EQ(a.optimalScore, c.optimalScore);
  }
}

std::string CaseName(const ::testing::TestParamInfo<AdviceCase>& info) {
  std::string name;
  for (const char* s = info.param.name; *s; ++s) name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Positions, AdviceKinds, ::testing::ValuesIn(kCases), CaseName);

// From the start and from a winnable detour, following the next move alone wins, at exactly
// the score stated first, and every answer on the way states the same score.
TEST(Advice, NextMovesReplayToAWinAtTheStatedScore) {
  struct Case {
    std::vector<std::string> rows;
    std::string opening;
  };
  const Case cases[] = {
      {kBridge, ""},
      {kBridge, "3"},
      {kBridge, "2u"},
      // Blue tiles cost 10 when left; the trampoline bounces over the water.
      {{"fbgg", "tg.g", "f.gf"}, ""},
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<Puzzle>();
    LoadPicture(*p, c.rows, At({0, 0}), kOrigin);
    ASSERT_TRUE(Play(*p, c.opening));
    Adviser adviser(SearchesOnly());
    const Advice first = AdviceFor(adviser, *p);
    ASSERT_EQ(first.kind, AdviceKind::Winnable) << c.opening;
    for (int guard = 0; guard < 100 && !p->won; ++guard) {
      const Advice a = AdviceFor(adviser, *p);
      ASSERT_EQ(a.kind, AdviceKind::Winnable);
      EXPECT_EQ(a.optimalScore, first.optimalScore);
      ASSERT_TRUE(p->Move(a.nextMove == kJumpMoveChar ? None : a.nextMove - '0'));
    }
    EXPECT_TRUE(p->won);
    EXPECT_FALSE(p->dead);
    EXPECT_EQ(p->score, first.optimalScore);
    // The solution's positions were remembered from the first search.
    EXPECT_EQ(adviser.SearchesStarted(), 1u) << c.opening;
  }
}

// A position once settled is not searched again: undoing back to it and making the same
// move again only look it up (without a survey, which would answer them all).
TEST(Advice, UndoAndRedoAskTheMemory) {
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, kBridge, At({0, 0}), kOrigin);
  Adviser adviser(SearchesOnly());
  ASSERT_EQ(AdviceFor(adviser, *p).kind, AdviceKind::Winnable);
  ASSERT_TRUE(Play(*p, "22"));
  ASSERT_EQ(AdviceFor(adviser, *p).kind, AdviceKind::LostUndo);
  const uint64_t searches = adviser.SearchesStarted();
  EXPECT_GT(searches, 1u);
  ASSERT_TRUE(Play(*p, "u"));
  Advice a = AdviceFor(adviser, *p);
  EXPECT_EQ(a.kind, AdviceKind::LostUndo);
  EXPECT_EQ(a.undoMoves, 1);
  ASSERT_TRUE(Play(*p, "2"));
  a = AdviceFor(adviser, *p);
  EXPECT_EQ(a.kind, AdviceKind::LostUndo);
  EXPECT_EQ(a.undoMoves, 2);
  ASSERT_TRUE(Play(*p, "uu"));
  EXPECT_EQ(AdviceFor(adviser, *p).kind, AdviceKind::Winnable);
  EXPECT_EQ(adviser.SearchesStarted(), searches);

  adviser.Forget();
  EXPECT_EQ(adviser.RememberedPositions(), 0u);
  EXPECT_EQ(AdviceFor(adviser, *p).kind, AdviceKind::Winnable);
  EXPECT_EQ(adviser.SearchesStarted(), searches + 1);
}

// Work stops whenever keepGoing says so, and the answer reached a slice at a time is the one
// reached in one go.
TEST(Advice, WorkStopsWhenAskedAndResumes) {
  const std::vector<std::string> rows = {"fgbgg", "gtggg", "tggbg", "ggggt"};
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, rows, At({0, 0}), kOrigin);
  Adviser whole;
  const Advice expected = AdviceFor(whole, *p);
  ASSERT_EQ(expected.kind, AdviceKind::Winnable);

  Adviser sliced;
  sliced.Ask(*p);
  int slices = 0;
  for (;;) {
    int asked = 0;
    if (sliced.Work([&asked] { return ++asked <= 3; })) break;
    EXPECT_FALSE(sliced.Answered());
    EXPECT_LE(asked, 4);
    ASSERT_LT(++slices, 1000000);
    // As between frames: the survey's thread gets on meanwhile.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  EXPECT_GT(slices, 1);
  // The survey and a search may choose different moves of equal worth.
  EXPECT_EQ(sliced.Answer().optimalScore, expected.optimalScore);
  ExpectNextMoveKeepsTheScore(*p, sliced.Answer());
}

// A wide open field of floor with greens far apart and one green cut off by water: the level
// is lost, but proving it means visiting more positions than the memory bound allows, so the
// advice says nothing rather than "Restart".
TEST(Advice, MemoryBoundReachedClaimsNothing) {
  std::vector<std::string> rows(18, std::string(18, 'f'));
  for (int y = 1; y < 18; y += 4) {
    for (int x = 1; x < 18; x += 4) rows[y][x] = 'g';
  }
  rows.push_back("..................");
  rows.push_back("g.................");
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, rows, At({0, 0}), kOrigin);
  AdviceOptions options;
  options.maxBytes = size_t(16) << 20;  // the game's bound is larger; the behaviour is the same
  Adviser adviser(options);
  const Advice a = AdviceFor(adviser, *p);
  EXPECT_EQ(a.kind, AdviceKind::Unknown);
  EXPECT_GE(adviser.PeakSearchBytes(), options.maxBytes);
  EXPECT_LE(adviser.PeakSearchBytes(), options.maxBytes + (size_t(8) << 20));
  // Asking again does not search again.
  EXPECT_EQ(AdviceFor(adviser, *p).kind, AdviceKind::Unknown);
  EXPECT_EQ(adviser.SearchesStarted(), 1u);
}

// The searches move on copies of the level, and the rules' count of steps (which foot the
// character walks on next in the game) is left as the game's own moves left it.
TEST(Advice, SearchLeavesTheWalkAlone) {
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, kBridge, At({0, 0}), kOrigin);
  for (int parity : {0, 7}) {
    stepParity = parity;
    Adviser adviser;
    ASSERT_EQ(AdviceFor(adviser, *p).kind, AdviceKind::Winnable);
    EXPECT_EQ(stepParity, parity);
  }
}

// A position left before its search finished is not searched again from the start: the undo
// advice for the next position, which needs it, resumes that search where it stopped.
TEST(Advice, UnfinishedSearchResumesForTheUndoAdvice) {
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, kBridge, At({0, 0}), kOrigin);
  Adviser adviser(SearchesOnly());
  adviser.Ask(*p);
  int asked = 0;
  ASSERT_FALSE(adviser.Work([&asked] { return ++asked <= 1; }));
  ASSERT_EQ(adviser.SearchesStarted(), 1u);

  ASSERT_TRUE(Play(*p, "2"));  // strands the green below the start
  const Advice a = AdviceFor(adviser, *p);
  EXPECT_EQ(a.kind, AdviceKind::LostUndo);
  EXPECT_EQ(a.undoMoves, 1);
  // This position's search, and the start's resumed rather than a third begun.
  EXPECT_EQ(adviser.SearchesStarted(), 2u);
}

// Once the survey of the level is complete, every question is a look-up: along a walk of
// moves, dead ends and undos no further search starts, and each answer is the one an adviser
// that searches every position on its own gives (the next move may differ, but keeps the score).
TEST(Advice, SurveyAnswersLikeTheSearchesWithoutSearching) {
  const std::vector<std::vector<std::string>> levels = {kBridge, {"fgbgg", "gtggg", "tggbg", "ggggt"}};
  int kinds[5] = {};
  for (const auto& rows : levels) {
    for (bool onThread : {false, true}) {
      SCOPED_TRACE(rows[0] + (onThread ? ", survey on its thread" : ", survey in slices"));
      auto p = std::make_unique<Puzzle>();
      LoadPicture(*p, rows, At({0, 0}), kOrigin);
      AdviceOptions options;
      options.surveyOnThread = onThread;
      Adviser surveyed(options);
      AdviceFor(surveyed, *p);
      ASSERT_TRUE(surveyed.SurveyComplete());
      const uint64_t searches = surveyed.SearchesStarted();
      Adviser searching(SearchesOnly());
      unsigned seed = 7;
      for (int action = 0; action < 150; ++action) {
        seed = seed * 1103515245u + 12345u;
        const int r = static_cast<int>(seed >> 16) % 9;
        if (p->won || p->dead || r == 8) {
          if (p->undoCount == 0) break;
          ASSERT_TRUE(Play(*p, "u"));
        } else if (!p->Move(r < 6 ? r : None)) {
          continue;
        }
        const Advice a = AdviceFor(surveyed, *p);
        const Advice b = AdviceFor(searching, *p);
        ASSERT_EQ(a.kind, b.kind) << action;
        ++kinds[static_cast<int>(a.kind)];
        EXPECT_EQ(a.undoMoves, b.undoMoves);
        if (a.kind == AdviceKind::Winnable) {
          EXPECT_EQ(a.optimalScore, b.optimalScore);
          ExpectNextMoveKeepsTheScore(*p, a);
        }
      }
      EXPECT_EQ(surveyed.SearchesStarted(), searches);
      EXPECT_GT(searching.SearchesStarted(), searches);
    }
  }
  EXPECT_GT(kinds[static_cast<int>(AdviceKind::Winnable)], 0);
  EXPECT_GT(kinds[static_cast<int>(AdviceKind::LostUndo)], 0);
  EXPECT_GT(kinds[static_cast<int>(AdviceKind::LostRestart)], 0);
}

// A new level while the survey of the last one is still running on its thread: that survey
// is stopped at once, and the new level gets its own.
TEST(Advice, ForgetStopsTheSurveyStillRunning) {
  std::vector<std::string> field(18, std::string(18, 'f'));
  for (int y = 1; y < 18; y += 4) {
    for (int x = 1; x < 18; x += 4) field[y][x] = 'g';
  }
  auto big = std::make_unique<Puzzle>();
  LoadPicture(*big, field, At({0, 0}), kOrigin);
  auto p = std::make_unique<Puzzle>();
  LoadPicture(*p, kBridge, At({0, 0}), kOrigin);
  Adviser adviser;
  for (int round = 0; round < 3; ++round) {
    adviser.Ask(*big);
    adviser.Work([] { return false; });
    EXPECT_FALSE(adviser.SurveyComplete());
    adviser.Forget();
    // The large survey needs far more than the moment before Forget to reach its end (the
    // memory bound): stopped, it never does. Only the small level's surveys count.
    EXPECT_EQ(adviser.SurveysRunToTheirEnd(), static_cast<uint64_t>(round));
    const Advice a = AdviceFor(adviser, *p);
    EXPECT_EQ(a.kind, AdviceKind::Winnable);
    EXPECT_EQ(a.optimalScore, 4);
    EXPECT_TRUE(adviser.SurveyComplete());
    EXPECT_EQ(adviser.SurveysRunToTheirEnd(), static_cast<uint64_t>(round + 1));
    adviser.Forget();
  }
  // Destroyed while its survey runs: the thread is stopped, not left behind.
  Adviser leaving;
  leaving.Ask(*big);
}

}  // namespace
