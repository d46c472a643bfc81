// The survey of a level behind its narrow interface.
#include "solver/level_survey.h"

#include "solver/survey.h"

using solver::Survey;

// Forwards each LevelSurvey call to a solver::Survey held in Impl, so code that includes
// level_survey.h does not depend on solver/survey.h.
struct LevelSurvey::Impl {
  Impl(const Puzzle& start, const SolverOptions& options) : survey(start, options) {}
  Survey survey;
};

LevelSurvey::LevelSurvey(const Puzzle& start, const SolverOptions& options)
    : impl(std::make_unique<Impl>(start, options)) {}
// Defined here, where Impl is complete: unique_ptr needs the full type to delete it, so defaulting
// this in the header would not compile for its users.
LevelSurvey::~LevelSurvey() = default;
bool LevelSurvey::Run(const std::function<bool()>& keepGoing) { return impl->survey.Run(keepGoing); }
bool LevelSurvey::Finished() const { return impl->survey.Finished(); }
bool LevelSurvey::Complete() const { return impl->survey.Complete(); }
size_t LevelSurvey::Bytes() const { return impl->survey.Bytes(); }
uint64_t LevelSurvey::States() const { return impl->survey.States(); }
SurveyAnswer LevelSurvey::Look(const Puzzle& position, char& nextMove, int& rest) const {
  return impl->survey.Look(position, nextMove, rest);
}
bool LevelSurvey::GiveBack(const std::function<bool()>& keepGoing) { return impl->survey.GiveBack(keepGoing); }
