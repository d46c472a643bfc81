// The advice in play: the question follows the position on screen and is searched in frame-sized slices.
#include "shell/level_advice.h"

#include <chrono>

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LevelAdvice::LevelAdvice() : clock(SteadySeconds) {}

void LevelAdvice::Settle(const Puzzle& level, bool isActive) {
  if (!isActive) {
    adviser.Drop();
    asked.clear();
    sign.clear();
    active = false;
    hintRequested = false;
    return;
  }
  active = true;
  std::string key = Adviser::PositionKey(level);
  key += static_cast<char>(level.undoCount);
  key.append(reinterpret_cast<const char*>(&level.score), sizeof level.score);
  if (key != asked) {
    asked = key;
    player = level.playerPos;
    hintRequested = false;
    adviser.Ask(level);
  }
  if (!adviser.Answered()) {
    const double start = clock();
    adviser.Work([this, start] { return clock() - start < kSliceSeconds; });
  }
  sign.clear();
  if (adviser.Answered()) {
    const Advice& a = adviser.Answer();
    if (a.kind == AdviceKind::LostRestart) {
      sign = "Restart";
    } else if (a.kind == AdviceKind::LostUndo) {
      sign = "Undo " + std::to_string(a.undoMoves) + (a.undoMoves == 1 ? " move" : " moves");
    }
  }
}

void LevelAdvice::RequestHint() {
  if (active) hintRequested = true;
}

void LevelAdvice::Forget() {
  adviser.Forget();
  asked.clear();
  sign.clear();
  hintRequested = false;
}

const char* LevelAdvice::SignText() const { return sign.empty() ? nullptr : sign.c_str(); }

bool LevelAdvice::HintCell(HexPos* cell) const {
  if (!active || !hintRequested || !adviser.Answered()) return false;
  const Advice& a = adviser.Answer();
  if (a.kind != AdviceKind::Winnable) return false;
  *cell = a.nextMove == kJumpMoveChar ? player : Step(player, a.nextMove - '0');
  return true;
}

bool LevelAdvice::NoHintKnown() const {
  return active && hintRequested && adviser.Answered() && adviser.Answer().kind == AdviceKind::Unknown;
}
