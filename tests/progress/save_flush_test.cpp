// A save survives a power loss: the data is flushed before the rename, and after the rename the
// folder holding the new name is flushed too. Every fsync of this test program passes through
// the recorder below, which forwards it to the kernel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/save_file_access.h"
#include "resources/game_folders.h"

namespace {

struct Flushed {
  dev_t device;
  ino_t inode;
  bool folder;
};
std::vector<Flushed> flushed;
// When set, a flush of a folder fails with this errno (the device reporting an error).
int folderFlushError = 0;

}  // namespace

// Stands in for the C library's fsync for the whole program: notes what was flushed.
extern "C" int fsync(int fd) {
  struct stat info;
  if (fstat(fd, &info) == 0) {
    flushed.push_back({info.st_dev, info.st_ino, S_ISDIR(info.st_mode)});
    if (S_ISDIR(info.st_mode) && folderFlushError != 0) {
      errno = folderFlushError;
      return -1;
    }
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

class SaveFlushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pebbleskip_flush_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    SetSaveFolder(folder);
    flushed.clear();
    folderFlushError = 0;
  }
  void TearDown() override {
    folderFlushError = 0;
    SetSaveFolder("");
    (void)std::system(("rm -rf '" + folder + "'").c_str());
  }
  bool WasFlushed(const std::string& path, bool asFolder) const {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    for (const Flushed& f : flushed)
      if (f.device == info.st_dev && f.inode == info.st_ino && f.folder == asFolder) return true;
    return false;
  }

  std::string folder;
};

TEST_F(SaveFlushTest, TheNewFileIsFlushedBeforeTheRenameAndItsFolderAfter) {
  DiskSaveFileAccess disk;
  ASSERT_EQ(disk.WriteFile("save1.dat.new", std::vector<uint8_t>(100, 7)), FileStatus::kOk);
  EXPECT_TRUE(WasFlushed(folder + "/save1.dat.new", false));
  EXPECT_FALSE(WasFlushed(folder, true));  // nothing renamed yet
  flushed.clear();
  ASSERT_EQ(disk.RenameFile("save1.dat.new", "save1.dat"), FileStatus::kOk);
  EXPECT_TRUE(WasFlushed(folder, true));
}

TEST_F(SaveFlushTest, AFolderTheDeviceCannotFlushFailsTheSaveWithItsReason) {
  DiskSaveFileAccess disk;
  ASSERT_EQ(disk.WriteFile("options.txt.new", std::vector<uint8_t>(10, 'x')), FileStatus::kOk);
  folderFlushError = EIO;
  EXPECT_EQ(disk.RenameFile("options.txt.new", "options.txt"), FileStatus::kIoError);
  // A file system that cannot flush folders at all (EINVAL) is no failure.
  ASSERT_EQ(disk.WriteFile("options.txt.new", std::vector<uint8_t>(10, 'y')), FileStatus::kOk);
  folderFlushError = EINVAL;
  EXPECT_EQ(disk.RenameFile("options.txt.new", "options.txt"), FileStatus::kOk);
}

}  // namespace
