// The process's data and save folders, and the paths of names inside them.
#include "resources/game_folders.h"

namespace {

std::string dataFolder;
std::string saveFolder;
// A separate flag, because an empty saveFolder already stands for the working directory and cannot
// also mean "none".
bool hasSaveFolder = true;

}  // namespace

void SetDataFolder(const std::string& folder) { dataFolder = folder; }

void SetSaveFolder(const std::string& folder) {
  saveFolder = folder;
  hasSaveFolder = true;
}

void SetNoSaveFolder() {
  saveFolder.clear();
  hasSaveFolder = false;
}

const std::string& DataFolder() { return dataFolder; }
const std::string& SaveFolder() { return saveFolder; }
bool HasSaveFolder() { return hasSaveFolder; }

std::string JoinPath(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  // back() needs the non-empty folder ensured above. "data/" and "a" give "data/a", with no
  // doubled slash.
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string DataPath(const char* name) { return JoinPath(dataFolder, name); }

// Without the flag test, the cleared folder would yield the bare name, a path in the working
// directory.
std::string SavePath(const char* name) { return hasSaveFolder ? JoinPath(saveFolder, name) : std::string(); }
