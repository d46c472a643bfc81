// Saves reach the disk inside the process's save folder, and nowhere when there is none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/progress_store.h"
#include "progress/save_file_access.h"
#include "progress/save_slots.h"
#include "resources/game_folders.h"

namespace {

// Each test gets a fresh temporary tree with two sibling folders: cwd, which becomes the working
// directory, and saves, which a test may name as the save folder. A bare file name in a test
// therefore means cwd, and a file that lands in the wrong folder shows up by its path.
class SaveFolderAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pebbleskip_saves_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    ASSERT_EQ(system(("mkdir '" + root + "/cwd' '" + root + "/saves'").c_str()), 0);
    ASSERT_NE(getcwd(previousDirectory, sizeof previousDirectory), nullptr);
    ASSERT_EQ(chdir((root + "/cwd").c_str()), 0);
  }
  void TearDown() override {
    // The save folder and the chosen slot name belong to the whole process, so both are cleared
    // here or the next test would inherit them.
    SetSaveFolder("");
    saveFileName[0] = '\0';
    // The process has to leave the tree before it is deleted, and if the way back fails the tree
    // is left on disk.
    if (chdir(previousDirectory) == 0) (void)std::system(("rm -rf '" + root + "'").c_str());
  }
  static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  std::string root;
  char previousDirectory[4096];
};

TEST_F(SaveFolderAccessTest, ASlotIsWrittenReadAndRemovedInTheSaveFolderOnly) {
  SetSaveFolder(root + "/saves");
  ASSERT_TRUE(ChooseSaveSlot(1));
  ProgressStore store;
  store.Find("Levels\\0_green\\hive.lev", true)->bestScore = 7;
  ASSERT_EQ(SaveProgress(store), FileStatus::kOk);
  // Slot index 1 is file number 2, because the names count from one.
  EXPECT_TRUE(Exists(root + "/saves/save2.dat"));
  EXPECT_FALSE(Exists(root + "/saves/save2.dat.new"));
  EXPECT_FALSE(Exists("save2.dat"));

  ProgressStore again;
  ASSERT_EQ(ReadSaveSlot(1, again), FileStatus::kOk);
  ASSERT_NE(again.Find("Levels\\0_green\\hive.lev", false), nullptr);
  ASSERT_NE(again.Find("Levels\\0_green\\hive.lev", false), nullptr);
  EXPECT_EQ(again.Find("Levels\\0_green\\hive.lev", false)->bestScore, 7);

  // An old save in the working directory is neither read nor touched.
  FILE* old = std::fopen("save1.dat", "wb");
  ASSERT_NE(old, nullptr);
  std::fclose(old);
  // Slot 0 is save1.dat, which exists in cwd but not in saves, so a fallback to the working
  // directory would not report kMissing.
  EXPECT_EQ(ReadSaveSlot(0, again), FileStatus::kMissing);
  DiskSaveFiles().RemoveFile("save1.dat");
  EXPECT_TRUE(Exists("save1.dat"));
  DiskSaveFiles().RemoveFile("save2.dat");
  EXPECT_FALSE(Exists(root + "/saves/save2.dat"));
}

TEST_F(SaveFolderAccessTest, WithoutASaveFolderNothingIsReadOrWritten) {
  FILE* planted = std::fopen("save1.dat", "wb");
  ASSERT_NE(planted, nullptr);
  // One byte of content makes a read from the working directory visible, since bytes would then
  // not stay empty.
  std::fputs("x", planted);
  std::fclose(planted);
  SetNoSaveFolder();
  std::vector<uint8_t> bytes;
  EXPECT_EQ(DiskSaveFiles().ReadFile("save1.dat", &bytes), FileStatus::kMissing);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(DiskSaveFiles().WriteFile("save2.dat", {1, 2, 3}), FileStatus::kDenied);
  EXPECT_EQ(DiskSaveFiles().RenameFile("save1.dat", "save3.dat"), FileStatus::kDenied);
  DiskSaveFiles().RemoveFile("save1.dat");
  EXPECT_TRUE(Exists("save1.dat"));
  EXPECT_FALSE(Exists("save2.dat"));
  EXPECT_FALSE(Exists("save3.dat"));
}

}  // namespace
