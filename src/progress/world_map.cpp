// Deriving the world map's markers, paths, reveals and gates from the progress store.
#include "progress/world_map.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "audio/sound_id.h"
#include "progress/level_info.h"
#include "progress/progress_store.h"
#include "progress/save_slots.h"
#include "puzzle/puzzle.h"
#include "render/explosion_render.h"
#include "render/level_select_render.h"
#include "render/timeline.h"

const char* const firstLevelName = "Levels\\0_green\\triangular.lev";
const char* const worldMapName = "Levels\\map_maybe\\map.lev";

bool mapMode = false;
int mapLimitX = 0;
int numLevels = 0;
int numAvailable = 0;
int numComplete = 0;
int numMastered = 0;

void LeaveMapMode() { mapMode = false; }

namespace {

constexpr int kNewFeatureHelpPage = 26;
// More completed levels than this unlock the par targets.
constexpr int kParUnlockThreshold = 74;

bool IsGateName(const char* name) { return name != nullptr && name[0] == '_'; }

void ResetCounters() {
  numLevels = 0;
  numAvailable = 0;
  numComplete = 0;
  numMastered = 0;
}

}  // namespace

WorldMap::WorldMap(Puzzle& levelRef, Timeline& timelineRef, ProgressStore& progressRef, ParLookup levelParFn,
                   LevelLoader loadLevelFn)
    : level(levelRef),
      timeline(timelineRef),
      progress(progressRef),
      levelPar(std::move(levelParFn)),
      loadLevel(std::move(loadLevelFn)) {}

void WorldMap::AddMarker(HexPos cell, int kind, int mask, double t) {
  timeline.ListFor(cell, true).AddStage(new LevelSelectRender(cell, kind, mask), t);
}

void WorldMap::AddBurst(HexPos cell, int power, double t) {
  timeline.NextEffectList().AddStage(new ExplosionRender(cell.x, cell.y, power, 0), t);
  timeline.sounds.Add(SoundId::MapUnlock, t);
}

int WorldMap::CellState(HexPos cell, bool probe) {
  const char* name = level.LevelName(cell);
  if (name == nullptr) return CellNoLevel;
  const LevelRecord* record = progress.Find(name, false);
  int s = CellLocked;
  if (std::strcmp(name, firstLevelName) == 0) s = CellAvailable;
  if (IsGateName(name) && record != nullptr && record->revealed) s = CellCompleted;
  if (record != nullptr && record->IsCompleted()) {
    s = CellCompleted;
    if (probe) return s;
    if (progress.parUnlocked && record->bestScore <= levelPar(name)) s = CellMastered;
  }
  if (probe) return s;
  int mask = 0;
  for (int dir = 0; dir < 6; ++dir) {
    const int b = CellState(Step(cell, dir), true);
    if ((b > CellNoLevel && s > CellAvailable) || b > CellAvailable) {
      mask |= 1 << dir;
      if (s == CellLocked) s = CellAvailable;
    }
  }
  return mask * 256 + s;
}

void WorldMap::ScanMap() {
  ResetCounters();
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) PlaceMarker(HexPos{x, y});
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) OpenGate(HexPos{x, y});
  // Count again: levels behind a gate that just opened are revealed by this second pass.
  ResetCounters();
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) PlaceMarker(HexPos{x, y});
}

void WorldMap::PlaceMarker(HexPos cell) {
  if (!IsInGrid(cell)) return;
  const char* cellName = level.LevelName(cell);
  if (cellName == nullptr || cellName[0] == '\0') return;
  // The scheduling below may not touch the names, but a copy keeps the key safe regardless.
  const std::string name = cellName;
  const int v = CellState(cell, false);
  const int s = v & 0xFF;
  const int mask = v >> 8;
  const double t = level.timeNow;

  if (IsGateName(name.c_str())) {
    const LevelRecord* record = progress.Find(name.c_str(), true);
    // An opened gate shows only its paths; a closed one its marker once a completed level
    // touches it.
    int kind = CellLocked;
    if (record->revealed) {
      kind = MarkerPathsOnly;
    } else if (mask != 0) {
      kind = MarkerClosedGate;
    }
    if (mask != 0 && cell.x > mapLimitX) mapLimitX = cell.x;
    level.SetTile(cell, Empty, true, false);
    AddMarker(cell, kind, mask, t);
    return;
  }

  ++numLevels;
  // A level cell holding an item is scenery: counted, but no marker and its tile stays.
  if (level.GetItem(cell) != NoItem) return;
  if (!mapMode) {
    // The first level cell met is how a loaded level is recognised as the world map.
    mapMode = true;
    mapLimitX = 0;
  }
  levelInfo = nullptr;
  if (s >= CellAvailable) {
    LevelRecord* record = progress.Find(name.c_str(), true);
    if (!record->revealed) {
      record->revealed = 1;
      AddMarker(cell, MarkerPathsOnly, 0, t + 0.01);
      AddBurst(cell, 0, t + 0.6);
      AddMarker(cell, s, mask, t + 0.6);
    }
    ++numAvailable;
    if (cell.x > mapLimitX) mapLimitX = cell.x;
  }
  if (s >= CellCompleted) ++numComplete;
  if (s == CellMastered) ++numMastered;
  level.SetTile(cell, Empty, true, false);
  AddMarker(cell, s, mask, t);
}

void WorldMap::OpenGate(HexPos cell) {
  const char* cellName = level.LevelName(cell);
  if (!IsGateName(cellName)) return;
  const std::string name = cellName;
  const int v = CellState(cell, false);
  long needComplete = GateNumber(name.c_str());
  long needMastered = 0;
  // Gates numbered above 1000 were meant to need mastered levels; the number less 100 is then
  // both the completed and the mastered threshold (the lock message still counts from the
  // number as written). The map's own gates are all below 1000.
  if (needComplete > 1000) {
    needComplete -= 100;
    needMastered = needComplete;
  }
  LevelRecord* record = progress.Find(name.c_str(), true);
  if (v <= CellLocked || numComplete < needComplete || numMastered < needMastered || record->revealed) return;
  record->revealed = 1;
  const double t = level.timeNow;
  AddMarker(cell, MarkerClosedGate, LinkMask(cell), t + 0.01);
  AddBurst(cell, 0, t + 0.6);
  AddBurst(cell, 1, t + 1.1);
  AddMarker(cell, MarkerPathsOnly, LinkMask(cell), t + 1.1);
}

void WorldMap::ActivateCell(HexPos cell) {
  const char* cellName = level.LevelName(cell);
  if (cellName == nullptr || IsGateName(cellName)) return;
  if (CellState(cell, false) <= CellLocked) return;
  // Loading replaces the level and its names: hand over a copy.
  const std::string name = cellName;
  loadLevel(name.c_str());
}

void WorldMap::HighlightCell(HexPos cell, const char* currentLevelName) {
  if (cell == highlightedCell) return;
  highlightedCell = cell;
  const char* cellName = level.LevelName(cell);
  if (cellName == nullptr) {
    if (currentLevelName != nullptr && currentLevelName[0] != '\0' && mapMode) levelInfo = nullptr;
    return;
  }
  if (!mapMode) return;
  const std::string name = cellName;
  levelInfo = nullptr;
  level.score = -1;
  level.par = -1;
  if (CellState(cell, false) > CellLocked) {
    const LevelRecord* record = progress.Find(name.c_str(), true);
    levelInfo = GetLevelInfo(name.c_str(), levelInfo, numComplete);
    level.par = levelPar(name.c_str());
    level.score = record->bestScore;
  }
}

void WorldMap::EnterWorld() {
  LevelRecord* first = progress.Find(firstLevelName, true);
  first->revealed = 1;
  // Until the first level is completed there is no map to return to.
  loadLevel(first->IsCompleted() ? worldMapName : firstLevelName);
}

bool WorldMap::CheckParUnlock(const std::function<void()>& openNewFeaturePage) {
  if (numComplete <= kParUnlockThreshold || progress.parUnlocked != 0) return false;
  if ((seenHints & (1u << kNewFeatureHelpPage)) == 0 && openNewFeaturePage) openNewFeaturePage();
  progress.parUnlocked = 1;
  // Rescan so that mastered levels get their markers at once.
  ScanMap();
  return true;
}

void WorldMap::ShowLevelInfoFor(const char* name) { levelInfo = GetLevelInfo(name, levelInfo, numComplete); }

void WorldMap::RecordMapProgress() {
  if (!mapMode) return;
  progress.UpdatePercentages(numComplete, numMastered, numLevels);
  SaveProgress(progress);
}

void FormatMapStatus(char* out, size_t outSize, int endingsSeen) {
  if (out == nullptr || outSize == 0) return;
  if (numComplete == numLevels && endingsSeen > 0) {
    std::snprintf(out, outSize, " %d%% Mastered", PercentOf(numMastered, numLevels));
  } else {
    std::snprintf(out, outSize, " %d%% Complete", PercentOf(numComplete, numLevels));
  }
}
