// Tests of the save slots: naming, loading the chosen slot, and saves that never lose the old file.
#include "progress/save_slots.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "support/in_memory_files.h"

namespace {

using MemoryFiles = InMemoryFiles;

const char* const kFirst = "Levels\\0_green\\triangular.lev";

class SaveSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { saveFileName[0] = '\0'; }
  void TearDown() override { saveFileName[0] = '\0'; }
};

TEST_F(SaveSlotsTest, SlotIndicesNameTheFilesOneToFour) {
  char name[kSaveFileNameSize];
  for (int slot = 0; slot < kSaveSlotCount; ++slot) {
    ASSERT_TRUE(SlotFileName(slot, name, sizeof name));
    EXPECT_EQ(std::string(name), "save" + std::to_string(slot + 1) + ".dat");
  }
  for (int bad : {-1, 4, 1000000}) {
    EXPECT_FALSE(SlotFileName(bad, name, sizeof name)) << bad;
    EXPECT_STREQ(name, "") << bad;
  }
  char tiny[5];
  EXPECT_FALSE(SlotFileName(0, tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "");
  ASSERT_TRUE(ChooseSaveSlot(2));
  EXPECT_STREQ(saveFileName, "save3.dat");
}

TEST_F(SaveSlotsTest, SaveThenLoadRoundTripsThroughTheChosenSlot) {
  MemoryFiles disk;
  ASSERT_TRUE(ChooseSaveSlot(1));
  ProgressStore store;
  store.Find(kFirst, true)->bestScore = 11;
  store.endingsSeen = 1;
  ASSERT_TRUE(SaveProgress(store, disk));
  EXPECT_EQ(disk.files.size(), 1u);  // nothing left beside the save
  ASSERT_EQ(disk.files.count("save2.dat"), 1u);

  ProgressStore loaded;
  LoadProgress(loaded, disk);
  EXPECT_EQ(loaded.endingsSeen, 1);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  EXPECT_EQ(loaded.Find(kFirst, false)->bestScore, 11);

  ProgressStore other;
  EXPECT_TRUE(ReadSaveSlot(1, other, disk));
  EXPECT_EQ(other.endingsSeen, 1);
  EXPECT_FALSE(ReadSaveSlot(0, other, disk));
  EXPECT_EQ(other.levels, nullptr);
}

TEST_F(SaveSlotsTest, LoadingAMissingFileOrNoSlotResetsTheStore) {
  MemoryFiles disk;
  for (int chooseSlot : {-1, 3}) {
    saveFileName[0] = '\0';
    if (chooseSlot >= 0) {
      ASSERT_TRUE(ChooseSaveSlot(chooseSlot));
    }
    ProgressStore store;
    store.Find(kFirst, true)->bestScore = 3;
    store.parUnlocked = 1;
    seenHints = 0x7;
    LoadProgress(store, disk);
    EXPECT_EQ(store.levels, nullptr);
    EXPECT_EQ(store.parUnlocked, 0);
    EXPECT_EQ(seenHints, 0xC0000000u);
  }
}

TEST_F(SaveSlotsTest, SavingWithoutAChosenSlotWritesNothing) {
  MemoryFiles disk;
  ProgressStore store;
  EXPECT_FALSE(SaveProgress(store, disk));
  EXPECT_TRUE(disk.files.empty());
}

TEST_F(SaveSlotsTest, AFailedSaveLeavesThePreviousFileWhole) {
  struct Case {
    const char* what;
    bool failWrites, failRenames;
  };
  const Case cases[] = {{"write fails", true, false}, {"rename fails", false, true}};
  for (const Case& c : cases) {
    MemoryFiles disk;
    ASSERT_TRUE(ChooseSaveSlot(0));
    ProgressStore store;
    store.Find(kFirst, true)->bestScore = 11;
    ASSERT_TRUE(SaveProgress(store, disk));
    const std::vector<uint8_t> before = disk.files["save1.dat"];

    store.Find("Levels\\hive.lev", true)->bestScore = 40;
    disk.failWrites = c.failWrites;
    disk.failRenames = c.failRenames;
    EXPECT_FALSE(SaveProgress(store, disk)) << c.what;
    EXPECT_EQ(disk.files.size(), 1u) << c.what;  // the partial file is cleaned up
    EXPECT_EQ(disk.files["save1.dat"], before) << c.what;

    disk.failWrites = disk.failRenames = false;
    ASSERT_TRUE(SaveProgress(store, disk)) << c.what;
    ProgressStore loaded;
    LoadProgress(loaded, disk);
    EXPECT_EQ(loaded.RecordCount(), 2) << c.what;
  }
}

// The real disk: a save replaces the old file, and an impossible rename keeps it.
TEST_F(SaveSlotsTest, DiskSaveReplacesTheFileInPlace) {
  char dir[] = "/tmp/pebbleskip-save-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/save4.dat";
  ASSERT_LT(path.size(), kSaveFileNameSize);
  std::snprintf(saveFileName, sizeof saveFileName, "%s", path.c_str());

  ProgressStore store;
  store.Find(kFirst, true)->bestScore = 9;
  ASSERT_TRUE(SaveProgress(store));
  store.Find(kFirst, true)->bestScore = 8;
  ASSERT_TRUE(SaveProgress(store));
  ProgressStore loaded;
  LoadProgress(loaded);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  EXPECT_EQ(loaded.Find(kFirst, false)->bestScore, 8);
  EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);

  // A directory in the save's place cannot be renamed over: the save fails, nothing is left.
  const std::string blocked = std::string(dir) + "/save3.dat";
  ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((blocked + "/x").c_str(), 0700), 0);
  std::snprintf(saveFileName, sizeof saveFileName, "%s", blocked.c_str());
  EXPECT_FALSE(SaveProgress(store));
  EXPECT_NE(access((blocked + ".new").c_str(), F_OK), 0);

  rmdir((blocked + "/x").c_str());
  rmdir(blocked.c_str());
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
