// The player's own levels as My Levels lists them: name, par or draft, and the best score kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/save_file_access.h"

// The most levels listed; a folder with more shows the first ones by name.
constexpr size_t kMaxOwnLevels = 500;

struct OwnLevelEntry {
  std::string name;
  // The file as saved (version 4, cells where the editor put them).
  std::vector<uint8_t> file;
  // The proven best score the editor saved as par; 0 for a draft.
  int par = 0;
  // Saved before the level was proven winnable: it is not shared.
  bool Draft() const { return par <= 0; }
  // The best score the player has won it with (kept by its code, as every played level's); 0
  // when it has not been won.
  int best = 0;
  // The share code of the file as played; empty for a draft.
  std::string code;
};

// The levels in the levels folder with an own level's name, sorted by name. Files that are
// not level files (or too big to be one) are left out, never trusted.
std::vector<OwnLevelEntry> ListOwnLevels(SaveFileAccess& files);
