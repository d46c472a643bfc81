// The advice in play: the question follows the position on screen and is searched in frame-sized slices.
#include "shell/level_advice.h"

#include <chrono>

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LevelAdvice::LevelAdvice(const AdviceOptions& options) : clock(SteadySeconds), adviser(options) {}

void LevelAdvice::Settle(const Puzzle& level, bool isActive) {
  if (!isActive) {
    if (active) {
      adviser.Drop();
      followed = nullptr;
      sign.clear();
      active = false;
      hintRequested = false;
    }
    // A search's memory is still given back, a slice at a time.
    if (adviser.Busy()) Slice();
    return;
  }
  // The address is compared as well as the count, since two levels can have had the same number of
  // changes.
  if (!active || followed != &level || followedChanges != level.positionChanges) {
    active = true;
    followed = &level;
    followedChanges = level.positionChanges;
    player = level.playerPos;
    hintRequested = false;
    sign.clear();
    adviser.Ask(level);
    // Ask can settle the question at once. The block below takes only an answer that arrives
    // during its own slice, so this one would be missed there.
    if (adviser.Answered()) TakeAnswer();
  }
  if (adviser.Busy()) {
    // The adviser can stay busy after it has answered, so the answer is taken only in the slice
    // where Answered turns true.
    const bool before = adviser.Answered();
    Slice();
    if (!before && adviser.Answered()) TakeAnswer();
  }
}

void LevelAdvice::Slice() {
  const double start = clock();
  adviser.Work([this, start] { return clock() - start < kSliceSeconds; });
}

void LevelAdvice::TakeAnswer() {
  const Advice& a = adviser.Answer();
  sign.clear();
  if (a.kind == AdviceKind::LostRestart) {
    sign = "Restart";
  } else if (a.kind == AdviceKind::LostUndo) {
    sign = "Undo " + std::to_string(a.undoMoves) + (a.undoMoves == 1 ? " move" : " moves");
  }
}

// The request may come before the answer; it stays set, and HintCell returns false until then.
void LevelAdvice::RequestHint() {
  if (active) hintRequested = true;
}

// With followed null the next active Settle asks again, even if the new level has the same address
// and change count.
void LevelAdvice::Forget() {
  adviser.Forget();
  followed = nullptr;
  sign.clear();
  hintRequested = false;
}

const char* LevelAdvice::SignText() const { return sign.empty() ? nullptr : sign.c_str(); }

bool LevelAdvice::HintCell(HexPos* cell) const {
  if (!active || !hintRequested || !adviser.Answered()) return false;
  const Advice& a = adviser.Answer();
  // On false the cell is left unwritten. Otherwise nextMove is a character: '2' minus '0' gives
  // Step direction 2.
  if (a.kind != AdviceKind::Winnable) return false;
  *cell = a.nextMove == kJumpMoveChar ? player : Step(player, a.nextMove - '0');
  return true;
}

bool LevelAdvice::NoHintKnown() const {
  return active && hintRequested && adviser.Answered() && adviser.Answer().kind == AdviceKind::Unknown;
}
