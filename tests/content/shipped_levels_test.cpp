// Checks of the shipped levels.dat: every level proven solvable at its par, and a world map whose markers the keyboard
// reaches and whose unlocking opens every level.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "progress/level_info.h"
#include "progress/progress_store.h"
#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "render/timeline.h"
#include "resources/level_archive.h"
#include "shell/hex_puzzle_flags.h"
#include "solver/solver.h"
#include "support/shipped_archive.h"

namespace {

const std::string kPrefix = "Levels\\";

// The map cursor's reach: columns 3 to 23, each from its lowest to its highest y.
constexpr int kFirstColumn = 3;
constexpr int kLastColumn = 23;
const int kLowestY[] = {17, 16, 15, 14, 13, 13, 13, 13, 13, 13, 12, 11, 11, 13, 12, 11, 8, 8, 7, 6, 7};
const int kHighestY[] = {20, 20, 19, 19, 19, 19, 18, 21, 20, 20, 19, 19, 18, 18, 17, 16, 16, 16, 15, 15, 14};

// Par becomes visible after this many completions, so the map must offer them before its last gate.
constexpr int kParUnlockCount = 75;

bool InCursorTable(HexPos p) {
  if (p.x < kFirstColumn || p.x > kLastColumn) return false;
  const int c = p.x - kFirstColumn;
  return p.y >= kLowestY[c] && p.y <= kHighestY[c];
}

bool IsGate(const std::string& name) { return !name.empty() && name[0] == '_'; }

// The archive the build packed, loaded once for every test.
class ShippedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    archive = new LevelArchive();
    ASSERT_TRUE(LoadShippedArchive(*archive)) << "build the game_data target first";
  }
  static void TearDownTestSuite() {
    delete archive;
    archive = nullptr;
  }

  // Reads an entry as the game does: small levels centred, the view where the game puts it.
  static bool ReadEntry(const std::string& name, Puzzle& puzzle) {
    const unsigned char* entry = archive->Find(name.c_str());
    if (entry == nullptr) return false;
    ReadLevelFromMemory(puzzle, EntryData(entry), EntrySize(entry));
    return true;
  }

  // Named map cells in scan order (x, then y).
  static std::vector<std::pair<HexPos, std::string>> MapNames(const Puzzle& map) {
    std::vector<std::pair<HexPos, std::string>> out;
    for (int x = 0; x < kGridSize; ++x) {
      for (int y = 0; y < kGridSize; ++y) {
        const char* name = map.LevelName(HexPos{x, y});
        if (name != nullptr) out.push_back({HexPos{x, y}, name});
      }
    }
    return out;
  }

  static LevelArchive* archive;
};

LevelArchive* ShippedLevels::archive = nullptr;

TEST_F(ShippedLevels, EveryLevelIsSolvableAndItsParIsTheOptimum) {
  int levels = 0;
  for (int i = 0; i < archive->count; ++i) {
    const std::string name = LevelArchive::EntryName(archive->index[i]);
    if (name == worldMapName) continue;
    ++levels;
    std::unique_ptr<Puzzle> puzzle = std::make_unique<Puzzle>();
    ASSERT_TRUE(ReadEntry(name, *puzzle));
    SolverOptions options;
    options.maxStates = 3000000;  // far above any shipped level; a level needing more is a design fault
    const SolveResult r = SolveLevel(*puzzle, options);
    ASSERT_EQ(r.status, SolveStatus::Solved) << name;
    EXPECT_EQ(r.optimum, puzzle->par) << name << " (moves " << r.moves << ")";

    // The proof replays: the moves found win the level with exactly that score.
    for (char c : r.moves) ASSERT_TRUE(puzzle->Move(c == kJumpMoveChar ? None : c - '0')) << name;
    EXPECT_TRUE(puzzle->won) << name;
    EXPECT_EQ(puzzle->score, r.optimum) << name;
  }
  EXPECT_EQ(levels, kLevelInfoCount - 1);
}

TEST_F(ShippedLevels, MapTableAndArchiveNameTheSameLevels) {
  std::unique_ptr<Puzzle> map = std::make_unique<Puzzle>();
  ASSERT_TRUE(ReadEntry(worldMapName, *map));

  std::set<std::string> onMap;
  for (const auto& [cell, name] : MapNames(*map)) {
    EXPECT_TRUE(InCursorTable(cell)) << name << " at " << cell.x << "," << cell.y;
    if (IsGate(name)) {
      EXPECT_GT(GateNumber(name.c_str()), 0) << name;
      continue;
    }
    EXPECT_TRUE(onMap.insert(name).second) << name << " is on the map twice";
    EXPECT_NE(archive->Find(name.c_str()), nullptr) << name << " is not in the archive";
    EXPECT_NE(GetLevelInfo(name.c_str(), nullptr, 0), &noNameInfoEntry) << name << " has no title";
  }

  // Every titled level is on the map; the map itself is the table's first entry.
  for (int i = 0; i < kLevelInfoCount; ++i) {
    const std::string name = kPrefix + levelInfoTable[i].path;
    if (name == worldMapName) continue;
    EXPECT_EQ(onMap.count(name), 1u) << name << " is not on the map";
  }
  // And nothing is packed that the map cannot open.
  for (int i = 0; i < archive->count; ++i) {
    const std::string name = LevelArchive::EntryName(archive->index[i]);
    if (name == worldMapName) continue;
    EXPECT_EQ(onMap.count(name), 1u) << name << " is packed but not on the map";
  }
}

// Plays a new game on the map: the player always completes the level that became available
// first, and the map is scanned after every completion as the game does on returning to it.
class MapWalk {
 public:
  explicit MapWalk(Puzzle& map) : map(map) {
    world = std::make_unique<WorldMap>(
        map, timeline, progress, [](const char*) { return 999; }, [](const char*) { return true; });
  }

  // Completes levels until none is left available; returns the names in completion order.
  // opened, when given, receives how many levels each completion opened (the first entry: the
  // levels open at the start).
  std::vector<std::string> Run(std::map<std::string, int>* completedWhenGateOpened,
                               std::vector<int>* opened = nullptr) {
    std::vector<std::string> order;
    std::vector<std::string> queue;  // available levels in the order they became available
    std::set<std::string> queued;
    size_t queuedBefore = 0;
    world->EnterWorld();
    for (;;) {
      world->ScanMap();
      for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
          const char* name = map.LevelName(HexPos{x, y});
          if (name == nullptr) continue;
          const int state = world->CellState(HexPos{x, y}, true);
          if (IsGate(name)) {
            if (state == CellCompleted && completedWhenGateOpened->count(name) == 0) {
              (*completedWhenGateOpened)[name] = static_cast<int>(order.size());
            }
            continue;
          }
          if (world->CellState(HexPos{x, y}, false) % 256 >= CellAvailable && queued.insert(name).second) {
            queue.push_back(name);
          }
        }
      }
      if (opened != nullptr) opened->push_back(static_cast<int>(queue.size() - queuedBefore));
      queuedBefore = queue.size();
      if (order.size() == queue.size()) return order;
      const std::string next = queue[order.size()];
      progress.Find(next.c_str(), true)->bestScore = 1;
      order.push_back(next);
    }
  }

  Puzzle& map;
  Timeline timeline;
  ProgressStore progress;
  std::unique_ptr<WorldMap> world;
};

TEST_F(ShippedLevels, ANewGameOpensEveryLevelThroughTheGates) {
  std::unique_ptr<Puzzle> map = std::make_unique<Puzzle>();
  ASSERT_TRUE(ReadEntry(worldMapName, *map));
  const auto names = MapNames(*map);

  std::map<std::string, int> opened;
  std::vector<std::string> order;
  std::vector<int> openedPerCompletion;
  {
    MapWalk walk(*map);
    order = walk.Run(&opened, &openedPerCompletion);
  }
  mapMode = false;
  EXPECT_EQ(order.size(), static_cast<size_t>(kLevelInfoCount - 1));
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), firstLevelName);
  // The map opens gradually: one level at the start, then one or two per completion at most.
  ASSERT_FALSE(openedPerCompletion.empty());
  EXPECT_EQ(openedPerCompletion[0], 1);
  for (size_t k = 1; k < openedPerCompletion.size(); ++k) {
    EXPECT_LE(openedPerCompletion[k], 2) << "completing " << order[k - 1];
  }

  // Every gate opened, never before its count was reached, and the last one only after the
  // par unlock was possible without it.
  int gates = 0;
  long lastGate = 0;
  std::string lastGateName;
  HexPos lastGateCell{-1, -1};
  for (const auto& [cell, name] : names) {
    if (!IsGate(name)) continue;
    ++gates;
    ASSERT_EQ(opened.count(name), 1u) << name << " never opened";
    EXPECT_GE(opened[name], GateNumber(name.c_str())) << name;
    if (GateNumber(name.c_str()) > lastGate) {
      lastGate = GateNumber(name.c_str());
      lastGateName = name;
      lastGateCell = cell;
    }
  }
  EXPECT_GE(gates, 2);

  // With the last gate walled up, the levels before it are enough to unlock par.
  std::unique_ptr<Puzzle> walled = std::make_unique<Puzzle>();
  ASSERT_TRUE(ReadEntry(worldMapName, *walled));
  walled->SetLevelName(lastGateCell, nullptr, false, false);
  std::map<std::string, int> openedBefore;
  size_t beforeLast = 0;
  {
    MapWalk walk(*walled);
    beforeLast = walk.Run(&openedBefore).size();
  }
  mapMode = false;
  EXPECT_GE(beforeLast, static_cast<size_t>(kParUnlockCount)) << "before " << lastGateName;
  EXPECT_LT(beforeLast, order.size()) << lastGateName << " holds nothing back";
}

}  // namespace
