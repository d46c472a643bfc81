// Every shipped level's survey, behind the lost-position sign and the hints, completes within the game's memory bound.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/puzzle.h"
#include "solver/advice.h"
#include "support/shipped_archive.h"

namespace {

// A survey over its bound leaves the assists silent on that level, which players would take for
// a fault; a wider key guess once pushed one level over it unnoticed.
TEST(ShippedLevelSurveys, EachCompletesWithinTheBound) {
  AdviceOptions options;
  options.surveyOnThread = false;  // the same search, in this thread, so nothing races the check
  const int levels = ForEachShippedLevel([&](const std::string& name, const Puzzle& start, int) {
    Adviser adviser(options);
    adviser.Ask(start);
    while (adviser.Busy()) adviser.Work([] { return true; });
    EXPECT_TRUE(adviser.SurveyComplete()) << name;
    EXPECT_LE(adviser.PeakSearchBytes(), options.maxBytes) << name;
  });
  EXPECT_EQ(levels, 100) << "build the game_data target first";
}

}  // namespace
