// The proof of a level being built: the search of all its positions, in the background, cancelled at once by an edit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "solver/level_stats.h"

class Puzzle;

// The memory a proof may use; a level that needs more is too big to prove.
constexpr size_t kProofMemoryBound = size_t(64) << 20;

// The browser build has no threads: there a proof runs in slices between frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kProofThreads = false;
#else
constexpr bool kProofThreads = true;
#endif

enum class ProofState {
  Searching,   // positions so far
  Winnable,    // moves, bestScore, solution, difficulty and deadEnds are set
  Unwinnable,  // every reachable position searched, none won; deadEnds is set
  TooBig,      // the search would need more than the memory bound: nothing is proven
  Cancelled,   // stopped before an answer
};

struct ProofReport {
  ProofState state = ProofState::Searching;
  uint64_t positions = 0;  // distinct positions found so far (all of them once proven)
  int moves = 0;           // the moves of the best solution
  int bestScore = 0;       // its score: the lowest that wins
  std::string solution;    // its moves in the level tool's alphabet
  double difficulty = 0;   // DifficultyFigure of the level's statistics
  uint64_t deadEnds = 0;   // positions from which the level cannot be won (lost ones included)
  size_t memoryBound = 0;  // what TooBig was measured against
};

// Proves one level: every position reachable from its start, the best score and the figures a
// designer wants (the same statistics as `levtool stats`). On a thread it starts at once and
// takes no time from the frames; without one, Work runs it a slice at a time. Cancel stops the
// search within one batch of positions: a level being edited cancels its old proof and starts a
// new one on every edit, so a proof holds nothing but its own copy of the level.
class LevelProof {
 public:
  LevelProof(const Puzzle& level, size_t memoryBound = kProofMemoryBound, bool onThread = kProofThreads);
  ~LevelProof();  // cancels, and waits for the thread (one batch at most, then its memory)
  LevelProof(const LevelProof&) = delete;
  LevelProof& operator=(const LevelProof&) = delete;

  // Without a thread, searches until the proof ends or keepGoing (asked every few dozen
  // positions) returns false; a cancelled proof gives its memory back here instead. With one,
  // only looks whether the thread has ended (and joins it).
  void Work(const std::function<bool()>& keepGoing);
  // Stops the search: nothing is searched after the batch under way, and the report says
  // Cancelled from now on. The memory goes back on the thread, or in the next Work slices.
  void Cancel();
  // Nothing left to do: answered or cancelled, the memory given back and the thread joined.
  bool Idle() const;
  ProofReport Report() const;

 private:
  // Searches while keepGoing and the search is neither cancelled nor over the bound; true once
  // the proof has an answer (set in final).
  bool Prove(const std::function<bool()>& keepGoing);
  void Answer();

  LevelStatsRun run;
  size_t bound;
  bool threaded;
  std::thread thread;
  std::atomic<bool> cancelled{false};
  std::atomic<uint64_t> positions{0};
  // Set (released) once final holds the answer; the thread writes final before, nobody after.
  std::atomic<bool> answered{false};
  // Set (released) once the thread is done with the run, memory given back included.
  std::atomic<bool> threadDone{false};
  bool joined = false;
  bool overBound = false;
  bool givenBack = false;
  ProofReport final;
};
