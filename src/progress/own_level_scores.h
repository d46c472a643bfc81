// Best scores of levels from outside the archive (share codes, level files), kept by their share code.
#pragma once

#include <map>
#include <string>

#include "progress/save_file_access.h"

// The file in the save folder: one line per level, "BEST CODE". It is not a save slot: any
// slot, or none, can play a shared level, and its best score belongs to the player.
constexpr const char* kOwnLevelScoresFile = "level-scores.txt";
// A file longer than this many lines is read up to there; lines longer than a code may be are skipped.
constexpr size_t kMaxOwnLevelScores = 10000;

class OwnLevelScores {
 public:
  explicit OwnLevelScores(SaveFileAccess& files) : files(files) {}
  // The best score recorded for the level with this code; 0 when it has not been won.
  int Best(const std::string& code);
  // Keeps score when it is the level's first win or beats its best, by writing the file afresh
  // beside the old one and renaming it over; kOk also when nothing needed keeping.
  FileStatus Record(const std::string& code, int score);

 private:
  void Read();
  SaveFileAccess& files;
  std::map<std::string, int> best;
};
