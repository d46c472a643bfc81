// Reading the levels folder for My Levels: each file read bounded and checked, its best score looked up.
#include "progress/own_level_list.h"

#include <algorithm>

#include "progress/own_level_files.h"
#include "progress/own_level_scores.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"

std::vector<OwnLevelEntry> ListOwnLevels(SaveFileAccess& files) {
  std::vector<std::string> names = files.FilesIn(kOwnLevelsFolder, 4 * kMaxOwnLevels);
  std::sort(names.begin(), names.end());
  std::vector<OwnLevelEntry> levels;
  OwnLevelScores scores(files);
  const std::string suffix = ".lev";
  for (const std::string& fileName : names) {
    if (levels.size() >= kMaxOwnLevels) break;
    if (fileName.size() <= suffix.size() ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    OwnLevelEntry entry;
    entry.name = fileName.substr(0, fileName.size() - suffix.size());
    if (!IsOwnLevelName(entry.name)) continue;
    if (files.ReadFile(OwnLevelPath(entry.name).c_str(), &entry.file) != FileStatus::kOk || entry.file.empty() ||
        entry.file[0] != '0' + kLevelFileVersion) {
      continue;
    }
    // The level as the game plays it (and keys its score by): the file the writer makes of it.
    Puzzle level;
    ReadLevelFromMemory(level, entry.file.data(), entry.file.size(), false);
    ShareCodeError error = ShareCodeError::None;
    const std::string code = EncodeShareCode(WriteLevelToMemory(level), &error);
    if (code.empty()) continue;
    entry.par = level.par;
    entry.best = scores.Best(code);
    if (!entry.Draft()) entry.code = code;
    levels.push_back(std::move(entry));
  }
  return levels;
}
