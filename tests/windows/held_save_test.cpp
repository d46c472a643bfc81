// Saves on a Windows disk that another program holds open (a backup or sync tool, a virus
// scanner): an unreadable save is kept and the player told, a save that cannot replace the old
// file is told and leaves it whole. Windows only: POSIX has no such sharing modes.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/save_notice.h"
#include "progress/save_slots.h"
#include "resources/platform_files.h"

namespace {

const char* const kFirst = "Levels\\0_green\\triangular.lev";

// A save folder of its own under the working directory, the slot's name pointing into it.
class HeldSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    folder = "held_save_" + std::to_string(now);
    ASSERT_EQ(platform::MakePrivateFolder(folder), FileStatus::kOk);
    path = folder + "/save1.dat";
    ASSERT_LT(path.size(), kSaveFileNameSize);
    std::snprintf(saveFileName, sizeof saveFileName, "%s", path.c_str());
    ResetSaveNotice();
  }
  void TearDown() override {
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    ForgetChosenSlot();
    ResetSaveNotice();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Another program opens the save, sharing only what share allows.
  void Hold(DWORD share) {
    const std::wstring wide(path.begin(), path.end());
    holder = CreateFileW(wide.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE) << GetLastError();
  }
  void Release() {
    CloseHandle(holder);
    holder = INVALID_HANDLE_VALUE;
  }
  std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(DiskSaveFiles().ReadFile(path.c_str(), &bytes), FileStatus::kOk);
    return bytes;
  }
  // A first save with the first level won in best moves.
  void SaveFirst(int best) {
    ProgressStore store;
    store.Find(kFirst, true)->bestScore = best;
    ASSERT_EQ(SaveProgress(store), FileStatus::kOk);
  }
  std::string folder, path;
  HANDLE holder = INVALID_HANDLE_VALUE;
};

// Held with no sharing at all, the save cannot be read: the game plays on with an empty store,
// never writes over the file (not even once it is free again this session), and says why.
TEST_F(HeldSaveTest, ASaveThatCannotBeReadIsKeptAndTold) {
  SaveFirst(9);
  const std::vector<uint8_t> before = Bytes();
  Hold(0);
  ProgressStore store;
  EXPECT_EQ(LoadProgress(store), FileStatus::kDenied);
  EXPECT_EQ(store.levels, nullptr);
  store.Find(kFirst, true)->bestScore = 6;
  EXPECT_EQ(SaveProgress(store), FileStatus::kDenied);
  ASSERT_NE(SaveNoticeText(), nullptr);
  EXPECT_STREQ(SaveNoticeText(), "Progress could not be saved:  permission denied");
  Release();
  EXPECT_EQ(SaveProgress(store), FileStatus::kDenied);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(platform::PathTaken((path + ".new").c_str()));

  // Loaded again once free, the old progress is all there.
  ProgressStore loaded;
  ASSERT_EQ(LoadProgress(loaded), FileStatus::kOk);
  ASSERT_NE(loaded.Find(kFirst, false), nullptr);
  EXPECT_EQ(loaded.Find(kFirst, false)->bestScore, 9);
}

// Held by a reader that lets others read but not replace it, the save loads, but a save cannot
// be put in its place: the player is told, the old file stays whole and no part-written file is
// left; once it is free, the next save goes through.
TEST_F(HeldSaveTest, ASaveThatCannotReplaceTheOldFileIsTold) {
  SaveFirst(9);
  const std::vector<uint8_t> before = Bytes();
  Hold(FILE_SHARE_READ);
  ProgressStore store;
  ASSERT_EQ(LoadProgress(store), FileStatus::kOk);
  store.Find(kFirst, true)->bestScore = 6;
  EXPECT_EQ(SaveProgress(store), FileStatus::kDenied);
  ASSERT_NE(SaveNoticeText(), nullptr);
  EXPECT_STREQ(SaveNoticeText(), "Progress could not be saved:  permission denied");
  EXPECT_FALSE(platform::PathTaken((path + ".new").c_str()));
  Release();
  EXPECT_EQ(Bytes(), before);

  EXPECT_EQ(SaveProgress(store), FileStatus::kOk);
  ProgressStore loaded;
  ASSERT_EQ(LoadProgress(loaded), FileStatus::kOk);
  EXPECT_EQ(loaded.Find(kFirst, false)->bestScore, 6);
}

}  // namespace
