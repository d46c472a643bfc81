// The titles of the levels shown on the world map, and the information for a highlighted marker.
#pragma once

constexpr int kLevelInfoCount = 101;
constexpr int kLockMessageSize = 100;

// A level's path below "Levels\" and its display title. Titles are printed centred over several
// lines: each double space breaks the line, and a leading one leaves the first line empty.
struct LevelInfoEntry {
  int reserved;       // always 0
  const char* path;   // never null; empty for the gate and no-name entries
  const char* title;  // never null
};

extern const LevelInfoEntry levelInfoTable[kLevelInfoCount];
// What a closed gate shows, rewritten by every GetLevelInfo of a gate.
extern char lockMessage[kLockMessageSize];
// Title lockMessage.
extern const LevelInfoEntry gateInfoEntry;
// Title "<<NO NAME>>", for a level the table does not know.
extern const LevelInfoEntry noNameInfoEntry;

// The number n of a gate name "_n", clamped to +-1e9 so arithmetic on it cannot overflow.
long GateNumber(const char* gateName);

// The entry shown for a level or gate name. current is the entry shown now (may be null) and is
// returned again when its path matches. A gate "_n" gives gateInfoEntry with lockMessage telling
// how many of n levels are still to complete, or null once numComplete has reached n.
const LevelInfoEntry* GetLevelInfo(const char* name, const LevelInfoEntry* current, int numComplete);
