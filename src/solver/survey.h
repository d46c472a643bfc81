// A survey's phases: every state reachable from the start, the way back from the won ones, then look-ups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "solver/growing_search.h"
#include "solver/level_survey.h"
#include "solver/way_back.h"

namespace solver {

// A survey: the search of every state reachable from the start (lost ones left out), then the
// way back from every won state. Then the edges go back to the system; the states, their index
// and each one's lowest score still needed and first move stay for look-ups.
class Survey {
 public:
  Survey(const Puzzle& start, const SolverOptions& options)
      : run(start, options, SearchMode::Survey), window(start.drawnWindow) {}

  bool Run(const std::function<bool()>& keepGoing);

  bool Finished() const { return phase == Phase::Done || phase == Phase::Failed; }
  bool Complete() const { return phase == Phase::Done; }
  size_t Bytes() const { return (run.search ? run.search->Bytes() : 0) + wayBack.Bytes(); }
  uint64_t States() const { return run.search ? run.search->store.Count() : 0; }

  SurveyAnswer Look(const Puzzle& p, char& nextMove, int& rest) const;

  bool GiveBack(const std::function<bool()>& keepGoing);

 private:
  enum class Phase { Explore, Backward, Trim, Done, Failed };

  bool Fail() {
    phase = Phase::Failed;
    return true;
  }

  GrowingSearch run;
  LevelView window;
  Phase phase = Phase::Explore;
  WayBack wayBack;
};

}  // namespace solver
