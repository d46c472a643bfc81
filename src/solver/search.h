// One run of Dijkstra's search on score over a fixed key layout, for a solve, the statistics or a survey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "solver/bucket_queue.h"
#include "solver/chunked_array.h"
#include "solver/key_layout.h"
#include "solver/solver.h"
#include "solver/state_space.h"
#include "solver/state_store.h"

namespace solver {

enum class SearchEnd { GoalFound, Exhausted, StateLimit, NeedsValue, Paused };

// Solve: the cheapest win, stopping there; lost and won states are not stored. Stats: every
// reachable state, and every move between them listed both at the state it leaves and at the
// state it leads to. Survey: every reachable state but the lost ones, and every move listed at
// the state it leads to. The moves listed at the states they lead to are the way back from the
// won states (WayBack).
enum class SearchMode { Solve, Stats, Survey };

struct Edge {
  uint32_t child;
  uint16_t cost;
  uint8_t move;
};

// One run of Dijkstra's search over a fixed key layout. For a solve, lost states are not stored
// (nothing follows them) and won states are not either: the best one found so far is kept
// aside and proven once every state cheaper than it is expanded. The statistics keep both.
//
// States of one score are expanded in batches: first every state of the batch makes its moves
// and the index slots of the successors are requested from memory, then the stored keys those
// slots point at are requested, and only then are the successors looked up. The cache misses
// of a whole batch overlap instead of following one another. This is exact: successors cost at
// least one point, so nothing a batch stores can change the states of the score being expanded.
class Search {
 public:
  Search(const Puzzle& start, bool worldMap, const KeyLayout& layout, const SolverOptions& opts, SearchMode mode)
      : space(start, worldMap, layout),
        store(layout.words, ExpectedStates(layout.words, opts), opts.hugePages),
        options(opts),
        recordEdges(mode == SearchMode::Stats),
        recordReverse(mode != SearchMode::Solve),
        skipLost(mode == SearchMode::Survey),
        stopAtGoal(mode == SearchMode::Solve),
        reverseFirst(1, opts.hugePages),
        reverseLinks(1, opts.hugePages),
        reverseCosts(1, opts.hugePages) {
    childKeys.assign(static_cast<size_t>(space.Words()) * kMoveCount * kBatch, 0);
  }

  // Stores the start position; its every cell holds a value of its domain by construction.
  void Begin();

  static constexpr size_t kBatch = 8;
  static constexpr size_t kLookAhead = 2 * kBatch;

  // Works until the search ends or keepGoing says stop (Paused); keepGoing is asked between
  // batches.
  SearchEnd Run(const std::function<bool()>& keepGoing);

  bool HasGoal() const { return goal != kNoState || goalDist != kNoGoal; }
  // Frees the queue (the search is over).
  void ReleaseQueue() { queue = BucketQueue(); }
  int GoalDistance() const { return static_cast<int>(goalDist); }

  std::string GoalMoves() const;

  size_t Bytes() const {
    return store.Bytes() + edges.capacity() * sizeof(Edge) + edgeBegin.capacity() * 8 + queue.Bytes() +
           reverseFirst.Bytes() + reverseLinks.Bytes() + reverseCosts.Bytes();
  }
  // Gives back a piece of the search's memory (it is then over); true once the rest is small
  // enough to free at once.
  bool GiveBack(size_t piece) { return GiveBackReverse(piece) && store.GiveBack(piece); }
  // Gives back a piece of the reverse edges (a survey keeps the states after its backward
  // pass); true once they are all given back.
  bool GiveBackReverse(size_t piece) {
    return reverseLinks.GiveBack(piece) && reverseCosts.GiveBack(piece) && reverseFirst.GiveBack(piece);
  }

  // The reverse edges: every expanded state's moves, listed at the state they lead to.
  // Per state: its first edge + 1 (0: none); per edge: the state it comes from | the move << 29,
  // then the next edge of the same state + 1 << 32; and its cost.
  uint32_t FirstReverse(uint32_t s) const { return s < reverseFirst.Size() ? reverseFirst[s] : 0; }
  uint64_t ReverseLink(uint32_t e) const { return reverseLinks[e]; }
  uint16_t ReverseCost(uint32_t e) const { return reverseCosts[e]; }

  StateSpace space;
  StateStore store;
  SolverOptions options;
  bool recordEdges;
  bool recordReverse;
  bool skipLost;
  bool stopAtGoal;
  uint32_t goal = kNoState;  // a stored won state (statistics)
  int missingCell = -1;
  uint8_t missingValue = 0;
  uint64_t expanded = 0;
  std::vector<Edge> edges;
  // Per state: the first of its edges << 3 | their count (states never expanded have none).
  std::vector<uint64_t> edgeBegin;

 private:
  static constexpr size_t kNoGoal = std::numeric_limits<size_t>::max();

  // With a memory bound, the index is made large enough for every state the bound allows, so
  // it never has to grow (and stop the search for a while) later.
  static size_t ExpectedStates(int words, const SolverOptions& opts) {
    if (opts.maxBytes == 0) return 0;
    return opts.maxBytes / (static_cast<size_t>(words) * 8 + 16);
  }

  struct Child {
    uint64_t hash;
    uint32_t parent;
    int32_t dist;
    uint16_t cost;
    uint8_t move;
  };

  // Expands up to kBatch states of bucket g from entry k on.
  SearchEnd ExpandBatch();

  void AddReverse(uint32_t child, uint32_t from, uint8_t move, uint16_t cost);

  BucketQueue queue;
  std::vector<uint64_t> childKeys;  // the keys of one batch's successors
  Child children[kBatch * kMoveCount];
  // Where Run stands: bucket g, its k-th entry.
  size_t g = 0;
  size_t k = 0;
  ChunkedArray<uint32_t> reverseFirst;
  ChunkedArray<uint64_t> reverseLinks;
  ChunkedArray<uint16_t> reverseCosts;
  // The cheapest win seen (for a solve, not stored): its score, parent state and move.
  size_t goalDist = kNoGoal;
  uint32_t goalParent = kNoState;
  int goalMove = 0;
};

}  // namespace solver
