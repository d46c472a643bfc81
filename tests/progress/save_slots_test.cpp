// Tests of the save slots: naming, loading the chosen slot, and saves that never lose the old file.
#include "progress/save_slots.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "progress/save_notice.h"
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
  ASSERT_EQ(SaveProgress(store, disk), FileStatus::kOk);
  EXPECT_EQ(disk.files.size(), 1u);  // nothing left beside the save
  ASSERT_EQ(disk.files.count("save2.dat"), 1u);

  ProgressStore loaded;
  LoadProgress(loaded, disk);
  EXPECT_EQ(loaded.endingsSeen, 1);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  EXPECT_EQ(loaded.Find(kFirst, false)->bestScore, 11);

  ProgressStore other;
  EXPECT_EQ(ReadSaveSlot(1, other, disk), FileStatus::kOk);
  EXPECT_EQ(other.endingsSeen, 1);
  EXPECT_EQ(ReadSaveSlot(0, other, disk), FileStatus::kMissing);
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
  ResetSaveNotice();
  EXPECT_EQ(SaveProgress(store, disk), FileStatus::kMissing);
  EXPECT_TRUE(disk.files.empty());
  EXPECT_EQ(SaveNoticeText(), nullptr);  // playing without a game chosen is no failure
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
    ASSERT_EQ(SaveProgress(store, disk), FileStatus::kOk);
    const std::vector<uint8_t> before = disk.files["save1.dat"];

    store.Find("Levels\\hive.lev", true)->bestScore = 40;
    disk.failWrites = c.failWrites;
    disk.failRenames = c.failRenames;
    EXPECT_NE(SaveProgress(store, disk), FileStatus::kOk) << c.what;
    EXPECT_EQ(disk.files.size(), 1u) << c.what;  // the partial file is cleaned up
    EXPECT_EQ(disk.files["save1.dat"], before) << c.what;

    disk.failWrites = disk.failRenames = false;
    ASSERT_EQ(SaveProgress(store, disk), FileStatus::kOk) << c.what;
    ProgressStore loaded;
    LoadProgress(loaded, disk);
    EXPECT_EQ(loaded.RecordCount(), 2) << c.what;
  }
}

// A save that is there but cannot be read is never taken for a free slot: the game plays on
// with an empty store, writes nothing over the file, and tells the player why once.
TEST_F(SaveSlotsTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
  const FileStatus faults[] = {FileStatus::kDenied, FileStatus::kIoError, FileStatus::kNotAFile};
  for (FileStatus fault : faults) {
    SCOPED_TRACE(FileStatusText(fault));
    MemoryFiles disk;
    ASSERT_TRUE(ChooseSaveSlot(0));
    ProgressStore old;
    old.Find(kFirst, true)->bestScore = 7;
    ASSERT_EQ(SaveProgress(old, disk), FileStatus::kOk);
    const std::vector<uint8_t> before = disk.files["save1.dat"];
    disk.readFaults["save1.dat"] = fault;
    const int writesBefore = disk.writes;

    ProgressStore store;
    store.Find("Levels\\left.lev", true);
    EXPECT_EQ(LoadProgress(store, disk), fault);
    EXPECT_EQ(store.levels, nullptr);
    ProgressStore other;
    EXPECT_EQ(ReadSaveSlot(0, other, disk), fault);
    EXPECT_EQ(other.levels, nullptr);

    ResetSaveNotice();
    store.Find(kFirst, true)->bestScore = 3;
    for (int save = 0; save < 3; ++save) EXPECT_EQ(SaveProgress(store, disk), fault);
    EXPECT_EQ(disk.writes, writesBefore);
    EXPECT_EQ(disk.files["save1.dat"], before);
    EXPECT_EQ(disk.files.size(), 1u);
    ASSERT_NE(SaveNoticeText(), nullptr);
    EXPECT_EQ(std::string(SaveNoticeText()), std::string("Progress could not be saved:  ") + FileStatusText(fault));

    // Choosing the slot again (after the player mended the file) allows saving once more.
    disk.readFaults.clear();
    ASSERT_TRUE(ChooseSaveSlot(0));
    EXPECT_EQ(LoadProgress(store, disk), FileStatus::kOk);
    EXPECT_EQ(SaveProgress(store, disk), FileStatus::kOk);
  }
  ResetSaveNotice();
}

// A failed save tells the player once per session, with the reason; later saves are still
// tried, and a later failure is silent.
TEST_F(SaveSlotsTest, AFailedSaveShowsItsReasonOncePerSession) {
  struct Case {
    FileStatus fault;
    const char* text;
  };
  const Case cases[] = {
      {FileStatus::kDiskFull, "Progress could not be saved:  disk full"},
      {FileStatus::kReadOnly, "Progress could not be saved:  the folder is read-only"},
      {FileStatus::kDenied, "Progress could not be saved:  permission denied"},
      {FileStatus::kNotAFile, "Progress could not be saved:  not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetSaveNotice();
    MemoryFiles disk;
    ASSERT_TRUE(ChooseSaveSlot(0));
    ProgressStore store;
    store.Find(kFirst, true)->bestScore = 5;
    EXPECT_EQ(SaveProgress(store, disk), FileStatus::kOk);
    EXPECT_EQ(SaveNoticeText(), nullptr);

    disk.failWrites = true;
    disk.writeFailure = c.fault;
    EXPECT_EQ(SaveProgress(store, disk), c.fault);
    ASSERT_NE(SaveNoticeText(), nullptr);
    EXPECT_STREQ(SaveNoticeText(), c.text);
    UpdateSaveNotice(kSaveNoticeSeconds - 0.5);
    EXPECT_NE(SaveNoticeText(), nullptr);
    UpdateSaveNotice(0.5);
    EXPECT_EQ(SaveNoticeText(), nullptr);

    // Tried again at the next save; failing again says nothing more this session.
    const int writes = disk.writes;
    EXPECT_EQ(SaveProgress(store, disk), c.fault);
    EXPECT_EQ(disk.writes, writes + 1);
    EXPECT_EQ(SaveNoticeText(), nullptr);
    disk.failWrites = false;
    EXPECT_EQ(SaveProgress(store, disk), FileStatus::kOk);
    EXPECT_EQ(disk.files.size(), 1u);
  }
  ResetSaveNotice();
}

// Trouble found outside the save files (the browser's storage) shows its own words once, and
// shares the once-per-session rule with failed saves either way round.
TEST_F(SaveSlotsTest, OtherSaveProblemsShareTheOneNotice) {
  ResetSaveNotice();
  NoteSaveProblem("");
  EXPECT_EQ(SaveNoticeText(), nullptr);  // nothing to say is no notice
  NoteSaveProblem("Progress will not be kept:  no storage");
  ASSERT_NE(SaveNoticeText(), nullptr);
  EXPECT_STREQ(SaveNoticeText(), "Progress will not be kept:  no storage");
  NoteSaveFailure(FileStatus::kDiskFull);
  EXPECT_STREQ(SaveNoticeText(), "Progress will not be kept:  no storage");

  ResetSaveNotice();
  NoteSaveFailure(FileStatus::kDiskFull);
  NoteSaveProblem("Progress is no longer saved here:  another tab");
  EXPECT_STREQ(SaveNoticeText(), "Progress could not be saved:  disk full");
  ResetSaveNotice();
}

// The real disk: whatever is not a regular file is no save (and a FIFO does not block), a read
// error part way is a failure and not a short file, and only a missing file frees the slot.
TEST_F(SaveSlotsTest, DiskReadsTellAMissingSaveFromOneThatCannotBeRead) {
  char dir[] = "/tmp/pebbleskip-read-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((folder + "/directory").c_str(), 0700), 0);
  ASSERT_EQ(symlink("/dev/zero", (folder + "/device").c_str()), 0);
  struct Case {
    std::string path;
    FileStatus status;
  };
  std::vector<Case> cases = {
      {folder + "/missing", FileStatus::kMissing},
      {folder + "/fifo", FileStatus::kNotAFile},
      {folder + "/directory", FileStatus::kNotAFile},
      {folder + "/device", FileStatus::kNotAFile},
  };
  // A regular file whose first read fails with an I/O error: this process's memory at address 0.
  if (access("/proc/self/mem", R_OK) == 0) cases.push_back({"/proc/self/mem", FileStatus::kIoError});
  alarm(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(DiskSaveFiles().ReadFile(c.path.c_str(), &bytes), c.status);
    EXPECT_TRUE(bytes.empty());
  }
  alarm(0);
  const std::string command = "rm -rf '" + folder + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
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
  ASSERT_EQ(SaveProgress(store), FileStatus::kOk);
  store.Find(kFirst, true)->bestScore = 8;
  ASSERT_EQ(SaveProgress(store), FileStatus::kOk);
  ProgressStore loaded;
  LoadProgress(loaded);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  EXPECT_EQ(loaded.Find(kFirst, false)->bestScore, 8);
  EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);

  // A directory in the save's place cannot be renamed over: the save fails, nothing is left.
  const std::string blocked = std::string(dir) + "/save3.dat";
  ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((blocked + "/x").c_str(), 0700), 0);
  std::snprintf(saveFileName, sizeof saveFileName, "%s", blocked.c_str());
  EXPECT_EQ(SaveProgress(store), FileStatus::kNotAFile);
  EXPECT_NE(access((blocked + ".new").c_str(), F_OK), 0);

  rmdir((blocked + "/x").c_str());
  rmdir(blocked.c_str());
  std::remove(path.c_str());
  rmdir(dir);
}

// Two copies of the game on one slot: each save takes in what the other saved since, keeping
// the better record of each level, so both copies' wins stay whichever saves last.
TEST_F(SaveSlotsTest, TwoCopiesOnOneSlotKeepBothWins) {
  const char* const kSecond = "Levels\\0_green\\there_and_back.lev";
  const char* const kThird = "Levels\\1_blue\\hive.lev";
  MemoryFiles disk;
  ASSERT_TRUE(ChooseSaveSlot(0));
  ProgressStore start;
  start.Find(kFirst, true)->bestScore = 9;
  ASSERT_EQ(SaveProgress(start, disk), FileStatus::kOk);

  ProgressStore a;
  ProgressStore b;
  LoadProgress(a, disk);
  LoadProgress(b, disk);
  // A wins the third level and betters the first; B wins the second and does worse on the first.
  const uint8_t aMoves[] = {1, 2, 2};
  a.Find(kThird, true)->bestScore = 14;
  LevelRecord* aFirst = a.Find(kFirst, false);
  aFirst->bestScore = 6;
  aFirst->SetMoveLog(aMoves, 3);
  ASSERT_EQ(SaveProgress(a, disk), FileStatus::kOk);
  LevelRecord* bFirst = b.Find(kFirst, false);
  b.Find(kSecond, true)->bestScore = 20;
  b.Find(kSecond, false)->revealed = 1;
  ProgressStore::RecordWin(bFirst, 8);
  bFirst->bestScore = 8;
  b.endingsSeen = 2;
  ASSERT_EQ(SaveProgress(b, disk), FileStatus::kOk);
  EXPECT_EQ(b.Find(kFirst, false), bFirst) << "records change in place, so pointers into the store stay good";

  ProgressStore saved;
  LoadProgress(saved, disk);
  struct Expected {
    const char* name;
    int best;
    int moveLogLength;
  };
  const Expected expected[] = {{kFirst, 6, 3}, {kSecond, 20, 0}, {kThird, 14, 0}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const LevelRecord* record = saved.Find(e.name, false);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestScore, e.best);
    EXPECT_EQ(record->moveLogLength, e.moveLogLength);
  }
  EXPECT_EQ(saved.Find(kSecond, false)->revealed, 1);
  EXPECT_EQ(saved.endingsSeen, 2);
  // Every score either copy reached is kept.
  const LevelRecord* first = saved.Find(kFirst, false);
  EXPECT_NE(std::find(std::begin(first->scores), std::end(first->scores), 8), std::end(first->scores));

  // A save whose file became unreadable since is refused, and the file stays.
  const std::vector<uint8_t> before = disk.files["save1.dat"];
  disk.readFaults["save1.dat"] = FileStatus::kDenied;
  EXPECT_EQ(SaveProgress(a, disk), FileStatus::kDenied);
  disk.readFaults.clear();
  EXPECT_EQ(disk.files["save1.dat"], before);
  ResetSaveNotice();
}

}  // namespace
