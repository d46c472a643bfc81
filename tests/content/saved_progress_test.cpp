// Saves made with earlier levels and map keep their progress: every level they had open stays open, and their completed
// and mastered counts stay as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "progress/level_par.h"
#include "progress/progress_store.h"
#include "progress/save_slots.h"
#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "render/timeline.h"
#include "resources/level_archive.h"
#include "support/in_memory_files.h"
#include "support/shipped_archive.h"

namespace {

// What a save showed on the map of the levels it was made with, kept beside it as
// "completed N", "mastered N" and one "open NAME" line per level then open.
struct SavedView {
  int completed = -1;
  int mastered = -1;
  std::set<std::string> open;
};

SavedView ReadSavedView(const std::string& path) {
  SavedView view;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("completed ", 0) == 0) view.completed = std::stoi(line.substr(10));
    if (line.rfind("mastered ", 0) == 0) view.mastered = std::stoi(line.substr(9));
    if (line.rfind("open ", 0) == 0) view.open.insert(line.substr(5));
  }
  return view;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SavedProgress : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    archive = new LevelArchive();
    ASSERT_TRUE(LoadShippedArchive(*archive)) << "build the game_data target first";
  }
  static void TearDownTestSuite() {
    delete archive;
    archive = nullptr;
  }
  void TearDown() override {
    ForgetChosenSlot();
    mapMode = false;
  }

  static LevelArchive* archive;
};

LevelArchive* SavedProgress::archive = nullptr;

// The save is read as the game reads slot 1, so a migration the game makes on loading counts;
// the map is then scanned as on entering it, which opens the gates the save has earned.
TEST_P(SavedProgress, KeepsItsOpenLevelsAndCounts) {
  const std::string base = std::string(PEBBLESKIP_SOURCE_DIR "/tests/data/progress/") + GetParam();
  const SavedView saved = ReadSavedView(base + ".txt");
  ASSERT_GE(saved.completed, 0) << base << ".txt";
  ASSERT_GE(saved.mastered, 0) << base << ".txt";
  ASSERT_FALSE(saved.open.empty()) << base << ".txt";

  InMemoryFiles files;
  ASSERT_TRUE(ChooseSaveSlot(0));
  files.files[saveFileName] = ReadBytes(base + ".dat");
  ASSERT_FALSE(files.files[saveFileName].empty()) << base << ".dat";
  ProgressStore progress;
  ASSERT_EQ(LoadProgress(progress, files), FileStatus::kOk);

  std::unique_ptr<Puzzle> map = std::make_unique<Puzzle>();
  const unsigned char* entry = archive->Find(worldMapName);
  ASSERT_NE(entry, nullptr);
  ReadLevelFromMemory(*map, EntryData(entry), EntrySize(entry));
  Timeline timeline;
  WorldMap world(
      *map, timeline, progress, [](const char* name) { return LevelPar(name, nullptr, 0, *archive); },
      [](const char*) { return true; });
  world.ScanMap();

  std::set<std::string> open;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const char* name = map->LevelName(HexPos{x, y});
      if (name == nullptr || name[0] == '_') continue;  // gates
      if (world.CellState(HexPos{x, y}, false) % 256 >= CellAvailable) open.insert(name);
    }
  }
  for (const std::string& name : saved.open) EXPECT_EQ(open.count(name), 1u) << name << " was open and is closed now";
  EXPECT_EQ(numComplete, saved.completed) << "levels completed";
  EXPECT_EQ(numMastered, saved.mastered) << "levels mastered";
}

// Half way (45 levels completed, par still hidden) and late (80 completed, par shown, two in
// three of them at par), both made with the levels of version 1.0.0.
INSTANTIATE_TEST_SUITE_P(Saves, SavedProgress, ::testing::Values("half_way", "late"));

}  // namespace
