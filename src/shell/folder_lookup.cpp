// The data folder lookup, the save folder choice, and creating the save folder.
#include "shell/folder_lookup.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "resources/game_folders.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return home;
  // A session started without HOME (some service managers) still has an account.
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    home = found->pw_dir;
  return home;
}

bool HoldsData(const std::string& folder) {
  struct stat info;
  return stat(JoinPath(folder, "levels.dat").c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FolderChoice ChooseFolders(const std::string& dataDirOption, const std::string& saveDirOption,
                           const FolderEnvironment& environment) {
  FolderChoice choice;
  if (!dataDirOption.empty()) {
    choice.data = dataDirOption;
    choice.source = DataSource::kOption;
  } else if (!environment.dataDirVariable.empty()) {
    choice.data = environment.dataDirVariable;
    choice.source = DataSource::kVariable;
  } else if (!environment.installedData.empty() && environment.holdsData &&
             environment.holdsData(environment.installedData)) {
    choice.data = environment.installedData;
    choice.source = DataSource::kInstalled;
  }

  if (!saveDirOption.empty()) {
    choice.saves = saveDirOption;
  } else if (choice.source == DataSource::kWorkingDirectory) {
    choice.savesBesideData = true;
  } else if (!environment.xdgDataHome.empty() && environment.xdgDataHome[0] == '/') {
    // A relative $XDG_DATA_HOME is invalid and must be ignored.
    choice.saves = JoinPath(environment.xdgDataHome, "pebbleskip");
  } else if (!environment.home.empty()) {
    choice.saves = JoinPath(JoinPath(environment.home, ".local/share"), "pebbleskip");
  } else {
    choice.noSaveFolder = true;
  }
  return choice;
}

FolderEnvironment ProcessEnvironment(const char* installedDataFromBinary) {
  FolderEnvironment environment;
  environment.dataDirVariable = Variable("PEBBLESKIP_DATA_DIR");
  environment.xdgDataHome = Variable("XDG_DATA_HOME");
  environment.home = HomeFolder();
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && binary.is_absolute() && installedDataFromBinary && installedDataFromBinary[0]) {
    // The link's target has no "." or ".." and no links, so a lexical tidy-up is exact.
    environment.installedData = (binary.parent_path() / installedDataFromBinary).lexically_normal().string();
  }
  environment.holdsData = HoldsData;
  return environment;
}

FileStatus PrepareSaveFolder(const std::string& folder) {
  const std::string target = folder.empty() ? "." : folder;
  // Each missing folder on the way, parents first, private to the player.
  for (size_t slash = target.find('/', 1); slash != std::string::npos; slash = target.find('/', slash + 1)) {
    const std::string part = target.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  if (mkdir(target.c_str(), 0700) != 0 && errno != EEXIST) return FileStatusOfErrno(errno);
  struct stat info;
  if (stat(target.c_str(), &info) != 0) return FileStatusOfErrno(errno);
  if (!S_ISDIR(info.st_mode)) return FileStatus::kNotAFile;
  if (access(target.c_str(), W_OK | X_OK) != 0) return FileStatusOfErrno(errno);
  return FileStatus::kOk;
}
