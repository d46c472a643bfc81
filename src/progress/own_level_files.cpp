// The player's own level files: their names, and saving one without losing the last.
#include "progress/own_level_files.h"

bool IsOwnLevelName(const std::string& name) {
  if (name.empty() || name.size() > kMaxOwnLevelName || name.front() == ' ' || name.back() == ' ') return false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != ' ' && c != '-' && c != '_') return false;
  }
  return true;
}

std::string OwnLevelPath(const std::string& name) {
  if (!IsOwnLevelName(name)) return std::string();
  return std::string(kOwnLevelsFolder) + "/" + name + ".lev";
}

FileStatus SaveOwnLevel(SaveFileAccess& files, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = OwnLevelPath(name);
  if (path.empty()) return FileStatus::kIoError;
  FileStatus status = files.MakeFolder(kOwnLevelsFolder);
  if (status != FileStatus::kOk) return status;
  const std::string fresh = path + ".new";
  files.RemoveFile(fresh.c_str());
  status = files.WriteFile(fresh.c_str(), bytes);
  if (status == FileStatus::kOk) status = files.RenameFile(fresh.c_str(), path.c_str());
  if (status != FileStatus::kOk) files.RemoveFile(fresh.c_str());
  return status;
}
