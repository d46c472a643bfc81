// The level statistics: every reachable state with its moves both ways, then the way back from the won states.
#include "solver/level_stats.h"

#include <chrono>
#include <vector>

#include "solver/growing_search.h"
#include "solver/way_back.h"

using namespace solver;

LevelStats ComputeLevelStats(const Puzzle& start, const SolverOptions& options) {
  const auto t0 = std::chrono::steady_clock::now();
  LevelStats stats;
  GrowingSearch run(start, options, SearchMode::Stats);
  run.Run([] { return true; });
  Search& search = *run.search;
  stats.statesExpanded = run.expanded;
  stats.peakBytes = run.peak;
  stats.status = StatusOf(run.end);
  if (stats.status != SolveStatus::StateLimit) {
    const StateStore& store = search.store;
    const size_t n = store.Count();
    stats.reachableStates = n;
    if (stats.status == SolveStatus::Solved) {
      stats.optimum = search.GoalDistance();
      stats.moves = search.GoalMoves();
    }
    std::vector<uint64_t>& begin = search.edgeBegin;
    begin.resize(n, 0);
    // The states along the solution found, from the start up to the one before the win, read
    // before the way back writes its first moves over the parents.
    std::vector<uint32_t> solution;
    if (stats.status == SolveStatus::Solved) {
      for (uint32_t p = store.parent[search.goal]; p != kNoState; p = store.parent[p & kParentMask]) {
        solution.push_back(p & kParentMask);
      }
    }
    for (size_t s = 0; s < n; ++s) {
      const uint64_t* key = store.Key(static_cast<uint32_t>(s));
      if (search.space.IsWon(key)) {
        ++stats.wonStates;
      } else if (search.space.IsDead(key)) {
        ++stats.lostStates;
      }
    }
    // Lowest score still needed to win, from every state.
    WayBack wayBack;
    if (wayBack.Run(search, [] { return true; }) == SearchEnd::StateLimit) {
      stats.status = SolveStatus::StateLimit;
      stats.seconds = SecondsSince(t0);
      return stats;
    }
    auto toGoal = [&store](uint32_t s) -> int { return store.dist[s]; };
    constexpr int kUnreached = kUnreachedDistance;
    for (size_t s = 0; s < n; ++s) {
      if (toGoal(static_cast<uint32_t>(s)) == kUnreached) ++stats.deadEndStates;
    }
    // Choices along the solution.
    for (const uint32_t s : solution) {
      const uint64_t from = begin[s] >> 3, moves = begin[s] & 7;
      if (moves == 1) ++stats.forcedMoves;
      for (uint64_t k = from; k < from + moves; ++k) {
        if (toGoal(search.edges[k].child) == kUnreached) ++stats.trapMoves;
      }
    }
    const uint64_t first = begin[0] >> 3, count = begin[0] & 7;
    for (uint64_t k = first; k < first + count; ++k) {
      const Edge& e = search.edges[k];
      ++stats.firstMoves;
      if (toGoal(e.child) == kUnreached) continue;
      ++stats.winnableFirstMoves;
      if (stats.status == SolveStatus::Solved && static_cast<int>(e.cost) + toGoal(e.child) == stats.optimum) {
        ++stats.optimalFirstMoves;
      }
    }
  }
  stats.seconds = SecondsSince(t0);
  return stats;
}