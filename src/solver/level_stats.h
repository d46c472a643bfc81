// A level's design figures from a search of every reachable state: states won, lost and dead, and the choices along a
// solution.
#pragma once

#include <cstddef>
#include <cstdint>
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
