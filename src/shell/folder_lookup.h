// Finding the game's data folder and choosing and preparing the player's save folder.
#pragma once

#include <functional>
#include <string>

#include "resources/file_access.h"

// What the lookup reads from the process, so tests can hand it any environment.
struct FolderEnvironment {
  std::string dataDirVariable;  // $PEBBLESKIP_DATA_DIR; empty when unset
  std::string xdgDataHome;      // $XDG_DATA_HOME; empty when unset
  std::string home;             // $HOME, else the password database's; empty when unknown
  std::string installedData;    // the installed data folder; empty when unknown
  // The system's per-user data folder (%APPDATA% on Windows); empty where XDG's rules decide.
  std::string systemUserData;
  // Whether a folder holds the game's data (its levels.dat is a regular file).
  std::function<bool(const std::string& folder)> holdsData;
};

// Where the data came from; decides where saves go.
enum class DataSource { kOption, kVariable, kInstalled, kWorkingDirectory };

struct FolderChoice {
  std::string data;  // empty: the working directory
  DataSource source = DataSource::kWorkingDirectory;
  std::string saves;  // empty with savesBesideData: the working directory
  bool savesBesideData = false;
  bool noSaveFolder = false;  // no home folder is known and none was given
};

// The data folder, in this order: the --data-dir option; $PEBBLESKIP_DATA_DIR; the installed
// data folder when it holds the data; the working directory. A folder named by the player is
// used as given (a missing levels.dat is then reported as such), the others only when they
// hold the data.
// The save folder: --save-dir; else beside data found in the working directory (a build tree,
// as `make run` starts it); else the per-user folder: Pebbleskip in the system's folder for
// it where there is one (%APPDATA%), else $XDG_DATA_HOME/pebbleskip or
// ~/.local/share/pebbleskip. Data named by option or variable may be anyone's and read-only,
// so it gets the per-user folder like installed data does.
FolderChoice ChooseFolders(const std::string& dataDirOption, const std::string& saveDirOption,
                           const FolderEnvironment& environment);

// The running process's environment. The installed data folder is found from the
// executable's own place: installedDataFromBinary (relative, e.g.
// "../share/games/pebbleskip") beside the executable, so an install under any prefix or
// DESTDIR finds its own data, and a binary in a build tree finds none.
FolderEnvironment ProcessEnvironment(const char* installedDataFromBinary);

// Creates the folder and any missing parent, private to the player (mode 0700; an existing
// folder keeps its mode) and checks that files can be created in it. kOk when they can.
FileStatus PrepareSaveFolder(const std::string& folder);
