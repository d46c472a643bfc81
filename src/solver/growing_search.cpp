// Growing searches: restarts with a widened layout, and the memory of ended searches given back in pieces.
#include "solver/growing_search.h"

#include <algorithm>
#include <utility>

namespace solver {

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

SolveStatus StatusOf(SearchEnd end) {
  switch (end) {
    case SearchEnd::GoalFound: return SolveStatus::Solved;
    case SearchEnd::StateLimit: return SolveStatus::StateLimit;
    default: return SolveStatus::Unsolvable;
  }
}

bool GrowingSearch::Run(const std::function<bool()>& keepGoing) {
  if (finished) return true;
  for (;;) {
    // A search started again first gives the memory of the last one back.
    if (!GiveBackRetired(keepGoing)) return false;
    if (!search) {
      search = std::make_unique<Search>(startCopy, worldMap, layout, options, mode);
      search->Begin();
    }
    const SearchEnd e = search->Run(keepGoing);
    peak = std::max(peak, search->Bytes());
    if (e == SearchEnd::Paused) return false;
    if (e == SearchEnd::NeedsValue) {
      Restart();
      continue;
    }
    end = e;
    finished = true;
    expanded += search->expanded;
    result.status = StatusOf(e);
    if (result.status == SolveStatus::Solved) {
      result.optimum = search->GoalDistance();
      result.moves = search->GoalMoves();
    }
    result.statesExpanded = expanded;
    result.statesStored = search->store.Count();
    result.peakBytes = peak;
    result.seconds = SecondsSince(t0);
    return true;
  }
}

void GrowingSearch::Restart() {
  expanded += search->expanded;
  peak = std::max(peak, search->Bytes());
  layout.Widen(search->missingCell, search->missingValue);
  // No shipped level starts a search again; one that does twice has spinners carrying tiles
  // about, and would otherwise start again for every cell they reach.
  if (++restarts == 2) layout.GuessCarried(startCopy);
  retired.push_back(std::move(search));
}

bool GrowingSearch::GiveBackRetired(const std::function<bool()>& keepGoing) {
  while (!retired.empty()) {
    if (!keepGoing()) return false;
    if (retired.back()->GiveBack(kGiveBackPiece)) retired.pop_back();
  }
  return true;
}

bool GrowingSearch::GiveBack(const std::function<bool()>& keepGoing) {
  if (!finished) {
    finished = true;
    result.status = SolveStatus::StateLimit;
  }
  if (search) retired.push_back(std::move(search));
  return GiveBackRetired(keepGoing);
}

}  // namespace solver
