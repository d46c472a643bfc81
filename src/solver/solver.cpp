// The optimal solve behind its narrow interface: a growing search that stops at the cheapest win.
#include "solver/solver.h"

#include "puzzle/puzzle.h"
#include "solver/growing_search.h"

using solver::GrowingSearch;
using solver::SearchMode;

// Keeping the search behind this pointer lets the header get by with a forward-declared Puzzle and
// none of the search's own types.
struct SolverRun::Impl {
  Impl(const Puzzle& start, const SolverOptions& options) : run(start, options, SearchMode::Solve) {}
  GrowingSearch run;
};

SolverRun::SolverRun(const Puzzle& start, const SolverOptions& options)
    : impl(std::make_unique<Impl>(start, options)) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
SolverRun::~SolverRun() = default;
bool SolverRun::Run(const std::function<bool()>& keepGoing) { return impl->run.Run(keepGoing); }
bool SolverRun::Finished() const { return impl->run.finished; }
bool SolverRun::GiveBack(const std::function<bool()>& keepGoing) { return impl->run.GiveBack(keepGoing); }
const SolveResult& SolverRun::Result() const { return impl->run.result; }
// The search pointer can be null, which counts as no memory.
size_t SolverRun::Bytes() const { return impl->run.search ? impl->run.search->Bytes() : 0; }

SolveResult SolveLevel(const Puzzle& start, const SolverOptions& options) {
  SolverRun run(start, options);
  // With a keepGoing that never says stop, one call runs until the search ends, so the result
  // copied out is final.
  run.Run([] { return true; });
  return run.Result();
}
