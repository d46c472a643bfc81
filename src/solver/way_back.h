// The way back from every won state: the lowest score still needed to win from each state a search stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "solver/bucket_queue.h"
#include "solver/search.h"

namespace solver {

// The way back from every won state over a finished search's reverse edges, by Dijkstra's search
// on score: it leaves in each state's distance the lowest score still needed to win
// (kUnreachedDistance: none) and in its parent word the move that begins that way, replacing
// what the forward search left there. Run a piece at a time.
class WayBack {
 public:
  // Paused when keepGoing said stop, StateLimit when a distance outgrows its 16 bits, else
  // Exhausted (done).
  SearchEnd Run(Search& search, const std::function<bool()>& keepGoing);
  size_t Bytes() const { return queue.Bytes(); }

 private:
  BucketQueue queue;
  bool rootsFound = false;
  uint32_t next = 0;  // the next state to look at for the roots
  size_t g = 0;       // then bucket g, its k-th entry
  size_t k = 0;
};

}  // namespace solver
