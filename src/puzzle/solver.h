// The optimal solver: a complete lowest-score search over the real rules, and a level's design figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Puzzle;

// A move in the level tool's alphabet: '0'..'5' a step in that direction, 'j' the jump in place.
constexpr char kJumpMoveChar = 'j';

struct SolverOptions {
  // The search gives up once it has stored more than this many states; 0 means no bound.
  uint64_t maxStates = 0;
};

enum class SolveStatus {
  Solved,      // optimum and moves are set
  Unsolvable,  // every reachable state was searched and none is won
  StateLimit,  // maxStates was reached first; nothing is proven
};

struct SolveResult {
  SolveStatus status = SolveStatus::Unsolvable;
  int optimum = 0;    // the lowest score that wins the level
  std::string moves;  // one optimal solution in the move alphabet
  uint64_t statesExpanded = 0;
  uint64_t statesStored = 0;
  size_t peakBytes = 0;  // the search's own memory at its largest
  double seconds = 0.0;
};

// Finds the lowest score that wins the level by Dijkstra's search on score (every move costs at
// least one point), over steps in the six directions and jumps in place; undo is not searched.
// Boats burst at the edge of start.drawnWindow, which SetUpLevel sets as the game shows the
// level. The rules run on a copy with no stages; start is not changed.
SolveResult SolveLevel(const Puzzle& start, const SolverOptions& options);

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
