// The level statistics: every reachable state with its moves both ways, then the way back from the won states.
#include "solver/level_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "solver/growing_search.h"
#include "solver/way_back.h"

using namespace solver;

namespace {

// States looked at between two questions to keepGoing in the passes over every state.
constexpr size_t kStatesPerCheck = 4096;

}  // namespace

// Works the statistics out in phases: Explore stores the reachable states, Ends counts the won and
// lost ones, Backward finds what each still needs to win, and Choices counts dead ends and moves.
// The order matters: Choices reads the distances Backward leaves in the store, and solution must
// be read before that pass. Progress is kept in members, so a paused Run picks up where it
// stopped.
struct LevelStatsRun::Impl {
  Impl(const Puzzle& start, const SolverOptions& options)
      : run(start, options, SearchMode::Stats), t0(std::chrono::steady_clock::now()) {}

  bool Run(const std::function<bool()>& keepGoing);
  // Counts the won and lost states; true once all are counted.
  bool CountEnds(const std::function<bool()>& keepGoing);
  // Counts the dead ends and the choices along the solution; true once done.
  bool CountChoices(const std::function<bool()>& keepGoing);
  bool Finish(SolveStatus status) {
    stats.status = status;
    // Measured from construction, so pauses between calls to Run are included.
    stats.seconds = SecondsSince(t0);
    phase = Phase::Done;
    return true;
  }

  enum class Phase { Explore, Ends, Backward, Choices, Done };

  GrowingSearch run;
  std::chrono::steady_clock::time_point t0;
  Phase phase = Phase::Explore;
  WayBack wayBack;
  // The states along the solution found, from the start up to the one before the win, read
  // before the way back writes its first moves over the parents.
  std::vector<uint32_t> solution;
  size_t next = 0;  // the next state a pass over every state looks at
  LevelStats stats;
};

bool LevelStatsRun::Impl::Run(const std::function<bool()>& keepGoing) {
  for (;;) {
    switch (phase) {
      case Phase::Explore: {
        if (!run.Run(keepGoing)) return false;
        stats.statesExpanded = run.expanded;
        stats.peakBytes = run.peak;
        stats.status = StatusOf(run.end);
        if (stats.status == SolveStatus::StateLimit) return Finish(stats.status);
        Search& search = *run.search;
        const StateStore& store = search.store;
        stats.reachableStates = store.Count();
        if (stats.status == SolveStatus::Solved) {
          stats.optimum = search.GoalDistance();
          stats.moves = search.GoalMoves();
          // Walks from the win back to the start, whose parent is kNoState; a start already won
          // leaves solution empty. A parent word holds the move from bit 29 up: state 5 left by
          // move 2 is 5 + (2 << 29) = 1073741829, and the mask gives 5 again.
          for (uint32_t p = store.parent[search.goal]; p != kNoState; p = store.parent[p & kParentMask]) {
            solution.push_back(p & kParentMask);
          }
        }
        // The search extends edgeBegin only when it expands a state, so states stored last, or a
        // start already won, can lie past its end. The zeros added here read as no moves and keep
        // the lookups in CountChoices within range.
        search.edgeBegin.resize(store.Count(), 0);
        next = 0;
        phase = Phase::Ends;
        break;
      }
      case Phase::Ends:
        if (!CountEnds(keepGoing)) return false;
        next = 0;
        phase = Phase::Backward;
        break;
      case Phase::Backward: {
        // Lowest score still needed to win, from every state.
        const SearchEnd e = wayBack.Run(*run.search, keepGoing);
        if (e == SearchEnd::Paused) return false;
        if (e == SearchEnd::StateLimit) return Finish(SolveStatus::StateLimit);
        phase = Phase::Choices;
        break;
      }
      case Phase::Choices:
        if (!CountChoices(keepGoing)) return false;
        return Finish(stats.status);
      case Phase::Done: return true;
    }
  }
}

bool LevelStatsRun::Impl::CountEnds(const std::function<bool()>& keepGoing) {
  const Search& search = *run.search;
  const size_t n = search.store.Count();
  for (; next < n; ++next) {
    // Asked before the state is counted and before next moves on, so a pass stopped at state 4096
    // resumes there and counts it once.
    if (next % kStatesPerCheck == 0 && !keepGoing()) return false;
    const uint64_t* key = search.store.Key(static_cast<uint32_t>(next));
    if (search.space.IsWon(key)) {
      ++stats.wonStates;
    } else if (search.space.IsDead(key)) {
      ++stats.lostStates;
    }
  }
  return true;
}

bool LevelStatsRun::Impl::CountChoices(const std::function<bool()>& keepGoing) {
  const Search& search = *run.search;
  const StateStore& store = search.store;
  // After the way back, dist holds the score still needed to win, no longer the score from the
  // start.
  auto toGoal = [&store](uint32_t s) -> int { return store.dist[s]; };
  constexpr int kUnreached = kUnreachedDistance;
  const size_t n = store.Count();
  for (; next < n; ++next) {
    if (next % kStatesPerCheck == 0 && !keepGoing()) return false;
    if (toGoal(static_cast<uint32_t>(next)) == kUnreached) ++stats.deadEndStates;
  }
  const std::vector<uint64_t>& begin = search.edgeBegin;
  // Choices along the solution.
  for (const uint32_t s : solution) {
    // The low three bits are the count, the rest the first edge: 83 is 10 << 3 | 3, so edges 10,
    // 11 and 12.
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
    // With an optimum of 9, a first move costing 2 is optimal if its child still needs 7.
    if (stats.status == SolveStatus::Solved && static_cast<int>(e.cost) + toGoal(e.child) == stats.optimum) {
      ++stats.optimalFirstMoves;
    }
  }
  return true;
}

LevelStatsRun::LevelStatsRun(const Puzzle& start, const SolverOptions& options)
    : impl(std::make_unique<Impl>(start, options)) {}
LevelStatsRun::~LevelStatsRun() = default;
bool LevelStatsRun::Run(const std::function<bool()>& keepGoing) { return impl->Run(keepGoing); }
bool LevelStatsRun::Finished() const { return impl->phase == Impl::Phase::Done; }
const LevelStats& LevelStatsRun::Stats() const { return impl->stats; }
uint64_t LevelStatsRun::States() const { return impl->run.search ? impl->run.search->store.Count() : 0; }
size_t LevelStatsRun::Bytes() const {
  return (impl->run.search ? impl->run.search->Bytes() : 0) + impl->wayBack.Bytes();
}
bool LevelStatsRun::GiveBack(const std::function<bool()>& keepGoing) {
  // Overwrites even a Solved status set by Explore, because the later counts are incomplete.
  // Finish also sets Done, so further calls go on giving memory back without touching the
  // statistics.
  if (impl->phase != Impl::Phase::Done) impl->Finish(SolveStatus::StateLimit);
  impl->wayBack = WayBack();
  return impl->run.GiveBack(keepGoing);
}

LevelStats ComputeLevelStats(const Puzzle& start, const SolverOptions& options) {
  LevelStatsRun run(start, options);
  run.Run([] { return true; });
  return run.Stats();
}

// For 10 moves, 4 of them forced, 5 trap moves and 250 dead ends among 1000 states: 6 * (0.5 +
// 0.25) * (1 + 5 / 20) + 3 = 8.625.
double DifficultyFigure(const LevelStats& stats) {
  if (stats.status != SolveStatus::Solved) return -1.0;
  const double moves = static_cast<double>(stats.moves.size());
  // A start already won has no moves, and the trap share below divides by their number.
  if (moves == 0) return 0.0;
  const double decisions = moves - stats.forcedMoves;
  const double reachable = static_cast<double>(std::max<uint64_t>(1, stats.reachableStates));
  const double deadShare = static_cast<double>(stats.deadEndStates) / reachable;
  const double traps = stats.trapMoves / (2.0 * moves);
  return decisions * (0.5 + deadShare) * (1.0 + traps) + std::log10(reachable);
}
