// Every shipped level's survey, behind the lost-position sign and the hints, completes within the game's memory bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/level_archive.h"
#include "solver/advice.h"
#include "support/shipped_archive.h"

namespace {

// A survey over its bound leaves the assists silent on that level, which players would take for
// a fault; a wider key guess once pushed one level over it unnoticed.
TEST(ShippedLevelSurveys, EachCompletesWithinTheBound) {
  LevelArchive archive;
  ASSERT_TRUE(LoadShippedArchive(archive)) << "build the game_data target first";
  AdviceOptions options;
  options.surveyOnThread = false;  // the same search, in this thread, so nothing races the check
  int levels = 0;
  for (int i = 0; i < archive.count; ++i) {
    const std::string name = LevelArchive::EntryName(archive.index[i]);
    if (name == worldMapName) continue;
    ++levels;
    auto start = std::make_unique<Puzzle>();
    const unsigned char* entry = archive.Find(name.c_str());
    ASSERT_NE(entry, nullptr) << name;
    ReadLevelFromMemory(*start, EntryData(entry), EntrySize(entry));
    Adviser adviser(options);
    adviser.Ask(*start);
    while (adviser.Busy()) adviser.Work([] { return true; });
    EXPECT_TRUE(adviser.SurveyComplete()) << name;
    EXPECT_LE(adviser.PeakSearchBytes(), options.maxBytes) << name;
  }
  EXPECT_EQ(levels, 100);
}

}  // namespace
