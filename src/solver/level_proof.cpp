// A level's proof run on its own thread or in slices, its answer read from the level statistics.
#include "solver/level_proof.h"

#include "puzzle/puzzle.h"
#include "solver/keep_step_parity.h"

namespace {

// Proves a level by running LevelStatsRun to its end and turning the statistics into a
// ProofReport. With a thread, the constructor's lambda searches and then gives the memory back,
// and Work merely joins it; without one, successive Work calls do the same two steps in slices.
// Prove polls for a cancel and the memory bound, and Answer fills final. Report reads final once
// answered is set, so final must be complete before that store.
SolverOptions ProofOptions(size_t bound, bool onThread) {
  SolverOptions options;
  options.maxBytes = bound;
  // A huge page's first touch costs a good part of a millisecond: too much inside a slice.
  options.hugePages = onThread;
  return options;
}

}  // namespace

LevelProof::LevelProof(const Puzzle& level, size_t memoryBound, bool onThread)
    : run(level, ProofOptions(memoryBound, onThread)), bound(memoryBound), threaded(onThread) {
  final.memoryBound = bound;
  if (!threaded) return;
  // Started in the body, once every member is initialised, since the lambda uses members declared
  // after thread.
  thread = std::thread([this] {
    if (Prove([] { return true; })) answered.store(true, std::memory_order_release);
    run.GiveBack([] { return true; });
    threadDone.store(true, std::memory_order_release);
  });
}

LevelProof::~LevelProof() {
  cancelled.store(true, std::memory_order_relaxed);
  if (thread.joinable()) thread.join();
}

bool LevelProof::Prove(const std::function<bool()>& keepGoing) {
  const bool ended = run.Run([&] {
    positions.store(run.States(), std::memory_order_relaxed);
    if (cancelled.load(std::memory_order_relaxed)) return false;
    // run.Bytes() counts the way back too, while the search compares options.maxBytes with its own
    // memory alone. A bound of 0 means no limit here.
    if (bound != 0 && run.Bytes() > bound) {
      overBound = true;
      return false;
    }
    return keepGoing();
  });
  // Going over the bound is an answer too (TooBig); a pause or a cancel is not.
  if (!ended && !overBound) return false;
  Answer();
  return true;
}

void LevelProof::Answer() {
  const LevelStats& stats = run.Stats();
  final.positions = overBound ? run.States() : stats.reachableStates;
  positions.store(final.positions, std::memory_order_relaxed);
  if (overBound || stats.status == SolveStatus::StateLimit) {
    final.state = ProofState::TooBig;
    return;
  }
  final.deadEnds = stats.deadEndStates;
  if (stats.status == SolveStatus::Unsolvable) {
    final.state = ProofState::Unwinnable;
    return;
  }
  final.state = ProofState::Winnable;
  final.moves = static_cast<int>(stats.moves.size());
  final.bestScore = stats.optimum;
  final.solution = stats.moves;
  final.difficulty = DifficultyFigure(stats);
}

void LevelProof::Work(const std::function<bool()>& keepGoing) {
  if (threaded) {
    if (!joined && threadDone.load(std::memory_order_acquire)) {
      // threadDone is the lambda's last store, so this waits only for the thread to exit; joined
      // prevents a second join.
      thread.join();
      joined = true;
    }
    return;
  }
  if (givenBack) return;
  KeepStepParity keep;
  if (!cancelled.load(std::memory_order_relaxed) && !answered.load(std::memory_order_relaxed)) {
    if (!Prove(keepGoing)) return;
    answered.store(true, std::memory_order_relaxed);
  }
  givenBack = run.GiveBack(keepGoing);
}

void LevelProof::Cancel() { cancelled.store(true, std::memory_order_relaxed); }

bool LevelProof::Idle() const { return threaded ? joined : givenBack; }

ProofReport LevelProof::Report() const {
  if (answered.load(std::memory_order_acquire)) return final;
  ProofReport report;
  report.memoryBound = bound;
  report.positions = positions.load(std::memory_order_relaxed);
  report.state = cancelled.load(std::memory_order_relaxed) ? ProofState::Cancelled : ProofState::Searching;
  return report;
}
