// The survey run in phases, and a position looked up in what it found.
#include "solver/survey.h"

#include <vector>

namespace solver {

// One call passes through as many phases as keepGoing allows; a false return leaves phase
// unchanged, so the next call resumes there. True also covers failure, which Complete() tells
// apart.
bool Survey::Run(const std::function<bool()>& keepGoing) {
  for (;;) {
    switch (phase) {
      case Phase::Explore:
        if (!run.Run(keepGoing)) return false;
        if (run.end == SearchEnd::StateLimit) return Fail();
        run.search->ReleaseQueue();
        phase = Phase::Backward;
        break;
      case Phase::Backward: {
        const SearchEnd e = wayBack.Run(*run.search, keepGoing);
        if (e == SearchEnd::Paused) return false;
        if (e == SearchEnd::StateLimit) return Fail();
        phase = Phase::Trim;
        break;
      }
      case Phase::Trim:
        // Only the way back follows the reverse edges; Look reads just the stored states.
        while (!run.search->GiveBackReverse(GrowingSearch::kGiveBackPiece)) {
          if (!keepGoing()) return false;
        }
        phase = Phase::Done;
        return true;
      case Phase::Done:
      case Phase::Failed: return true;
    }
  }
}

SurveyAnswer Survey::Look(const Puzzle& p, char& nextMove, int& rest) const {
  if (phase != Phase::Done || p.IsWorldMap()) return SurveyAnswer::NotSurveyed;
  if (p.drawnWindow.scrollX != window.scrollX || p.drawnWindow.scrollY != window.scrollY) {
    return SurveyAnswer::NotSurveyed;  // boats burst elsewhere: another level's futures
  }
  // Lost states are left out of the search, so a lookup would answer NotSurveyed for them.
  if (p.dead) return SurveyAnswer::Lost;
  const Search& search = *run.search;
  std::vector<uint64_t> key(run.layout.words);
  if (!run.layout.Encode(p, key.data())) return SurveyAnswer::NotSurveyed;
  const uint32_t s = search.store.Lookup(key.data());
  if (s == kNoState) return SurveyAnswer::NotSurveyed;
  const uint16_t d = search.store.dist[s];
  if (d == kUnreachedDistance) return SurveyAnswer::Lost;
  // Must precede reading parent: nothing undercuts a won state's distance of 0, so its word is
  // still the forward search's.
  if (search.space.IsWon(key.data())) return SurveyAnswer::Won;
  // The way back left a bare move number here: 2 gives '2', 6 gives 'j'.
  nextMove = MoveChar(static_cast<int>(search.store.parent[s]));
  rest = d;
  return SurveyAnswer::Winnable;
}

bool Survey::GiveBack(const std::function<bool()>& keepGoing) {
  // Ending early counts as failure, so Look answers NotSurveyed.
  if (!Finished()) phase = Phase::Failed;
  return run.GiveBack(keepGoing);
}

}  // namespace solver
