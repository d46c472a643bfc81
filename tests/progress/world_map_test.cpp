// Tests of the world map: marker states, unlocking, gates, reveals, par unlock and level choice.
#include "progress/world_map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progress/level_info.h"
#include "progress/progress_store.h"
#include "puzzle/puzzle.h"
#include "render/explosion_render.h"
#include "render/level_select_render.h"
#include "render/timeline.h"
#include "shell/hex_puzzle_flags.h"

namespace {

// A plain copy of one LevelSelectRender stage: when it starts, what it draws, and a bit mask of
// the directions its paths lead in. The kind is either a cell state or one of the Marker values.
struct Marker {
  double time;
  int kind;
  int links;
};

struct Burst {
  double time;
  int power;
};

// Runs a real WorldMap on a real level, timeline and progress store, with lambdas in place of the
// par lookup and the level loader. The counters, mapMode, mapLimitX and seenHints are globals, so
// tests read them directly after a scan.
class WorldMapTest : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop to start from an empty map. The pars and loaded
  // members are not cleared here, so their entries carry over within a test.
  void SetUp() override {
    mapMode = false;
    mapLimitX = 0;
    seenHints = kInitialHintsSeen;
    level = std::make_unique<Puzzle>();
    timeline = std::make_unique<Timeline>();
    progress = std::make_unique<ProgressStore>();
    map = std::make_unique<WorldMap>(
        *level, *timeline, *progress,
        [this](const char* name) {
          auto it = pars.find(name);
          // A level without an entry in pars gets 999, a par that the scores used here stay well
          // below.
          return it == pars.end() ? 999 : it->second;
        },
        [this](const char* name) {
          // Notes the request and reports success without loading anything, so the map under test
          // stays as it was.
          loaded.push_back(name);
          return true;
        });
  }
  void TearDown() override { mapMode = false; }

  void Name(HexPos p, const std::string& name) { level->SetLevelName(p, name.c_str(), false, false); }
  static std::string LevelAt(HexPos p) {
    return "Levels\\test\\" + std::to_string(p.x) + "_" + std::to_string(p.y) + ".lev";
  }
  // A level cell named after its position.
  std::string Level(HexPos p) {
    Name(p, LevelAt(p));
    return LevelAt(p);
  }
  void Complete(const std::string& name, int best) { progress->Find(name.c_str(), true)->bestScore = best; }
  // CellState packs two values into one int: the state in the low byte and the path directions
  // above it. A completed cell with one path to the south gives CellCompleted + ((1 << South) <<
  // 8).
  int State(HexPos p) { return map->CellState(p, false) & 0xFF; }
  int Links(HexPos p) { return map->CellState(p, false) >> 8; }

  // Returns the markers in list order. Stages of other types fail the cast and are skipped.
  std::vector<Marker> MarkersAt(HexPos p) {
    std::vector<Marker> out;
    StageList& list = timeline->ListFor(p, true);
    for (int k = 0; k < list.count; ++k) {
      auto* m = dynamic_cast<LevelSelectRender*>(list.StageAtIndex(k));
      if (m != nullptr) out.push_back({list.StartTimeAt(k), m->kind, m->links});
    }
    return out;
  }
  // The marker drawn at time t, or kind 0 when none is.
  Marker MarkerAt(HexPos p, double t) {
    // The last marker in list order that has started by t wins, so a later marker hides the
    // earlier ones. Without one the result is kind 0 at time -1.
    Marker shown{-1.0, 0, 0};
    for (const Marker& m : MarkersAt(p))
      if (m.time <= t) shown = m;
    return shown;
  }
  // Explosions are kept in the timeline's effect lists and not in the list of their cell, so all
  // the lists are searched and matched by position. The result follows the order of those lists,
  // which need not be the order in time.
  std::vector<Burst> BurstsAt(HexPos p) {
    std::vector<Burst> out;
    for (StageList& list : timeline->effectLists) {
      for (int k = 0; k < list.count; ++k) {
        auto* e = dynamic_cast<ExplosionRender*>(list.StageAtIndex(k));
        if (e != nullptr && e->pos == p) out.push_back({list.StartTimeAt(k), e->power});
      }
    }
    return out;
  }

  std::unique_ptr<Puzzle> level;
  std::unique_ptr<Timeline> timeline;
  std::unique_ptr<ProgressStore> progress;
  std::unique_ptr<WorldMap> map;
  std::map<std::string, int> pars;
  std::vector<std::string> loaded;
};

const HexPos kFirstCell{4, 20};

TEST_F(WorldMapTest, NewGameHasOnlyTheFirstLevelAvailable) {
  Name(kFirstCell, firstLevelName);
  const HexPos second = Step(kFirstCell, NorthEast);
  const HexPos third = Step(second, NorthEast);
  Level(second);
  Level(third);
  // Floor is laid under a marker so that the check after the scan can see it cleared to Empty.
  level->tiles[CellIndex(second)] = Floor;
  level->timeNow = 2.0;

  map->ScanMap();
  EXPECT_TRUE(mapMode);
  EXPECT_EQ(numLevels, 3);
  EXPECT_EQ(numAvailable, 1);
  EXPECT_EQ(numComplete, 0);
  EXPECT_EQ(numMastered, 0);
  // The limit is the column of the farthest marker within reach. The two locked levels further
  // east do not move it.
  EXPECT_EQ(mapLimitX, kFirstCell.x);
  EXPECT_EQ(map->CellState(kFirstCell, false), CellAvailable);  // no paths from an unplayed level
  EXPECT_EQ(map->CellState(second, false), CellLocked);
  EXPECT_EQ(map->CellState(third, false), CellLocked);
  EXPECT_EQ(level->GetTile(second), Empty);  // the map's ground is its picture

  // The first level is revealed with its burst; locked markers draw nothing.
  ASSERT_NE(progress->Find(firstLevelName, false), nullptr);
  EXPECT_EQ(progress->Find(firstLevelName, false)->revealed, 1);
  const std::vector<Marker> first = MarkersAt(kFirstCell);
  ASSERT_EQ(first.size(), 3u);
  // A reveal is three markers counted from timeNow, 2.0: the plain one at once, a paths-only one
  // 0.01 later that hides it, and the plain one again at 2.6, together with the burst and its
  // sound.
  EXPECT_DOUBLE_EQ(first[0].time, 2.0);
  EXPECT_EQ(first[0].kind, CellAvailable);
  EXPECT_DOUBLE_EQ(first[1].time, 2.01);
  EXPECT_EQ(first[1].kind, MarkerPathsOnly);
  EXPECT_DOUBLE_EQ(first[2].time, 2.6);
  EXPECT_EQ(first[2].kind, CellAvailable);
  ASSERT_EQ(BurstsAt(kFirstCell).size(), 1u);
  EXPECT_DOUBLE_EQ(BurstsAt(kFirstCell)[0].time, 2.6);
  // The burst sparkles when it is seen.
  ASSERT_EQ(timeline->sounds.Pending().size(), 1u);
  EXPECT_EQ(timeline->sounds.Pending()[0].id, SoundId::MapUnlock);
  EXPECT_DOUBLE_EQ(timeline->sounds.Pending()[0].time, 2.6);
  EXPECT_EQ(MarkerAt(second, 10.0).kind, CellLocked);
  EXPECT_EQ(progress->Find(LevelAt(second).c_str(), false), nullptr);  // locked levels make no record

  // A level is revealed once: the next scan places only the plain marker.
  level->timeNow = 5.0;
  map->ScanMap();
  EXPECT_EQ(MarkersAt(kFirstCell).size(), 4u);
  EXPECT_EQ(MarkerAt(kFirstCell, 5.0).kind, CellAvailable);
  EXPECT_EQ(BurstsAt(kFirstCell).size(), 1u);
  EXPECT_EQ(timeline->sounds.Pending().size(), 1u);
}

TEST_F(WorldMapTest, CompletedLevelsUnlockTheirNeighboursButClosedGatesDoNot) {
  // A completed; B next to it; C next to B only; D next only to the closed gate G.
  const HexPos a{10, 10}, b = Step(a, SouthEast), c = Step(b, SouthEast), g = Step(a, North), d = Step(g, North);
  Complete(Level(a), 30);
  Level(b);
  Level(c);
  Level(d);
  // A name of an underscore and a number is a gate that needs that many completed levels. With one
  // completed, 50 stays out of reach.
  Name(g, "_50");
  map->ScanMap();

  struct Case {
    HexPos cell;
    int state;
    int links;
  };
  // A path needs a completed level or an open gate at one end at least. So b links back to a but
  // not on to c, and d gets nothing from the closed gate.
  const Case cases[] = {
      {a, CellCompleted, (1 << SouthEast) | (1 << North)},  // paths to every neighbouring marker
      {b, CellAvailable, 1 << NorthWest},
      {c, CellLocked, 0},
      {d, CellLocked, 0},
      {g, CellAvailable, 1 << South},  // a closed gate a completed level touches
  };
  for (const Case& k : cases) {
    EXPECT_EQ(State(k.cell), k.state) << k.cell.x << "," << k.cell.y;
    EXPECT_EQ(Links(k.cell), k.links) << k.cell.x << "," << k.cell.y;
  }
  // Gates are left out of the counts: a, b, c and d make 4 levels. A completed level also counts
  // as available, so a and b make 2.
  EXPECT_EQ(numLevels, 4);
  EXPECT_EQ(numAvailable, 2);
  EXPECT_EQ(numComplete, 1);
  EXPECT_EQ(MarkerAt(a, 0.0).kind, CellCompleted);
  EXPECT_EQ(MarkerAt(b, 10.0).kind, CellAvailable);
  EXPECT_EQ(MarkerAt(g, 0.0).kind, MarkerClosedGate);
  EXPECT_EQ(MarkerAt(g, 0.0).links, 1 << South);
  EXPECT_EQ(mapLimitX, b.x);
  // Probing looks at the cell alone.
  EXPECT_EQ(map->CellState(b, true), CellLocked);
  EXPECT_EQ(map->CellState(HexPos{-1, 3}, false), CellNoLevel);
}

TEST_F(WorldMapTest, GateOpensInTheScanThatReachesItsNumberAndRevealsItsNeighbours) {
  // Twenty level cells in column 1; the gate at (2, 5) touches (1, 5) and (1, 6); the level
  // behind it at (3, 5) touches only the gate.
  const HexPos gate{2, 5}, behind{3, 5};
  for (int completed : {19, 20}) {
    // A fresh store and level keep the completions of the first pass out of the second.
    SetUp();
    for (int y = 0; y < 20; ++y) {
      const std::string name = Level(HexPos{1, y});
      // With 19 completed, the cell (1, 19) is left over. It is still available through its
      // completed neighbour, which is why 20 levels are available while the gate is closed.
      if (y < completed) Complete(name, 10);
    }
    Name(gate, "_20");
    Level(behind);
    level->timeNow = 1.0;
    map->ScanMap();
    const bool opens = completed == 20;
    SCOPED_TRACE(completed);

    EXPECT_EQ(numComplete, completed);
    ASSERT_NE(progress->Find("_20", false), nullptr);
    EXPECT_EQ(progress->Find("_20", false)->revealed, opens ? 1 : 0);
    EXPECT_EQ(State(behind), opens ? CellAvailable : CellLocked);
    EXPECT_EQ(numAvailable, opens ? 21 : 20);
    EXPECT_EQ(mapLimitX, opens ? behind.x : gate.x);
    const LevelRecord* behindRecord = progress->Find(LevelAt(behind).c_str(), false);
    EXPECT_EQ(behindRecord != nullptr && behindRecord->revealed, opens);
    if (!opens) {
      EXPECT_EQ(MarkerAt(gate, 10.0).kind, MarkerClosedGate);
      EXPECT_TRUE(BurstsAt(gate).empty());
      EXPECT_TRUE(BurstsAt(behind).empty());
      continue;
    }
    // The gate shows its closed marker, bursts twice, then shows only its paths.
    const int gateLinks = (1 << SouthWest) | (1 << NorthWest) | (1 << SouthEast);
    const std::vector<Marker> markers = MarkersAt(gate);
    ASSERT_EQ(markers.size(), 3u);
    // Counted from timeNow, 1.0: the closed marker appears at 1.01 and gives way to the paths at
    // 2.1, so the player sees the gate shut before it opens.
    EXPECT_DOUBLE_EQ(markers[0].time, 1.0);
    EXPECT_EQ(markers[0].kind, MarkerPathsOnly);
    EXPECT_DOUBLE_EQ(markers[1].time, 1.01);
    EXPECT_EQ(markers[1].kind, MarkerClosedGate);
    EXPECT_DOUBLE_EQ(markers[2].time, 1.1 + 1.0);
    EXPECT_EQ(markers[2].kind, MarkerPathsOnly);
    for (const Marker& m : markers) EXPECT_EQ(m.links, gateLinks);
    const std::vector<Burst> bursts = BurstsAt(gate);
    ASSERT_EQ(bursts.size(), 2u);
    // The order of the two bursts is not fixed, so their sums are compared: times 1.6 and 2.1, and
    // powers that add up to 1.
    EXPECT_DOUBLE_EQ(bursts[0].time + bursts[1].time, 1.6 + 2.1);
    EXPECT_EQ(bursts[0].power + bursts[1].power, 1);
    // The level behind is revealed in the same scan.
    ASSERT_EQ(BurstsAt(behind).size(), 1u);
    EXPECT_EQ(MarkerAt(behind, 10.0).kind, CellAvailable);
    EXPECT_EQ(MarkerAt(behind, 10.0).links, 1 << NorthWest);  // a path back to the open gate
  }
}

TEST_F(WorldMapTest, GateLockMessageCountsTheLevelsStillToComplete) {
  struct Case {
    int complete;
    const char* text;
  };
  const Case cases[] = {
      {19, "Complete 1  more level  to unlock!"},
      {17, "Complete 3  more levels  to unlock!"},
      {0, "Complete 20  more levels  to unlock!"},
      {20, nullptr},
      {25, nullptr},
  };
  for (const Case& c : cases) {
    // The number shown is the gate's number less the completed levels: 20 - 17 = 3. At zero or
    // below there is no message and the result is null.
    const LevelInfoEntry* info = GetLevelInfo("_20", nullptr, c.complete);
    if (c.text == nullptr) {
      EXPECT_EQ(info, nullptr) << c.complete;
      continue;
    }
    // Gate messages share this one entry, and its title changes with each closed gate asked about,
    // so the text must be checked before the next call.
    ASSERT_EQ(info, &gateInfoEntry) << c.complete;
    EXPECT_STREQ(info->title, c.text);
    EXPECT_STREQ(info->path, "");
  }
  // Gates above 1000 count from the number as written.
  EXPECT_STREQ(GetLevelInfo("_1010", nullptr, 1000)->title, "Complete 10  more levels  to unlock!");
  // Absurd numbers stay bounded.
  EXPECT_STREQ(GetLevelInfo("_99999999999999999999", nullptr, 0)->title,
               "Complete 1000000000  more levels  to unlock!");
}

TEST_F(WorldMapTest, LevelInfoFindsTitlesByPathBelowLevels) {
  for (const LevelInfoEntry& entry : levelInfoTable) {
    const std::string name = std::string("Levels\\") + entry.path;
    // Table paths leave out the Levels folder, and a lookup works with or without it. Comparing
    // addresses also means that two entries with the same path would fail here, since one path can
    // find only one of them.
    EXPECT_EQ(GetLevelInfo(name.c_str(), nullptr, 0), &entry) << entry.path;
    EXPECT_EQ(GetLevelInfo(entry.path, nullptr, 0), &entry) << entry.path;
    EXPECT_EQ(entry.reserved, 0);
  }
  EXPECT_STREQ(GetLevelInfo(firstLevelName, nullptr, 0)->title, "  Triangular");
  EXPECT_STREQ(GetLevelInfo("Levels\\3_2hitfloor\\collapse2.lev", nullptr, 0)->title, "  Toughened   Tiles");
  EXPECT_EQ(GetLevelInfo("Levels\\nowhere.lev", nullptr, 0), &noNameInfoEntry);
  EXPECT_STREQ(noNameInfoEntry.title, "<<NO NAME>>");
  // The entry shown now is kept when its path matches.
  const LevelInfoEntry own = {0, "nowhere.lev", "Own"};
  // The table has no such path, as the lookup above shows, so this entry can come only from the
  // second argument.
  EXPECT_EQ(GetLevelInfo("Levels\\nowhere.lev", &own, 0), &own);
}

TEST_F(WorldMapTest, MasteryCountsOnlyOnceParIsUnlocked) {
  const HexPos cell{6, 6};
  const std::string name = Level(cell);
  pars[name] = 20;
  struct Case {
    int best;
    int parUnlocked;
    int state;
  };
  // A lower score is better. With a par of 20, scores of 20 and 19 are mastered once par is
  // unlocked, while 21 is merely completed.
  const Case cases[] = {
      {20, 0, CellCompleted}, {20, 1, CellMastered},  {19, 1, CellMastered},
      {21, 1, CellCompleted}, {19, 0, CellCompleted},
  };
  for (const Case& c : cases) {
    Complete(name, c.best);
    progress->parUnlocked = c.parUnlocked;
    map->ScanMap();
    EXPECT_EQ(State(cell), c.state) << c.best << " " << c.parUnlocked;
    EXPECT_EQ(map->CellState(cell, true), CellCompleted);  // probing never reports mastery
    EXPECT_EQ(numMastered, c.state == CellMastered ? 1 : 0);
    EXPECT_EQ(numComplete, 1);
    // The clock stands still between the cases, so the markers of earlier scans may share this
    // time. MarkerAt takes the last one, which belongs to the newest scan.
    EXPECT_EQ(MarkerAt(cell, level->timeNow).kind, c.state);
  }
}

TEST_F(WorldMapTest, ParUnlocksWithSeventyFiveCompletedLevelsNotSeventyFour) {
  struct Case {
    int completed;
    bool pageSeen;
    bool unlocks;
    int pagesOpened;
  };
  const Case cases[] = {{74, false, false, 0}, {75, false, true, 1}, {75, true, true, 0}, {80, false, true, 1}};
  for (const Case& c : cases) {
    // This also resets seenHints, so the page marked as seen in the third case is unseen again in
    // the fourth.
    SetUp();
    // Bit 26 records that the player has seen the page that the callback opens. When it is set,
    // par still unlocks but the page is not opened again.
    if (c.pageSeen) seenHints |= 1u << 26;
    // Every level is completed above its par but the one at (0, 0), which is at par.
    for (int i = 0; i < c.completed; ++i) {
      // Fills the map in columns of 30 cells: number 74 lands at (2, 14).
      const std::string name = Level(HexPos{i / 30, i % 30});
      Complete(name, 10);
      // The best score is 10 throughout, so a par of 9 is missed by one and just the first level
      // can become mastered.
      pars[name] = i == 0 ? 10 : 9;
    }
    map->ScanMap();
    EXPECT_EQ(numMastered, 0);
    int pagesOpened = 0;
    EXPECT_EQ(map->CheckParUnlock([&pagesOpened] { ++pagesOpened; }), c.unlocks) << c.completed;
    EXPECT_EQ(progress->parUnlocked, c.unlocks ? 1 : 0) << c.completed;
    EXPECT_EQ(pagesOpened, c.pagesOpened) << c.completed;
    // The rescan marks the level at its par as mastered at once.
    EXPECT_EQ(MarkerAt(HexPos{0, 0}, level->timeNow).kind, c.unlocks ? CellMastered : CellCompleted);
    EXPECT_EQ(numMastered, c.unlocks ? 1 : 0);
    // Once unlocked it stays so without asking again.
    EXPECT_FALSE(map->CheckParUnlock([&pagesOpened] { ++pagesOpened; }));
  }
}

TEST_F(WorldMapTest, HighlightCellShowsTheMarkerUnderTheCursorOnce) {
  const HexPos done{8, 8}, open = Step(done, South), empty{20, 20}, gate = Step(done, North);
  Complete(Level(done), 33);
  pars[LevelAt(done)] = 30;
  Level(open);
  Name(gate, "_5");
  map->ScanMap();
  const std::string current = "Levels\\map_maybe\\map.lev";

  map->HighlightCell(done, current.c_str());
  EXPECT_EQ(map->levelInfo, &noNameInfoEntry);
  EXPECT_EQ(level->par, 30);
  EXPECT_EQ(level->score, 33);

  // The same cell again changes nothing.
  level->score = 7;
  // Wrong values are planted on purpose. If the second call on the same cell did any work, it
  // would overwrite them.
  map->levelInfo = &gateInfoEntry;
  map->HighlightCell(done, current.c_str());
  EXPECT_EQ(level->score, 7);
  EXPECT_EQ(map->levelInfo, &gateInfoEntry);

  map->HighlightCell(open, current.c_str());
  // An unplayed level shows a score of 0, and its par is the 999 that the lookup gives for a name
  // it does not know.
  EXPECT_EQ(level->score, 0);
  EXPECT_EQ(level->par, 999);

  // A closed gate shows its lock message.
  map->HighlightCell(gate, current.c_str());
  ASSERT_EQ(map->levelInfo, &gateInfoEntry);
  // One level is completed, so the gate marked 5 asks for 4 more.
  EXPECT_STREQ(map->levelInfo->title, "Complete 4  more levels  to unlock!");

  // A cell without a level clears the title only.
  map->HighlightCell(empty, current.c_str());
  EXPECT_EQ(map->levelInfo, nullptr);
  EXPECT_EQ(level->score, 0);

  // A locked cell shows nothing.
  const HexPos locked{25, 25};
  // The cell is named after the scan and touches no completed level, so its state has to be worked
  // out when it is highlighted.
  Level(locked);
  map->HighlightCell(locked, current.c_str());
  EXPECT_EQ(map->levelInfo, nullptr);
  // The -1 in score and par tells a locked level from an empty cell, which leaves the score as it
  // was.
  EXPECT_EQ(level->score, -1);
  EXPECT_EQ(level->par, -1);

  // Away from the map the highlight leaves everything alone.
  mapMode = false;
  level->score = 12;
  map->HighlightCell(done, current.c_str());
  EXPECT_EQ(level->score, 12);
}

TEST_F(WorldMapTest, ActivateCellLoadsOnlyAvailableLevels) {
  const HexPos done{8, 8}, open = Step(done, South), locked{20, 20}, gate = Step(done, North), empty{0, 29};
  Complete(Level(done), 33);
  Level(open);
  Level(locked);
  // A gate that needs 0 levels is open from the start, yet it has no level to load, so activating
  // it does nothing.
  Name(gate, "_0");
  map->ScanMap();
  struct Case {
    HexPos cell;
    bool loads;
  };
  const Case cases[] = {{done, true}, {open, true}, {locked, false}, {gate, false}, {empty, false}, {{-3, 40}, false}};
  for (const Case& c : cases) {
    loaded.clear();
    map->ActivateCell(c.cell);
    EXPECT_EQ(loaded.size(), c.loads ? 1u : 0u) << c.cell.x << "," << c.cell.y;
    if (c.loads && !loaded.empty()) {
      EXPECT_EQ(loaded[0], LevelAt(c.cell));
    }
  }
}

TEST_F(WorldMapTest, EnterWorldGoesToTheMapOnlyAfterTheFirstLevel) {
  map->EnterWorld();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], firstLevelName);
  ASSERT_NE(progress->Find(firstLevelName, false), nullptr);
  // Entering the first level directly marks it as revealed, though no map scan has run.
  EXPECT_EQ(progress->Find(firstLevelName, false)->revealed, 1);
  Complete(firstLevelName, 12);
  map->EnterWorld();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1], worldMapName);
}

TEST_F(WorldMapTest, LevelCellHoldingAnItemIsCountedButGetsNoMarker) {
  const HexPos cell{7, 7};
  Complete(Level(cell), 5);
  // The item takes precedence over the level name: the completed level still counts in numLevels
  // but not in numComplete. As no other marker exists, the scan leaves mapMode off and the floor
  // in place.
  level->items[CellIndex(cell)] = JumpPickup;
  level->tiles[CellIndex(cell)] = Floor;
  map->ScanMap();
  EXPECT_EQ(numLevels, 1);
  EXPECT_EQ(numComplete, 0);
  EXPECT_FALSE(mapMode);
  EXPECT_TRUE(MarkersAt(cell).empty());
  EXPECT_EQ(level->GetTile(cell), Floor);
}

TEST_F(WorldMapTest, MapStatusShowsPercentagesAndZeroOnAnEmptyMap) {
  struct Case {
    int levels, complete, mastered, endings;
    const char* text;
  };
  // Percentages are cut off and not rounded: 2 of 3 gives 66. The text turns to mastery when an
  // ending has been seen and all levels are complete, so 3 of 100 still shows completion. With no
  // levels the result is 0, without a division by zero.
  const Case cases[] = {
      {3, 2, 0, 0, " 66% Complete"},  {100, 3, 0, 1, " 3% Complete"}, {4, 4, 1, 1, " 25% Mastered"},
      {4, 4, 1, 0, " 100% Complete"}, {0, 0, 0, 0, " 0% Complete"},   {0, 0, 0, 2, " 0% Mastered"},
  };
  for (const Case& c : cases) {
    numLevels = c.levels;
    numComplete = c.complete;
    numMastered = c.mastered;
    char text[32];
    FormatMapStatus(text, sizeof text, c.endings);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
