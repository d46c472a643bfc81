// The data folder lookup, the save folder choice, and creating the save folder.
#include "shell/folder_lookup.h"

#include <filesystem>

#include "resources/game_folders.h"
#include "resources/platform_files.h"

namespace {

bool HoldsData(const std::string& folder) { return platform::IsRegularFile(JoinPath(folder, "levels.dat").c_str()); }

}  // namespace

// Settles the data folder first, because the save folder depends on where the data came from. The
// disk is consulted only through holdsData, and only when neither the option nor the variable
// names a folder.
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
    // The condition tests holdsData itself before calling it, since calling an empty std::function
    // throws.
    choice.data = environment.installedData;
    choice.source = DataSource::kInstalled;
  }

  if (!saveDirOption.empty()) {
    choice.saves = saveDirOption;
  } else if (choice.source == DataSource::kWorkingDirectory) {
    // The working directory is the source's default, so this branch is taken when none of the data
    // cases above matched. The saves path stays empty.
    choice.savesBesideData = true;
  } else if (!environment.systemUserData.empty()) {
    choice.saves = JoinPath(environment.systemUserData, platform::kUserDataFolderName);
  } else if (!environment.xdgDataHome.empty() && environment.xdgDataHome[0] == '/') {
    // A relative $XDG_DATA_HOME is invalid and must be ignored.
    choice.saves = JoinPath(environment.xdgDataHome, "pebbleskip");
  } else if (!environment.home.empty()) {
    choice.saves = JoinPath(JoinPath(environment.home, ".local/share"), "pebbleskip");
  } else {
    // The saves path is empty here as well, so this flag is what tells the case from saves beside
    // the data.
    choice.noSaveFolder = true;
  }
  return choice;
}

FolderEnvironment ProcessEnvironment(const char* installedDataFromBinary) {
  FolderEnvironment environment;
  environment.dataDirVariable = platform::Variable("PEBBLESKIP_DATA_DIR");
  environment.xdgDataHome = platform::Variable("XDG_DATA_HOME");
  environment.home = platform::HomeFolder();
  environment.systemUserData = platform::SystemUserDataFolder();
  const std::filesystem::path binary = std::filesystem::u8path(platform::ExecutablePath());
  // Otherwise installedData stays empty and ChooseFolders passes over it. With
  // "../share/games/pebbleskip", a binary at /usr/games/pebbleskip gives
  // /usr/share/games/pebbleskip.
  if (binary.is_absolute() && installedDataFromBinary && installedDataFromBinary[0]) {
    // The system gives the path without "." or ".." and without links, so a lexical tidy-up
    // is exact.
    environment.installedData = (binary.parent_path() / installedDataFromBinary).lexically_normal().u8string();
  }
  // Handed over as a function, so the check runs only if the lookup gets as far as the installed
  // folder.
  environment.holdsData = HoldsData;
  return environment;
}

FileStatus PrepareSaveFolder(const std::string& folder) { return platform::MakePrivateFolder(folder); }
