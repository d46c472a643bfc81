// Runs the real HexPuzzle in a temporary directory holding a small level archive and flat pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "menus/menu.h"
#include "progress/progress_store.h"
#include "progress/save_slots.h"
#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "render/fade_render.h"
#include "render/projection.h"
#include "render/scroll_render.h"
#include "resources/archive_writer.h"
#include "resources/image_writer.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/hex_puzzle_input.h"
#include "shell/process_values.h"
#include "shell/shell.h"

namespace hex_puzzle_test {

constexpr const char* kFirstLevel = "Levels\\0_green\\triangular.lev";
constexpr const char* kMap = "Levels\\map_maybe\\map.lev";
constexpr const char* kTwoStepLevel = "Levels\\0_green\\hive.lev";
constexpr const char* kThirdLevel = "Levels\\0_green\\asymmetrix.lev";

// Where the test levels put things (before the reader's small-level shift).
constexpr HexPos kMapFirstMarker{4, 20};
constexpr HexPos kMapSecondMarker{5, 19};
constexpr HexPos kMapThirdMarker{6, 19};

// A field of Floor around the player, wide enough for hops of up to three cells in every
// direction, with one Green tile far off so no move wins.
inline std::vector<unsigned char> OpenFieldLevel() {
  Puzzle p;
  p.ClearLevel();
  for (int x = 2; x <= 14; ++x)
    for (int y = 2; y <= 14; ++y) p.tiles[CellIndex(HexPos{x, y})] = Floor;
  p.tiles[CellIndex(HexPos{2, 2})] = Green;
  p.playerPos = HexPos{8, 8};
  p.par = 5;
  const std::vector<uint8_t> bytes = WriteLevelToMemory(p);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Floor, Green, Floor in a row going SouthEast: two steps SouthEast win the level.
inline std::vector<unsigned char> TwoStepLevel() {
  Puzzle p;
  p.ClearLevel();
  p.tiles[CellIndex(HexPos{5, 5})] = Floor;
  p.tiles[CellIndex(HexPos{6, 5})] = Green;
  p.tiles[CellIndex(HexPos{7, 5})] = Floor;
  p.playerPos = HexPos{5, 5};
  p.par = 2;
  const std::vector<uint8_t> bytes = WriteLevelToMemory(p);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Three level markers in a chain from the first level; far Floor tiles keep the map wider than
// 15 columns so it is read where it is stored.
inline std::vector<unsigned char> MapLevel() {
  Puzzle p;
  p.ClearLevel();
  p.tiles[CellIndex(HexPos{2, 12})] = Floor;
  p.tiles[CellIndex(HexPos{22, 12})] = Floor;
  p.playerPos = HexPos{4, 20};
  p.SetLevelName(kMapFirstMarker, kFirstLevel, false, false);
  p.SetLevelName(kMapSecondMarker, kTwoStepLevel, false, false);
  p.SetLevelName(kMapThirdMarker, kThirdLevel, false, false);
  const std::vector<uint8_t> bytes = WriteLevelToMemory(p);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

inline void WriteFlatPicture(const std::string& path, int width, int height, uint32_t colour) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
  ASSERT_TRUE(WriteImageFile(path.c_str(), width, height, pixels.data())) << path;
}

// The real game in a private working directory. Each test gets a fresh HexPuzzle; the
// process-wide values it shares with the menus and the map are reset around it.
class HexPuzzleFixture : public ::testing::Test {
 protected:
  // Width of the world-map pictures; a test may change it before StartGame.
  int mapPictureWidth = 1400;
  // The slot chosen before the game state is built; empty starts behind the title menu.
  std::string slotFile = "save1.dat";

  static void SetUpTestSuite() {
    SDL_Init(SDL_INIT_VIDEO);
    SetVideoMode();
  }

  void SetUp() override {
    char pattern[] = "/tmp/hexpuzzle_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    ASSERT_NE(getcwd(previousDirectory, sizeof previousDirectory), nullptr);
    ASSERT_EQ(chdir(directory.c_str()), 0);

    ArchiveWriter archive;
    ASSERT_TRUE(archive.Add(kFirstLevel, OpenFieldLevel()));
    ASSERT_TRUE(archive.Add(kTwoStepLevel, TwoStepLevel()));
    ASSERT_TRUE(archive.Add(kThirdLevel, OpenFieldLevel()));
    ASSERT_TRUE(archive.Add(kMap, MapLevel()));
    ASSERT_TRUE(archive.WriteFile("levels.dat"));
    ResetProcessValues();
  }

  void TearDown() override {
    // Menus may still point at the game, so they go first.
    CloseAllMenus();
    delete game;
    game = nullptr;
    ResetProcessValues();
    if (chdir(previousDirectory) == 0) {
      const std::string command = "rm -rf '" + directory + "'";
      (void)std::system(command.c_str());
    }
  }

  // Writes the pictures (the map at mapPictureWidth) and builds the game.
  void StartGame() {
    ASSERT_EQ(std::system("mkdir -p graphics"), 0);
    WriteFlatPicture("graphics/font.dat", 64, 25, 0x1F2787);
    WriteFlatPicture("graphics/gradient.dat", 640, 480, 0x204060);
    WriteFlatPicture("graphics/map.dat", mapPictureWidth, 480, 0x306030);
    WriteFlatPicture("graphics/map_top.dat", mapPictureWidth, 480, 0x1F2787);
    WriteFlatPicture("graphics/tiles.dat", 640, 448, 0x1F2787);
    WriteFlatPicture("graphics/tiles_reflect.dat", 640, 448, 0x1F2787);
    WriteFlatPicture("graphics/pim.dat", 384, 800, 0x1F2787);
    WriteFlatPicture("graphics/title.dat", 640, 480, 0x402020);
    std::snprintf(saveFileName, sizeof saveFileName, "%s", slotFile.c_str());
    game = new HexPuzzle();
    currentState = game;
    SkipHelpPages();
  }

  // Marks every help page seen, so the play screen opens no message boxes.
  static void SkipHelpPages() { seenHints = 0xFFFFFFFFu; }

  // One frame as the shell runs it: Update, then Render.
  void Frame(double seconds) {
    game->Update(seconds);
    game->Render();
  }

  // Frames of 0.1 s until the running fade has ended (or 5 s have passed).
  void FinishFade() {
    for (int i = 0; i < 50 && fadeState != 0; ++i) Frame(0.1);
  }

  // Frames until the newest move has finished playing.
  void FinishMove() {
    for (int i = 0; i < 100 && !game->MoveGateOpen(); ++i) Frame(0.05);
  }

  // Writes a slot file in which the given levels are completed with the given best score.
  void WriteSlot(const char* file, const std::vector<std::string>& completed, int best, int endingsSeen = 0,
                 int parUnlocked = 0) {
    ProgressStore store;
    store.endingsSeen = endingsSeen;
    store.parUnlocked = parUnlocked;
    for (const std::string& name : completed) store.Find(name.c_str(), true)->bestScore = best;
    std::vector<uint8_t> bytes;
    store.Write(&bytes);
    FILE* f = std::fopen(file, "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }

  // The stages of one kind in the effect lists, with their start times.
  template <class Stage>
  std::vector<std::pair<Stage*, double>> EffectStages() {
    std::vector<std::pair<Stage*, double>> found;
    for (StageList& list : game->timeline.effectLists) {
      for (int k = 0; k < list.count; ++k) {
        if (Stage* s = dynamic_cast<Stage*>(list.StageAtIndex(k))) found.push_back({s, list.StartTimeAt(k)});
      }
    }
    return found;
  }

  static void CloseAllMenus() {
    while (topMenu != nullptr) CloseTopMenu();
    DestroyClosedMenus();
  }

  HexPuzzle* game = nullptr;
  std::string directory;
  char previousDirectory[4096] = {};
};

}  // namespace hex_puzzle_test
