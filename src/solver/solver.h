// The optimal solve of a level: a complete lowest-score search over the real rules, and the options every search takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Puzzle;

// A move in the level tool's alphabet: '0'..'5' a step in that direction, 'j' the jump in place.
constexpr char kJumpMoveChar = 'j';

struct SolverOptions {
  // The search gives up once it has stored more than this many states; 0 means no bound.
  uint64_t maxStates = 0;
  // The search gives up once its own memory would exceed this many bytes; 0 means no bound.
  // With a bound, the state index is sized for it from the start, so that the search never
  // stops for long to grow it (a search run in slices between frames relies on that).
  size_t maxBytes = 0;
  // Asks the system for huge pages: a large search runs faster in them, but the first touch of
  // each costs a good part of a millisecond, too long for a search run between frames.
  bool hugePages = true;
};

enum class SolveStatus {
  Solved,      // optimum and moves are set
  Unsolvable,  // every reachable state was searched and none is won
  StateLimit,  // maxStates or maxBytes was reached first; nothing is proven
};

struct SolveResult {
  SolveStatus status = SolveStatus::Unsolvable;
  int optimum = 0;    // the lowest score that wins the level from the start position
  std::string moves;  // one optimal solution in the move alphabet
  uint64_t statesExpanded = 0;
  uint64_t statesStored = 0;
  size_t peakBytes = 0;  // the search's own memory at its largest
  double seconds = 0.0;
};

// Finds the lowest score that wins the level by Dijkstra's search on score (every move costs at
// least one point), over steps in the six directions and jumps in place; undo is not searched.
// Boats burst at the edge of start.drawnWindow, which SetUpLevel sets as the game shows the
// level. start may be a position part-way through the level: the search starts from its cells,
// character and pickups, and the optimum counts only the moves from there. The rules run on a
// copy with no stages; start is not changed.
SolveResult SolveLevel(const Puzzle& start, const SolverOptions& options);

// The same search, run a piece at a time: Run works until the search ends or keepGoing (asked
// every few dozen expanded states, so never much more than a few tens of microseconds apart)
// returns false. The copy of start is taken at construction; nothing refers to start after.
class SolverRun {
 public:
  SolverRun(const Puzzle& start, const SolverOptions& options);
  ~SolverRun();
  SolverRun(const SolverRun&) = delete;
  SolverRun& operator=(const SolverRun&) = delete;

  // True once the search has ended; Result() is then final.
  bool Run(const std::function<bool()>& keepGoing);
  bool Finished() const;
  const SolveResult& Result() const;
  // The search's memory now.
  size_t Bytes() const;
  // Ends the search (one not finished ends with status StateLimit: nothing proven) and gives
  // its memory back to the system a piece at a time while keepGoing (asked about once a
  // millisecond); true once it is all given back. Destroying the run gives back the rest at
  // once, which for a large search takes several milliseconds.
  bool GiveBack(const std::function<bool()>& keepGoing);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
