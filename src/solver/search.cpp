// The search's expansion of states in batches whose memory loads overlap, and the path back to the start.
#include "solver/search.h"

namespace solver {

void Search::Begin() {
  std::vector<uint64_t> startKey(space.Words());
  space.EncodeFull(startKey.data());
  bool inserted = false;
  const uint32_t s0 = store.Intern(startKey.data(), store.Hash(startKey.data()), inserted);
  store.dist[s0] = 0;
  queue.Push(0, s0);
}

SearchEnd Search::Run(const std::function<bool()>& keepGoing) {
  for (; g < queue.Count(); ++g, k = 0) {
    // Every state cheaper than the best win kept aside has been expanded: it is optimal.
    if (stopAtGoal && goalDist <= g) return SearchEnd::GoalFound;
    while (k < queue.Size(g)) {
      if (!keepGoing()) return SearchEnd::Paused;
      const SearchEnd end = ExpandBatch();
      if (end != SearchEnd::Exhausted) return end;
    }
    queue.Release(g);
  }
  return HasGoal() ? SearchEnd::GoalFound : SearchEnd::Exhausted;
}

std::string Search::GoalMoves() const {
  std::string moves;
  uint32_t s = goal;
  if (s == kNoState) {
    // The goal was kept aside: its own move first, then the stored path to its parent.
    moves += MoveChar(goalMove);
    s = goalParent;
  }
  for (; store.parent[s] != kNoState; s = store.parent[s] & kParentMask) moves += MoveChar(store.parent[s] >> 29);
  return std::string(moves.rbegin(), moves.rend());
}

SearchEnd Search::ExpandBatch() {
  const int words = space.Words();
  const size_t size = queue.Size(g);
  size_t childCount = 0;
  uint32_t parents[kBatch];
  int childrenOf[kBatch];
  size_t expandedHere = 0;
  for (size_t n = 0; n < kBatch && k < size; ++n, ++k) {
    // The states of a bucket lie anywhere in memory: start loading the ones a little ahead.
    if (k + kLookAhead < size) {
      const uint32_t ahead = queue.At(g, k + kLookAhead);
      __builtin_prefetch(&store.dist[ahead]);
      __builtin_prefetch(store.Key(ahead));
    }
    const uint32_t s = queue.At(g, k);
    if (store.dist[s] != g) continue;  // reached more cheaply since
    const uint64_t* key = store.Key(s);
    if (space.IsWon(key)) {
      if (goal == kNoState) {
        goal = s;
        goalDist = g;
      }
      if (stopAtGoal) return SearchEnd::GoalFound;
      continue;
    }
    if (space.IsDead(key)) continue;
    ++expanded;
    space.Load(key);
    const size_t before = childCount;
    for (int m = 0; m < kMoveCount; ++m) {
      uint64_t* childKey = childKeys.data() + childCount * words;
      int cost = 0;
      int missing = -1;
      uint8_t value = 0;
      if (!space.TryMove(m, childKey, cost, missing, value)) continue;
      if (missing >= 0) {
        missingCell = missing;
        missingValue = value;
        return SearchEnd::NeedsValue;
      }
      const int32_t d = static_cast<int32_t>(g) + cost;
      if (d > kMaxDistance) return SearchEnd::StateLimit;
      // A survey needs no lost states: nothing follows them and they win nothing.
      if (skipLost && space.IsDead(childKey)) continue;
      if (stopAtGoal && (space.IsDead(childKey) || space.IsWon(childKey))) {
        // Lost: nothing follows. Won: kept aside if it is the cheapest win so far.
        if (space.IsWon(childKey) && static_cast<size_t>(d) < goalDist) {
          goalDist = static_cast<size_t>(d);
          goalParent = s;
          goalMove = m;
        }
        continue;
      }
      Child& c = children[childCount++];
      c.hash = store.Hash(childKey);
      c.parent = s;
      c.dist = d;
      c.cost = static_cast<uint16_t>(cost > 65535 ? 65535 : cost);
      c.move = static_cast<uint8_t>(m);
      store.Prefetch(c.hash);
    }
    parents[expandedHere] = s;
    childrenOf[expandedHere] = static_cast<int>(childCount - before);
    ++expandedHere;
  }
  for (size_t c = 0; c < childCount; ++c) store.PrefetchKey(children[c].hash);
  size_t c = 0;
  for (size_t e = 0; e < expandedHere; ++e) {
    const uint32_t s = parents[e];
    if (recordEdges) {
      if (edgeBegin.size() < store.Count()) edgeBegin.resize(store.Count(), 0);
      edgeBegin[s] = static_cast<uint64_t>(edges.size()) << 3 | static_cast<uint64_t>(childrenOf[e]);
    }
    for (int n = 0; n < childrenOf[e]; ++n, ++c) {
      const Child& ch = children[c];
      bool inserted = false;
      const uint32_t child = store.Intern(childKeys.data() + c * words, ch.hash, inserted);
      if (ch.dist < store.dist[child]) {
        store.dist[child] = static_cast<uint16_t>(ch.dist);
        store.parent[child] = s | static_cast<uint32_t>(ch.move) << 29;
        queue.Push(static_cast<size_t>(ch.dist), child);
      }
      if (recordEdges) edges.push_back(Edge{child, ch.cost, ch.move});
      if (recordReverse) AddReverse(child, s, ch.move, ch.cost);
    }
    if (store.Count() > kMaxStates) return SearchEnd::StateLimit;
    if (options.maxStates != 0 && store.Count() > options.maxStates) return SearchEnd::StateLimit;
  }
  if (options.maxBytes != 0 && Bytes() > options.maxBytes) return SearchEnd::StateLimit;
  return SearchEnd::Exhausted;
}

void Search::AddReverse(uint32_t child, uint32_t from, uint8_t move, uint16_t cost) {
  // Memory from the system is zeroed: a state appended here has no edge yet.
  while (reverseFirst.Size() < store.Count()) reverseFirst.Append();
  const uint32_t e = static_cast<uint32_t>(reverseLinks.Append());
  reverseCosts.Append();
  reverseLinks[e] = (from | static_cast<uint64_t>(move) << 29) | static_cast<uint64_t>(reverseFirst[child]) << 32;
  reverseCosts[e] = cost;
  reverseFirst[child] = e + 1;
}

}  // namespace solver
