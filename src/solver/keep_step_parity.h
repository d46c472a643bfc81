// Keeps the rules' step count across a search's moves on its copies of the level.
#pragma once

#include "puzzle/puzzle.h"

// The rules count steps in a global (for the walk's alternating feet): the searches' moves on
// their copies must leave the count of the game's own moves as it was.
class KeepStepParity {
 public:
  KeepStepParity() : saved(stepParity) {}
  ~KeepStepParity() { stepParity = saved; }
  KeepStepParity(const KeepStepParity&) = delete;
  KeepStepParity& operator=(const KeepStepParity&) = delete;

 private:
  int saved;
};
