// The advice in play: the sign's texts, the hint marker's cell, the option turning both off, and frames never held
// longer than a slice.
#include "shell/level_advice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/puzzle.h"

namespace {

// '.' water, 'f' floor, 'g' green, 'b' blue, 't' trampoline; rows are y, columns x, from (5, 5).
std::unique_ptr<Puzzle> Picture(const std::vector<std::string>& rows) {
  auto p = std::make_unique<Puzzle>();
  p->ClearLevel();
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      const char c = rows[y][x];
      const int tile = c == 'f' ? Floor : c == 'g' ? Green : c == 'b' ? Blue : c == 't' ? Trampoline : Empty;
      p->tiles[CellIndex(HexPos{5 + x, 5 + y})] = tile;
    }
  }
  p->playerPos = HexPos{5, 5};
  p->SetUpLevel();
  return p;
}

// A green below the start and a bridge of two greens going 2: 3 1 2 2 wins; crossing the
// bridge first strands the green below.
std::unique_ptr<Puzzle> Bridge() { return Picture({"fggfff", "g....."}); }

void Play(Puzzle& p, const std::string& moves) {
  for (char c : moves) {
    if (c == 'u') {
      p.Undo();
      p.FinishRewind();
    } else {
      ASSERT_TRUE(p.Move(c - '0'));
    }
  }
}

// Frames until the advice is settled (at most a bound), with a short rest between them in
// which the survey's thread gets on.
void SettleFully(LevelAdvice& advice, const Puzzle& p, bool active = true) {
  for (int frame = 0; frame < 100000 && !advice.Searcher().Answered(); ++frame) {
    advice.Settle(p, active);
    if (!active) break;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

TEST(LevelAdvice, SignTellsHowFarBack) {
  struct Case {
    const char* moves;
    const char* sign;  // null: none
  };
  const Case cases[] = {
      {"", nullptr}, {"3", nullptr}, {"2", "Undo 1 move"}, {"22", "Undo 2 moves"}, {"2222", "Restart"},
  };
  for (const Case& c : cases) {
    auto p = Bridge();
    Play(*p, c.moves);
    LevelAdvice advice;
    SettleFully(advice, *p);
    if (c.sign == nullptr) {
      EXPECT_EQ(advice.SignText(), nullptr) << c.moves;
    } else {
      ASSERT_NE(advice.SignText(), nullptr) << c.moves;
      EXPECT_STREQ(advice.SignText(), c.sign) << c.moves;
    }
  }
}

// A restart reads the level again and sets it up: like a move or an undo it is a new position,
// asked about at the next frame, and the sign of the old one goes.
TEST(LevelAdvice, RestartAsksAgain) {
  auto p = Bridge();
  Play(*p, "222");
  LevelAdvice advice;
  SettleFully(advice, *p);
  ASSERT_NE(advice.SignText(), nullptr);
  const auto start = Bridge();
  std::copy(std::begin(start->tiles), std::end(start->tiles), std::begin(p->tiles));
  p->playerPos = start->playerPos;
  p->SetUpLevel();
  advice.Settle(*p, true);
  SettleFully(advice, *p);
  EXPECT_EQ(advice.SignText(), nullptr);
}

// The hint marks the cell the next optimal move goes to, only once asked, and only until the
// position changes; following the marks wins the level.
TEST(LevelAdvice, HintMarksTheNextMovesCell) {
  auto p = Bridge();
  LevelAdvice advice;
  SettleFully(advice, *p);
  HexPos cell;
  EXPECT_FALSE(advice.HintCell(&cell));  // not asked for
  for (int guard = 0; guard < 10 && !p->won; ++guard) {
    advice.RequestHint();
    ASSERT_TRUE(advice.HintCell(&cell));
    int dir = -1;
    for (int d = 0; d < 6; ++d) {
      if (Step(p->playerPos, d) == cell) dir = d;
    }
    ASSERT_GE(dir, 0);
    ASSERT_TRUE(p->Move(dir));
    advice.Settle(*p, true);
    EXPECT_FALSE(advice.HintCell(&cell));  // a new position: asked again before shown
    SettleFully(advice, *p);
  }
  EXPECT_TRUE(p->won);
  EXPECT_EQ(p->score, 4);
}

// With the option off nothing is searched, no sign is shown and a hint request is ignored;
// turned on again, the sign appears.
TEST(LevelAdvice, OptionOffTurnsSignAndHintsOff) {
  auto p = Bridge();
  Play(*p, "2");
  LevelAdvice advice;
  for (int frame = 0; frame < 50; ++frame) advice.Settle(*p, false);
  advice.RequestHint();
  HexPos cell;
  EXPECT_EQ(advice.SignText(), nullptr);
  EXPECT_FALSE(advice.HintCell(&cell));
  EXPECT_EQ(advice.Searcher().SearchesStarted(), 0u);

  SettleFully(advice, *p);
  ASSERT_NE(advice.SignText(), nullptr);
  // Turned off while a sign shows: it goes at once.
  advice.Settle(*p, false);
  EXPECT_EQ(advice.SignText(), nullptr);

  Play(*p, "u");
  SettleFully(advice, *p);
  advice.RequestHint();
  EXPECT_TRUE(advice.HintCell(&cell));
  advice.Settle(*p, false);
  EXPECT_FALSE(advice.HintCell(&cell));
}

// With a clock that moves on 0.1 ms at every reading, no frame spends more than the slice in
// the search, and a search several slices long is carried over frames to the right answer.
TEST(LevelAdvice, NoFrameLongerThanTheSlice) {
  for (bool onThread : {false, true}) {
    SCOPED_TRACE(onThread ? "survey on its thread" : "survey in slices");
    auto p = Picture({"fgbgg", "gtggg", "tggbg", "ggggt"});
    AdviceOptions options;
    options.surveyOnThread = onThread;
    LevelAdvice advice(options);
    double now = 0.0;
    constexpr double kTick = 0.0001;
    advice.clock = [&now] { return now += kTick; };
    int frames = 0;
    double longest = 0.0;
    while (!advice.Searcher().Answered() || advice.Searcher().Busy()) {
      const double before = now;
      advice.Settle(*p, true);
      longest = std::max(longest, now - before);
      ASSERT_LT(++frames, 1000000);
      if (onThread) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    EXPECT_TRUE(advice.Searcher().SurveyComplete());
    EXPECT_GT(frames, 3);
    // The slice ends at the first reading past it.
    EXPECT_LE(longest, LevelAdvice::kSliceSeconds + 2 * kTick);

    LevelAdvice whole;
    SettleFully(whole, *p);
    ASSERT_EQ(whole.Searcher().Answer().kind, AdviceKind::Winnable);
    ASSERT_EQ(advice.Searcher().Answer().kind, AdviceKind::Winnable);
    EXPECT_EQ(advice.Searcher().Answer().optimalScore, whole.Searcher().Answer().optimalScore);
    // The survey and a search may choose different moves of equal worth: after either, the
    // same score is still there.
    const char next = advice.Searcher().Answer().nextMove;
    Play(*p, std::string(1, next));
    LevelAdvice after;
    SettleFully(after, *p);
    ASSERT_EQ(after.Searcher().Answer().kind, AdviceKind::Winnable);
    EXPECT_EQ(after.Searcher().Answer().optimalScore, whole.Searcher().Answer().optimalScore);
  }
}

}  // namespace
