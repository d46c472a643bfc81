// The data folder lookup and the save folder choice under made-up environments, and creating
// the save folder on the real disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "shell/folder_lookup.h"

namespace {

// Just a name to compare with: the table answers holdsData itself, so no such folder has to exist
// on the machine running the test.
constexpr const char* kInstalled = "/usr/share/games/pebbleskip";

TEST(FolderLookupTest, DataAndSaveFoldersInLookupOrder) {
  struct Case {
    const char* what;
    const char* dataOption;
    const char* saveOption;
    const char* variable;
    const char* xdg;
    const char* home;
    bool installedHoldsData;
    const char* data;
    DataSource source;
    const char* saves;
    // These two flags tell a build tree, which saves beside its data, from an installed copy that
    // found nowhere to save. No row sets both.
    bool besideData;
    bool noSaveFolder;
  };
  // For data the order is option, variable, installed folder, working directory. For saves it is
  // the option, then beside the data if that is the working directory, then an absolute
  // XDG_DATA_HOME, then .local/share under the home. Naming a data folder does not move the saves
  // there.
  const Case cases[] = {
      {"build tree: nothing installed, nothing named", "", "", "", "", "/home/p", false, "",
       DataSource::kWorkingDirectory, "", true, false},
      {"installed, XDG_DATA_HOME set", "", "", "", "/home/p/xdg", "/home/p", true, kInstalled, DataSource::kInstalled,
       "/home/p/xdg/pebbleskip", false, false},
      {"installed, no XDG_DATA_HOME", "", "", "", "", "/home/p", true, kInstalled, DataSource::kInstalled,
       "/home/p/.local/share/pebbleskip", false, false},
      {"a relative XDG_DATA_HOME is ignored", "", "", "", "xdg", "/home/p", true, kInstalled, DataSource::kInstalled,
       "/home/p/.local/share/pebbleskip", false, false},
      {"the variable wins over the installed folder", "", "", "/srv/data", "", "/home/p", true, "/srv/data",
       DataSource::kVariable, "/home/p/.local/share/pebbleskip", false, false},
      {"--data-dir wins over everything", "mine", "", "/srv/data", "", "/home/p", true, "mine", DataSource::kOption,
       "/home/p/.local/share/pebbleskip", false, false},
      {"--save-dir wins in a build tree", "", "saves", "", "", "/home/p", false, "", DataSource::kWorkingDirectory,
       "saves", false, false},
      {"--save-dir wins when installed", "", "/s", "", "/x", "/home/p", true, kInstalled, DataSource::kInstalled, "/s",
       false, false},
      {"installed without any home: no save folder", "", "", "", "", "", true, kInstalled, DataSource::kInstalled, "",
       false, true},
      {"XDG_DATA_HOME is enough without a home", "", "", "", "/x", "", true, kInstalled, DataSource::kInstalled,
       "/x/pebbleskip", false, false},
      {"a build tree needs no home", "", "", "", "", "", false, "", DataSource::kWorkingDirectory, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FolderEnvironment environment;
    environment.dataDirVariable = c.variable;
    environment.xdgDataHome = c.xdg;
    environment.home = c.home;
    environment.installedData = kInstalled;
    std::set<std::string> asked;
    // Records every folder it is asked about, so the check at the end of the row can show which
    // ones were probed.
    environment.holdsData = [&](const std::string& folder) {
      asked.insert(folder);
      return c.installedHoldsData && folder == kInstalled;
    };
    const FolderChoice choice = ChooseFolders(c.dataOption, c.saveOption, environment);
    EXPECT_EQ(choice.data, c.data);
    EXPECT_EQ(choice.source, c.source);
    EXPECT_EQ(choice.saves, c.saves);
    EXPECT_EQ(choice.savesBesideData, c.besideData);
    EXPECT_EQ(choice.noSaveFolder, c.noSaveFolder);
    // Only the installed folder is tested for data; a folder the player names is taken as given.
    for (const std::string& folder : asked) EXPECT_EQ(folder, kInstalled);
  }
}

// holdsData says yes to any folder and installedData is left unset, so only the missing folder
// name can cause the fallback.
TEST(FolderLookupTest, AnUnknownInstalledFolderFallsBackToTheWorkingDirectory) {
  FolderEnvironment environment;
  environment.home = "/home/p";
  environment.holdsData = [](const std::string&) { return true; };
  const FolderChoice choice = ChooseFolders("", "", environment);
  EXPECT_EQ(choice.source, DataSource::kWorkingDirectory);
  EXPECT_TRUE(choice.savesBesideData);
}

TEST(FolderLookupTest, TheSystemsPerUserFolderHoldsTheSavesWhereThereIsOne) {
  // Windows names a per-user folder (%APPDATA%); the XDG variables mean nothing there.
  FolderEnvironment environment;
  // A decoy: were the XDG variable used here, the saves would land in /x instead of the per-user
  // folder.
  environment.xdgDataHome = "/x";
  environment.home = "C:\\Users\\p";
  environment.systemUserData = "C:\\Users\\p\\AppData\\Roaming";
  environment.installedData = "C:\\Games\\Pebbleskip";
  environment.holdsData = [](const std::string&) { return true; };
  FolderChoice choice = ChooseFolders("", "", environment);
  EXPECT_EQ(choice.source, DataSource::kInstalled);
  EXPECT_EQ(choice.saves, "C:\\Users\\p\\AppData\\Roaming/Pebbleskip");
  // --save-dir still wins, and a build tree still keeps its saves beside its data.
  EXPECT_EQ(ChooseFolders("", "D:\\s", environment).saves, "D:\\s");
  // Without an installed folder this is a build tree, even though holdsData still says yes and a
  // per-user folder is known.
  environment.installedData.clear();
  choice = ChooseFolders("", "", environment);
  EXPECT_TRUE(choice.savesBesideData);
  EXPECT_EQ(choice.saves, "");
}

TEST(FolderLookupTest, ProcessEnvironmentFindsTheInstalledDataBesideTheBinary) {
  // The variables are put back as they were, for the other tests of this program.
  const char* const kNames[] = {"PEBBLESKIP_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  const char* const kValues[] = {"/from/variable", "/from/xdg", "/from/home"};
  std::string saved[3];
  bool wasSet[3];
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. wasSet is kept apart so that a variable set to nothing is not confused with one that
  // was not set.
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(kNames[i]);
    wasSet[i] = value != nullptr;
    saved[i] = value ? value : "";
    setenv(kNames[i], kValues[i], 1);
  }
  const FolderEnvironment environment = ProcessEnvironment("../share/games/pebbleskip");
  // Restored before the first check, since a failing ASSERT leaves the function and would skip
  // anything placed after it.
  for (int i = 0; i < 3; ++i) {
    if (wasSet[i]) {
      setenv(kNames[i], saved[i].c_str(), 1);
    } else {
      unsetenv(kNames[i]);
    }
  }
  EXPECT_EQ(environment.dataDirVariable, "/from/variable");
  EXPECT_EQ(environment.xdgDataHome, "/from/xdg");
  EXPECT_EQ(environment.home, "/from/home");
  char self[4096];
  // readlink does not end its result with a null character, so the string is built from the
  // returned length.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  std::string binaryFolder(self, size_t(length));
  binaryFolder.erase(binaryFolder.rfind('/'));
  // Mirrors how the ".." is resolved: for a binary in /b/bin the parent is /b, and the expected
  // folder is /b/share/games/pebbleskip with no ".." left in it.
  const std::string parent = binaryFolder.substr(0, binaryFolder.rfind('/'));
  EXPECT_EQ(environment.installedData, parent + "/share/games/pebbleskip");
  ASSERT_TRUE(environment.holdsData);
  // This predicate looks at the real disk, unlike the made-up ones above: the game folder passes,
  // the source folder does not.
  EXPECT_TRUE(environment.holdsData(PEBBLESKIP_GAME_DIR));
  EXPECT_FALSE(environment.holdsData(PEBBLESKIP_SOURCE_DIR));
}

// Gives each test its own new folder under /tmp, because these tests create folders and change
// modes for real.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/pebbleskip_save_folder_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    // Modes are opened up first because a test may leave root at 0500, and a user other than root
    // could not delete its contents then.
    const std::string command = "chmod -R u+rwx '" + root + "'; rm -rf '" + root + "'";
    (void)std::system(command.c_str());
  }
  // Keeps only the permission bits. A failed stat gives -1, which equals no mode, so a missing
  // folder fails the comparison.
  static int ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
  }
  std::string root;
};

TEST_F(SaveFolderTest, MissingFoldersAreCreatedPrivateToThePlayer) {
  const std::string folder = root + "/home/.local/share/pebbleskip";
  // With a umask of 0 the mode asked for is the mode on disk. Under 077 a plain 0777 would also
  // come out as 0700 and hide a missing restriction. The mask belongs to the whole process, so it
  // is put back right after the call.
  const mode_t previous = umask(0);
  const FileStatus status = PrepareSaveFolder(folder);
  umask(previous);
  EXPECT_EQ(status, FileStatus::kOk);
  EXPECT_EQ(ModeOf(root + "/home"), 0700);
  EXPECT_EQ(ModeOf(root + "/home/.local/share"), 0700);
  EXPECT_EQ(ModeOf(folder), 0700);
  // A trailing slash names the same folder, already there.
  EXPECT_EQ(PrepareSaveFolder(folder + "/"), FileStatus::kOk);
}

TEST_F(SaveFolderTest, AnExistingFolderKeepsItsMode) {
  // mkdtemp makes the folder 0700, the same mode new save folders get. Changing it to 0755 lets
  // the test notice if the mode were tightened.
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  EXPECT_EQ(PrepareSaveFolder(root), FileStatus::kOk);
  EXPECT_EQ(ModeOf(root), 0755);
}

TEST_F(SaveFolderTest, AFolderThatCannotBeUsedSaysWhy) {
  const std::string file = root + "/file";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(PrepareSaveFolder(file), FileStatus::kNotAFile);
  // A plain file in the middle of the path gives the same answer as a file at its end.
  EXPECT_EQ(PrepareSaveFolder(file + "/pebbleskip"), FileStatus::kNotAFile);
  // Not even root may create a folder in /sys.
  EXPECT_NE(PrepareSaveFolder("/sys/pebbleskip_saves"), FileStatus::kOk);
  if (geteuid() != 0) {
    // Root may write anywhere, so only a player's own run can see a folder refused.
    ASSERT_EQ(chmod(root.c_str(), 0500), 0);
    EXPECT_EQ(PrepareSaveFolder(root), FileStatus::kDenied);
    EXPECT_EQ(PrepareSaveFolder(root + "/new"), FileStatus::kDenied);
  }
}

}  // namespace
