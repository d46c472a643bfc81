// The advice in play: asked after every move and undo, searched a slice per frame, shown as a sign or a hint marker.
#pragma once

#include <functional>
#include <string>

#include "puzzle/advice.h"
#include "puzzle/hex.h"
#include "puzzle/puzzle.h"

// Each frame the update calls Settle with the level on screen; what the play screen shows is
// then read from SignText and HintCell. Nothing here changes the level, the score or a save.
class LevelAdvice {
 public:
  // The longest a frame spends searching.
  static constexpr double kSliceSeconds = 0.002;

  LevelAdvice();

  // Seconds on a steady clock; tests put their own clock here.
  std::function<double()> clock;

  // Asks about the level whenever its position (or the undo records held) changed since the
  // last frame, then searches for at most kSliceSeconds. active false (the option is off, or
  // no level is being played) stops any search and shows nothing.
  void Settle(const Puzzle& level, bool active);
  // The player asked for a hint: it is shown for the position on screen once known, until
  // the position changes.
  void RequestHint();
  // A new level: nothing remembered of the last one applies.
  void Forget();

  // "Undo 2 moves" or "Restart" while the position on screen is known to be lost; null
  // otherwise.
  const char* SignText() const;
  // The cell the next optimal move goes to (the character's own for a jump), while a hint was
  // asked for this winnable position; false otherwise.
  bool HintCell(HexPos* cell) const;
  // While a hint was asked and no search can settle this position within its memory bound.
  bool NoHintKnown() const;

  const Adviser& Searcher() const { return adviser; }

 private:
  Adviser adviser;
  bool active = false;
  bool hintRequested = false;
  // What the question was asked about: the position's key with the undo records held and
  // the score, so that any move or undo asks again.
  std::string asked;
  HexPos player;
  std::string sign;  // what SignText shows, settled by the frame's update
};
