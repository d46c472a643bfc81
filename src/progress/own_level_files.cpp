// The player's own level files: their names, and saving one without losing the last.
#include "progress/own_level_files.h"

// Checks the player's level names, builds file paths from them and replaces the files on disk.
// Both paths go through IsOwnLevelName, and a refused name becomes an empty path, which the save
// functions turn into kIoError. Level and code files are written by the same ReplaceFile routine,
// so both follow the same write-then-rename order.
bool IsOwnLevelName(const std::string& name) {
  if (name.empty() || name.size() > kMaxOwnLevelName || name.front() == ' ' || name.back() == ' ') return false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Dots and slashes are refused too, so a name cannot lead out of kOwnLevelsFolder.
    if (!letter && c != ' ' && c != '-' && c != '_') return false;
  }
  return true;
}

std::string OwnLevelPath(const std::string& name) {
  if (!IsOwnLevelName(name)) return std::string();
  return std::string(kOwnLevelsFolder) + "/" + name + ".lev";
}

namespace {

// The bytes beside the old file first, then renamed over it, so a failed write keeps the old.
FileStatus ReplaceFile(SaveFileAccess& files, const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return FileStatus::kIoError;
  FileStatus status = files.MakeFolder(kOwnLevelsFolder);
  if (status != FileStatus::kOk) return status;
  const std::string fresh = path + ".new";
  // Clears a leftover from an interrupted save; having none is normal, so the result is ignored.
  files.RemoveFile(fresh.c_str());
  status = files.WriteFile(fresh.c_str(), bytes);
  if (status == FileStatus::kOk) status = files.RenameFile(fresh.c_str(), path.c_str());
  // A failed write or rename takes only the .new file away; path is not touched until the rename.
  if (status != FileStatus::kOk) files.RemoveFile(fresh.c_str());
  return status;
}

}  // namespace

FileStatus SaveOwnLevel(SaveFileAccess& files, const std::string& name, const std::vector<uint8_t>& bytes) {
  return ReplaceFile(files, OwnLevelPath(name), bytes);
}

std::string OwnLevelCodePath(const std::string& name) {
  if (!IsOwnLevelName(name)) return std::string();
  return std::string(kOwnLevelsFolder) + "/" + name + ".code";
}

FileStatus SaveOwnLevelCode(SaveFileAccess& files, const std::string& name, const std::string& code) {
  const std::string path = OwnLevelCodePath(name);
  if (code.empty()) {
    if (!path.empty()) files.RemoveFile(path.c_str());
    return path.empty() ? FileStatus::kIoError : FileStatus::kOk;
  }
  std::vector<uint8_t> line(code.begin(), code.end());
  line.push_back('\n');
  return ReplaceFile(files, path, line);
}
