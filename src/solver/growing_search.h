// Searches run one after another, each with a wider key layout, until one meets no cell value outside it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "puzzle/puzzle.h"
#include "solver/key_layout.h"
#include "solver/search.h"
#include "solver/solver.h"

namespace solver {

// Wall-clock seconds since t0, for the figures a search reports.
double SecondsSince(std::chrono::steady_clock::time_point t0);
// What a search that ended so proves.
SolveStatus StatusOf(SearchEnd end);

// Runs searches until one completes without meeting a cell value outside its layout.
class GrowingSearch {
 public:
  GrowingSearch(const Puzzle& start, const SolverOptions& opts, SearchMode mode)
      : startCopy(start),
        worldMap(start.IsWorldMap()),
        layout(start),
        options(opts),
        mode(mode),
        t0(std::chrono::steady_clock::now()) {}

  // The memory given back per step of a search that ended: about a millisecond's worth.
  static constexpr size_t kGiveBackPiece = size_t(1) << 20;

  // Returns true once finished; end holds how.
  bool Run(const std::function<bool()>& keepGoing);

  void Restart();

  // Gives back the memory of ended searches a piece at a time while keepGoing; true once all
  // of it is given back.
  bool GiveBackRetired(const std::function<bool()>& keepGoing);

  // Ends the search (an unfinished one proves nothing) and gives back its memory too.
  bool GiveBack(const std::function<bool()>& keepGoing);

  Puzzle startCopy;
  bool worldMap;
  KeyLayout layout;
  SolverOptions options;
  SearchMode mode;
  std::chrono::steady_clock::time_point t0;
  std::unique_ptr<Search> search;
  std::vector<std::unique_ptr<Search>> retired;  // searches that met a new cell value
  bool finished = false;
  SearchEnd end = SearchEnd::Exhausted;
  uint64_t expanded = 0;
  int restarts = 0;
  size_t peak = 0;
  SolveResult result;
};

}  // namespace solver
