// A level's design figures from a search of every reachable state: states won, lost and dead, and the choices along a
// solution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "solver/solver.h"

class Puzzle;

// What a level designer wants to know about a level, from a search of every reachable state.
struct LevelStats {
  SolveStatus status = SolveStatus::Unsolvable;
  int optimum = 0;
  std::string moves;
  uint64_t reachableStates = 0;  // every distinct state reachable from the start, won and lost included
  uint64_t wonStates = 0;
  uint64_t lostStates = 0;     // the character is in the water
  uint64_t deadEndStates = 0;  // states from which no win can be reached (lost states included)
  int firstMoves = 0;          // moves the start accepts
  int winnableFirstMoves = 0;  // of those, the ones after which a win is still reachable
  int optimalFirstMoves = 0;   // of those, the ones that begin an optimal solution
  // Along the optimal solution found (moves), from every state before the win:
  int forcedMoves = 0;  // states that accept only one move, so the player has no choice to make
  int trapMoves = 0;    // accepted moves that lead to a dead end (summed over those states)
  uint64_t statesExpanded = 0;
  size_t peakBytes = 0;
  double seconds = 0.0;
};

// Explores every reachable state (bounded by options.maxStates, status StateLimit when hit).
LevelStats ComputeLevelStats(const Puzzle& start, const SolverOptions& options);

// The same statistics, worked out a piece at a time: Run works until they are complete or
// keepGoing (asked every few dozen states) returns false. The copy of start is taken at
// construction; nothing refers to start after.
class LevelStatsRun {
 public:
  LevelStatsRun(const Puzzle& start, const SolverOptions& options);
  ~LevelStatsRun();
  LevelStatsRun(const LevelStatsRun&) = delete;
  LevelStatsRun& operator=(const LevelStatsRun&) = delete;

  // True once the statistics are complete; Stats() is then final.
  bool Run(const std::function<bool()>& keepGoing);
  bool Finished() const;
  const LevelStats& Stats() const;
  // Distinct states found so far.
  uint64_t States() const;
  // The run's memory now.
  size_t Bytes() const;
  // Ends the run (an unfinished one ends with status StateLimit: nothing proven) and gives its
  // memory back a piece at a time while keepGoing; true once all of it is given back.
  bool GiveBack(const std::function<bool()>& keepGoing);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The difficulty figure of a solved level (shown to one decimal; 0 when the start is already
// won, below 0 when the level is not solved):
//
//     (L - F) * (1/2 + d) * (1 + T / 2L) + log10(R)
//
// L optimal moves, F forced moves along the solution (states that accept one move only, so they
// ask nothing of the player), d the share of reachable states that are dead ends, T the trap
// moves along the solution (accepted moves that lead into a dead end, counted at every state of
// the solution), R the reachable states. The decisions a player must make (L - F) weigh more
// when most of the level is dead ends and when each decision hides traps; the size of the search
// space adds a little. The level tool prints it, the level scripts rate levels by it and the
// editor shows it.
double DifficultyFigure(const LevelStats& stats);
