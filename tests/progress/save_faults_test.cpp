// Saving under faults: a failure at any byte of the write, or at the rename, never harms the
// previous save file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/progress_store.h"
#include "progress/save_file_access.h"
#include "progress/save_slots.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The real disk, except that a planned fault cuts the write short after failAtByte bytes (the
// device filling up, or flush, sync or close failing once all bytes are out) or refuses the
// rename. Every operation still reaches real files.
class FaultyDisk : public SaveFileAccess {
 public:
  FileStatus ReadFile(const char* name, Bytes* bytes) override { return disk.ReadFile(name, bytes); }
  FileStatus WriteFile(const char* name, const Bytes& bytes) override {
    ++writes;
    if (failAtByte < 0) return disk.WriteFile(name, bytes);
    const size_t kept = std::min(bytes.size(), size_t(failAtByte));
    disk.WriteFile(name, Bytes(bytes.begin(), bytes.begin() + long(kept)));
    return FileStatus::kDiskFull;
  }
  FileStatus RenameFile(const char* from, const char* to) override {
    ++renames;
    return failRename ? FileStatus::kIoError : disk.RenameFile(from, to);
  }
  void RemoveFile(const char* name) override { disk.RemoveFile(name); }

  DiskSaveFileAccess disk;
  long failAtByte = -1;  // -1: the write succeeds
  bool failRename = false;
  int writes = 0;
  int renames = 0;
};

constexpr const char* kFirst = "Levels\\0_green\\triangular.lev";
constexpr const char* kSecond = "Levels\\0_green\\hive.lev";
constexpr const char* kThird = "Levels\\1_trampoline\\bounce.lev";

bool FileBytes(const char* name, Bytes* bytes) {
  bytes->clear();
  FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes->push_back(uint8_t(c));
  std::fclose(f);
  return true;
}

bool Exists(const char* name) { return access(name, F_OK) == 0; }

class SaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/save_faults_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    ASSERT_NE(getcwd(previousDirectory, sizeof previousDirectory), nullptr);
    ASSERT_EQ(chdir(directory.c_str()), 0);
    ASSERT_TRUE(ChooseSaveSlot(0));

    // The progress already on disk: one level done, with its move log and the header figures.
    LevelRecord* first = previous.Find(kFirst, true);
    ProgressStore::RecordWin(first, 11);
    first->bestScore = 11;
    const uint8_t moves[] = {2, 2, 5, 0};
    first->SetMoveLog(moves, sizeof moves);
    previous.Find(kSecond, true)->revealed = 1;
    previous.parUnlocked = 1;
    previous.UpdatePercentages(1, 0, 3);
    FaultyDisk clean;
    ASSERT_EQ(SaveProgress(previous, clean), FileStatus::kOk);
    ASSERT_TRUE(FileBytes(saveFileName, &previousBytes));

    // The progress a failing save tries to store: better scores, a new level, an ending seen.
    LevelRecord* better = next.Find(kFirst, true);
    ProgressStore::RecordWin(better, 9);
    better->bestScore = 9;
    next.Find(kSecond, true)->bestScore = 30;
    next.Find(kThird, true)->revealed = 1;
    next.endingsSeen = 1;
    next.UpdatePercentages(2, 1, 3);
    next.Write(&nextBytes);
    ASSERT_NE(nextBytes, previousBytes);
    // What a save of next writes over the previous file: next with the file's progress taken in
    // (another copy of the game may have saved it), the better record of each level kept.
    ProgressStore merged;
    merged.Read(nextBytes.data(), nextBytes.size());
    merged.MergeFrom(previous);
    merged.Write(&mergedBytes);
  }

  void TearDown() override {
    saveFileName[0] = '\0';
    if (chdir(previousDirectory) == 0) {
      const std::string command = "rm -rf '" + directory + "'";
      (void)std::system(command.c_str());
    }
  }

  // The file holds next's progress with the previous save's taken in.
  void ExpectMergedSave(const Bytes& onDisk) {
    ProgressStore saved;
    saved.Read(onDisk.data(), onDisk.size());
    EXPECT_EQ(onDisk.size(), mergedBytes.size());
    const LevelRecord* first = saved.Find(kFirst, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bestScore, 9) << "next's better score";
    EXPECT_EQ(first->moveLogLength, 0) << "with next's move log";
    const LevelRecord* second = saved.Find(kSecond, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->bestScore, 30);
    EXPECT_EQ(second->revealed, 1) << "the previous save's reveal";
    ASSERT_NE(saved.Find(kThird, false), nullptr);
    EXPECT_EQ(saved.parUnlocked, 1);
    EXPECT_EQ(saved.endingsSeen, 1);
  }

  // The file on disk is byte for byte the previous save, nothing is left beside it, and the
  // game loads the previous progress from it.
  void ExpectPreviousSaveIntact(const std::string& fault) {
    Bytes onDisk;
    ASSERT_TRUE(FileBytes(saveFileName, &onDisk)) << fault;
    EXPECT_EQ(onDisk, previousBytes) << fault;
    EXPECT_FALSE(Exists("save1.dat.new")) << fault;
    ProgressStore loaded;
    FaultyDisk clean;
    LoadProgress(loaded, clean);
    ASSERT_EQ(loaded.RecordCount(), previous.RecordCount()) << fault;
    const LevelRecord* first = loaded.Find(kFirst, false);
    ASSERT_NE(first, nullptr) << fault;
    EXPECT_EQ(first->bestScore, 11) << fault;
    ASSERT_EQ(first->moveLogLength, 4) << fault;
    EXPECT_EQ(first->moveLog[2], 5) << fault;
    EXPECT_EQ(loaded.Find(kThird, false), nullptr) << fault;
    EXPECT_EQ(loaded.parUnlocked, 1) << fault;
    EXPECT_EQ(loaded.percentComplete, previous.percentComplete) << fault;
    EXPECT_EQ(loaded.endingsSeen, 0) << fault;
  }

  ProgressStore previous;
  ProgressStore next;
  Bytes previousBytes;
  Bytes nextBytes;
  Bytes mergedBytes;
  std::string directory;
  char previousDirectory[4096] = {};
};

TEST_F(SaveFaultsTest, AFailureAtEveryByteOfTheWriteAndAtTheRenameKeepsThePreviousSave) {
  FaultyDisk disk;
  // Cut short after 0, 1, ... bytes, up to all of them written with the flush or close failing.
  for (long cut = 0; cut <= long(mergedBytes.size()); ++cut) {
    disk.failAtByte = cut;
    EXPECT_EQ(SaveProgress(next, disk), FileStatus::kDiskFull) << "cut at byte " << cut;
    ExpectPreviousSaveIntact("write cut at byte " + std::to_string(cut));
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(disk.writes, long(mergedBytes.size()) + 1);
  EXPECT_EQ(disk.renames, 0);  // a failed write never replaces the save

  disk.failAtByte = -1;
  disk.failRename = true;
  EXPECT_EQ(SaveProgress(next, disk), FileStatus::kIoError);
  EXPECT_EQ(disk.renames, 1);
  ExpectPreviousSaveIntact("the rename failing");

  // Once the disk behaves again, the next save replaces the file whole.
  disk.failRename = false;
  EXPECT_EQ(SaveProgress(next, disk), FileStatus::kOk);
  Bytes onDisk;
  ASSERT_TRUE(FileBytes(saveFileName, &onDisk));
  ExpectMergedSave(onDisk);
  EXPECT_FALSE(Exists("save1.dat.new"));
}

// No simulation: a file size limit makes the kernel refuse the write part way (as a full disk
// does), and the save file the game had stays as it was.
TEST_F(SaveFaultsTest, AWriteTheKernelRefusesPartWayKeepsThePreviousSave) {
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 20;  // fewer bytes than the header
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileStatus status = SaveProgress(next, DiskSaveFiles());
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status, FileStatus::kDiskFull);
  ExpectPreviousSaveIntact("a write refused part way");
}

// A link planted under the name of the new file is removed, never written through: the file it
// points to keeps its content, and the save becomes a regular file, not the link.
TEST_F(SaveFaultsTest, ALinkPlantedUnderTheNewFileIsNeverWrittenThrough) {
  const std::string victim = directory + "/victim.txt";
  FILE* made = std::fopen(victim.c_str(), "wb");
  ASSERT_NE(made, nullptr);
  std::fputs("keep me", made);
  std::fclose(made);
  const char* links[] = {"victim.txt", "/dev/full", "no_such_target"};
  for (const char* target : links) {
    SCOPED_TRACE(target);
    ASSERT_EQ(symlink(target, "save1.dat.new"), 0);
    ASSERT_EQ(SaveProgress(next, DiskSaveFiles()), FileStatus::kOk);
    struct stat info;
    ASSERT_EQ(lstat("save1.dat", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Bytes onDisk;
    ASSERT_TRUE(FileBytes("save1.dat", &onDisk));
    ExpectMergedSave(onDisk);
    Bytes victimBytes;
    ASSERT_TRUE(FileBytes("victim.txt", &victimBytes));
    EXPECT_EQ(std::string(victimBytes.begin(), victimBytes.end()), "keep me");
    EXPECT_FALSE(Exists("no_such_target"));
  }
}

}  // namespace
