// The platform's files on the real disk, the same test on every system the game is built for:
// replacing an existing file, names in any letters, private folders, the program's own path.
#include "resources/platform_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder of its own under the working directory, named in letters beyond ASCII (a player's
// name in a Windows profile path): every call must take UTF-8.
class PlatformFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    root = "platform_files_J\xC3\xB6rg_\xE5\xB1\xB1_" + std::to_string(now);
    ASSERT_EQ(platform::MakePrivateFolder(root), FileStatus::kOk);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::u8path(root), ignored);
  }
  std::string Path(const char* name) { return root + "/" + name; }
  // Writes the text as a new file through the same calls a save uses.
  void Write(const std::string& path, const std::string& text) {
    FileStatus status = FileStatus::kIoError;
    FILE* file = platform::CreateFreshFile(path.c_str(), &status);
    ASSERT_NE(file, nullptr) << FileStatusText(status);
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    EXPECT_EQ(std::fflush(file), 0);
    EXPECT_EQ(platform::FlushFileToDevice(file), FileStatus::kOk);
    EXPECT_EQ(std::fclose(file), 0);
  }
  std::string Read(const std::string& path) {
    FileStatus status = FileStatus::kIoError;
    FILE* file = platform::OpenRegularFile(path.c_str(), "rb", &status);
    if (file == nullptr) return "<" + std::string(FileStatusText(status)) + ">";
    char buffer[256];
    const size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, got);
  }
  std::string root;
};

TEST_F(PlatformFilesTest, ASecondReplaceOverwritesTheFirst) {
  const std::string save = Path("save.dat");
  const std::string fresh = Path("save.dat.new");
  // The first save has nothing to replace; every later one replaces a file that is there, which
  // the C library's rename refuses on Windows.
  for (const char* text : {"first", "second", "third"}) {
    SCOPED_TRACE(text);
    Write(fresh, text);
    ASSERT_EQ(platform::ReplaceFileDurably(fresh.c_str(), save.c_str()), FileStatus::kOk);
    EXPECT_EQ(Read(save), text);
    EXPECT_FALSE(platform::PathTaken(fresh.c_str()));
  }
}

TEST_F(PlatformFilesTest, AFailedReplaceLeavesBothFiles) {
  const std::string save = Path("kept.dat");
  Write(save, "old");
  const std::string missing = Path("never_written.new");
  EXPECT_EQ(platform::ReplaceFileDurably(missing.c_str(), save.c_str()), FileStatus::kMissing);
  EXPECT_EQ(Read(save), "old");
  // A folder in the target's place is not replaced by a file.
  const std::string folder = root + "/a_folder";
  ASSERT_EQ(platform::MakePrivateFolder(folder), FileStatus::kOk);
  const std::string fresh = Path("over_folder.new");
  Write(fresh, "new");
  EXPECT_NE(platform::ReplaceFileDurably(fresh.c_str(), folder.c_str()), FileStatus::kOk);
  EXPECT_EQ(Read(fresh), "new");
  EXPECT_FALSE(platform::IsRegularFile(folder.c_str()));
}

TEST_F(PlatformFilesTest, CreatingReplacesAnOldFileAndReadingRefusesFolders) {
  const std::string path = Path("options.txt");
  Write(path, "a longer old content");
  Write(path, "new");
  EXPECT_EQ(Read(path), "new");
  EXPECT_TRUE(platform::IsRegularFile(path.c_str()));
  EXPECT_TRUE(platform::PathTaken(path.c_str()));
  EXPECT_EQ(Read(root + "/missing.txt"), "<file not found>");
  EXPECT_FALSE(platform::PathTaken((root + "/missing.txt").c_str()));
  EXPECT_EQ(Read(root), "<not a regular file>");
  EXPECT_TRUE(platform::PathTaken(root.c_str()));
  // A folder cannot be created over by a file.
  FileStatus status = FileStatus::kOk;
  EXPECT_EQ(platform::CreateFreshFile(root.c_str(), &status), nullptr);
  EXPECT_NE(status, FileStatus::kOk);
}

TEST_F(PlatformFilesTest, PrivateFoldersAreMadeWithTheirParents) {
  const std::string deep = root + "/one/tw\xC3\xB8/three";
  EXPECT_EQ(platform::MakePrivateFolder(deep), FileStatus::kOk);
  EXPECT_EQ(platform::MakePrivateFolder(deep), FileStatus::kOk);  // already there
  const std::string file = Path("one/tw\xC3\xB8/three/x.dat");
  Write(file, "x");
  EXPECT_EQ(Read(file), "x");
  // A file where the folder should be is no folder.
  EXPECT_EQ(platform::MakePrivateFolder(file), FileStatus::kNotAFile);
}

// The files of a folder by name, in any letters; no folders, no more than asked for.
TEST_F(PlatformFilesTest, FilesInAFolder) {
  Write(Path("a.lev"), "a");
  Write(Path("n\xC3\xB8.lev"), "b");
  ASSERT_EQ(platform::MakePrivateFolder(Path("sub.lev")), FileStatus::kOk);
  std::vector<std::string> names = platform::FilesInFolder(root, 10);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.lev", "n\xC3\xB8.lev"}));
  EXPECT_EQ(platform::FilesInFolder(root, 1).size(), 1u);
  EXPECT_TRUE(platform::FilesInFolder(Path("missing"), 10).empty());
}

TEST(PlatformProcessTest, TheProgramKnowsItsOwnFileAndTheEnvironment) {
  const std::string self = platform::ExecutablePath();
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(platform::IsRegularFile(self.c_str())) << self;
  EXPECT_EQ(platform::Variable("PEBBLESKIP_NO_SUCH_VARIABLE_SET"), "");
  EXPECT_NE(platform::Variable("PATH"), "");
}

}  // namespace
