// The way back, by Dijkstra's search on score over the reverse edges, run a piece at a time.
#include "solver/way_back.h"

namespace solver {

SearchEnd WayBack::Run(Search& search, const std::function<bool()>& keepGoing) {
  if (!rootsFound) {
    // Every state's distance unknown, but the won states' 0; they start the way back.
    for (; next < search.store.Count(); ++next) {
      if ((next & 4095) == 0 && !keepGoing()) return SearchEnd::Paused;
      const bool won = search.space.IsWon(search.store.Key(next));
      search.store.dist[next] = won ? 0 : kUnreachedDistance;
      if (won) queue.Push(0, next);
    }
    rootsFound = true;
  }
  for (; g < queue.Count(); ++g, k = 0) {
    for (; k < queue.Size(g); ++k) {
      if ((k & 255) == 0 && !keepGoing()) return SearchEnd::Paused;
      const uint32_t v = queue.At(g, k);
      if (search.store.dist[v] != g) continue;  // reached more cheaply since
      for (uint32_t e = search.FirstReverse(v); e != 0;) {
        const uint64_t link = search.ReverseLink(e - 1);
        const uint32_t from = static_cast<uint32_t>(link) & kParentMask;
        const size_t d = g + search.ReverseCost(e - 1);
        if (d > static_cast<size_t>(kMaxDistance)) return SearchEnd::StateLimit;
        if (d < search.store.dist[from]) {
          search.store.dist[from] = static_cast<uint16_t>(d);
          search.store.parent[from] = static_cast<uint32_t>(link >> 29) & 7;
          queue.Push(d, from);
        }
        e = static_cast<uint32_t>(link >> 32);
      }
    }
    queue.Release(g);
  }
  queue = BucketQueue();
  return SearchEnd::Exhausted;
}

}  // namespace solver
