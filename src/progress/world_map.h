// The world map: marker states derived from the progress store, unlocking, gates and level choice.
#pragma once

#include <cstddef>
#include <functional>

#include "puzzle/hex.h"

class Puzzle;
class Timeline;
class ProgressStore;
struct LevelInfoEntry;

extern const char* const firstLevelName;  // "Levels\0_green\triangular.lev", always available
extern const char* const worldMapName;    // "Levels\map_maybe\map.lev"

// The loaded level is the world map: set by the map scan, cleared at every level set-up
// (LeaveMapMode); written only in world_map.cpp.
extern bool mapMode;
// The rightmost map column holding a level of state 2 or more or a gate a completed level
// touches; the map cursor and the map scroll stop there.
extern int mapLimitX;
// Counts of the last scan: level cells (gates excluded), and of them the available (state >= 2),
// completed (>= 3) and mastered (4) ones. Level cells holding an item count only in numLevels.
extern int numLevels;
extern int numAvailable;
extern int numComplete;
extern int numMastered;

// A new level is being set up: until the map scan finds a level cell it is not the world map.
void LeaveMapMode();

// Cell states (low 8 bits of CellState); bits 8-13 of a non-probing CellState are the link mask.
enum : int { CellNoLevel = 0, CellLocked = 1, CellAvailable = 2, CellCompleted = 3, CellMastered = 4 };
// Marker kinds drawn by LevelSelectRender besides the cell states 1-4.
enum : int { MarkerPathsOnly = -1, MarkerClosedGate = 5 };

// The map logic over the loaded level (names, tiles, items, par, score, timeNow), its timeline
// and the slot's progress. It owns none of them; all three must outlive it.
class WorldMap {
 public:
  // Loads a level by archive name (the game's LoadLevel); true when it was loaded.
  using LevelLoader = std::function<bool(const char* name)>;
  // The par of a level by archive name (the game's LevelPar).
  using ParLookup = std::function<int(const char* name)>;

  WorldMap(Puzzle& level, Timeline& timeline, ProgressStore& progress, ParLookup levelPar, LevelLoader loadLevel);

  // The cell's state; unless probing, plus the link mask times 256. A probe looks at the cell
  // alone and never reports mastery.
  int CellState(HexPos cell, bool probe);
  // Recounts the map, places every marker, opens the gates due and reveals what they unlock.
  void ScanMap();
  void PlaceMarker(HexPos cell);
  void OpenGate(HexPos cell);
  // Loads the cell's level when it is available; locked levels and gates do nothing.
  void ActivateCell(HexPos cell);
  // Shows the cell's title, par and best score in the status line (levelInfo, the level's par
  // and score). currentLevelName may be null or empty when no level is loaded yet.
  void HighlightCell(HexPos cell, const char* currentLevelName);
  // Back to the map, or to the first level while that is not completed.
  void EnterWorld();
  // With more than 74 levels completed and par still locked: unlocks par and rescans.
  // openNewFeaturePage (may be empty) is called first when help page 26 has not been seen.
  // True when par was unlocked by this call.
  bool CheckParUnlock(const std::function<void()>& openNewFeaturePage);
  // levelInfo for the level about to be loaded.
  void ShowLevelInfoFor(const char* name);
  // After the world map has been read and scanned: caches the percentages and saves the slot.
  // Nothing happens when the loaded level is not the map.
  void RecordMapProgress();

  // The entry the status line shows; null when none. Points into the static level tables.
  const LevelInfoEntry* levelInfo = nullptr;
  // The cell HighlightCell last looked at.
  HexPos highlightedCell{0, 0};

 private:
  void AddMarker(HexPos cell, int kind, int mask, double t);
  void AddBurst(HexPos cell, int power, double t);
  int LinkMask(HexPos cell) { return CellState(cell, false) >> 8; }

  Puzzle& level;
  Timeline& timeline;
  ProgressStore& progress;
  ParLookup levelPar;
  LevelLoader loadLevel;
};

// The world map's status figure, " %d%% Mastered" once everything is complete and an ending has
// been seen, else " %d%% Complete"; 0 % on a map without levels.
void FormatMapStatus(char* out, size_t outSize, int endingsSeen);
