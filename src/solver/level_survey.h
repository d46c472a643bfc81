// The survey of a level: every state reachable from a start, each with the lowest score still needed to win.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "solver/solver.h"

class Puzzle;

enum class SurveyAnswer { Won, Winnable, Lost, NotSurveyed };

// Every state reachable from a start position, searched once, each with the lowest score still
// needed to win from it and the move that begins that way: a position reached from the start in
// play is then answered by a look-up, and one not reached from it is not answered at all. Run a
// piece at a time like SolverRun, within options' bounds (a survey that reaches one answers
// nothing). Its memory at the end is about that of a solve from the start.
class LevelSurvey {
 public:
  LevelSurvey(const Puzzle& start, const SolverOptions& options);
  ~LevelSurvey();
  LevelSurvey(const LevelSurvey&) = delete;
  LevelSurvey& operator=(const LevelSurvey&) = delete;

  // Works until the survey has ended or keepGoing (asked every few dozen states) returns
  // false; true once ended.
  bool Run(const std::function<bool()>& keepGoing);
  bool Finished() const;
  // Ended within its bounds: look-ups answer.
  bool Complete() const;
  size_t Bytes() const;
  uint64_t States() const;
  // What the survey knows of position. Winnable sets nextMove ('0'..'5' or kJumpMoveChar) and
  // rest, the lowest score still needed to win. NotSurveyed: not complete, or the position is
  // not one reachable from the start.
  SurveyAnswer Look(const Puzzle& position, char& nextMove, int& rest) const;
  // Ends the survey and gives its memory back a piece at a time while keepGoing; true once
  // all of it is given back.
  bool GiveBack(const std::function<bool()>& keepGoing);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
