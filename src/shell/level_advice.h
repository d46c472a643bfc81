// The advice in play: asked after every move and undo, searched a slice per frame, shown as a sign or a hint marker.
#pragma once

#include <functional>
#include <string>

#include "puzzle/hex.h"
#include "puzzle/puzzle.h"
#include "solver/advice.h"

// Each frame the update calls Settle with the level on screen; what the play screen shows is
// then read from SignText and HintCell, which only read what Settle left. Nothing here changes
// the level, the score or a save.
class LevelAdvice {
 public:
  // The longest a frame spends searching.
  static constexpr double kSliceSeconds = 0.002;

  explicit LevelAdvice(const AdviceOptions& options = AdviceOptions());

  // Seconds on a steady clock; tests put their own clock here.
  std::function<double()> clock;

  // Asks about the level when its position changed since the last frame (a move, an undo or a
  // new attempt: told by the level's count of changes, so a frame with no change costs only
  // that comparison), then works for at most kSliceSeconds while a search runs or its memory
  // is being given back. The sign's text is set when the answer arrives. active false (the
  // option is off, or no level is being played) stops any search and shows nothing.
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
  // Takes the answer just arrived into what the play screen shows.
  void TakeAnswer();
  void Slice();

  bool active = false;
  bool hintRequested = false;
  // The level the question was asked about and its count of changes then; null: ask again.
  const Puzzle* followed = nullptr;
  unsigned followedChanges = 0;
  HexPos player;
  std::string sign;  // what SignText shows, settled by the frame's update
};
