// file_open: the three log lines for every request, and opening paths exactly as given.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "resources/file_access.h"

namespace {

// Runs file_open and file_create against real files and checks the stdout log, which LogFor
// rebuilds from name, mode and path, together with the returned FILE pointer and the reported
// FileStatus. Output is captured just around the tested call, so other printing cannot get into
// the comparison. The tests with FIFOs, links and directories work inside a ScratchFolder, and the
// last test checks only the mapping from errno to status and text.
std::string LogFor(const std::string& name, const std::string& mode, const std::string& path) {
  return "file_open( \"" + name + "\", \"" + mode + "\" )\nbefore gp2x\n   -> \"" + path + "\"\n";
}

TEST(FileOpenTest, LogsThreeLinesAndOpensThePathAsGiven) {
  const char* name = "file_open_probe.bin";
  FILE* made = std::fopen(name, "wb");
  ASSERT_NE(made, nullptr);
  std::fputs("xyz", made);
  std::fclose(made);

  struct Case {
    const char* what;
    std::string name;
    const char* mode;
    bool opens;
  };
  // The folded-case row relies on a case-sensitive file system; elsewhere that name would find the
  // probe file.
  const Case cases[] = {
      {"existing file", name, "rb", true},
      {"missing file still logs", "no_such_file.dat", "rb", false},
      {"backslashes are not translated", "Levels\\no_such.lev", "rb", false},
      {"case is not folded", "FILE_OPEN_PROBE.BIN", "rb", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    FILE* file = file_open(c.name.c_str(), c.mode);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, LogFor(c.name, c.mode, c.name));
    EXPECT_EQ(file != nullptr, c.opens);
    if (file) {
      // Three bytes read plus one zero left over make a terminated string for the comparison.
      char text[4] = {};
      EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
      EXPECT_STREQ(text, "xyz");
      std::fclose(file);
    }
  }
  std::remove(name);
}

TEST(FileOpenTest, NameTooLongForThePathBufferOpensNothing) {
  // A cut-down path would name a different file; the request fails instead.
  const std::string fits(kPathBufferSize - 1, 'a');
  // The buffer also holds the terminating zero, so kPathBufferSize - 1 characters just fit and one
  // more does not.
  const std::string tooLong(kPathBufferSize, 'a');
  for (const std::string& name : {fits, tooLong}) {
    testing::internal::CaptureStdout();
    FILE* file = file_open(name.c_str(), "rb");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(file, nullptr);  // neither exists; the long one must not even be tried
    const std::string shownPath = name.size() < size_t(kPathBufferSize) ? name : "";
    EXPECT_EQ(log, LogFor(name, "rb", shownPath));
  }
}

// A scratch folder for files of every kind; removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the X's in place, so this must be a writable array; on failure path stays
    // empty, which the tests assert against.
    char pattern[] = "/tmp/file_access_XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~ScratchFolder() {
    if (path.empty()) return;
    // rm removes a symbolic link itself, not its target, so the planted links do not lead it
    // outside the folder.
    const std::string command = "rm -rf '" + path + "'";
    (void)std::system(command.c_str());
  }
  std::string Put(const char* name, const char* text) const {
    const std::string file = path + "/" + name;
    FILE* made = std::fopen(file.c_str(), "wb");
    if (made) {
      std::fputs(text, made);
      std::fclose(made);
    }
    return file;
  }
  std::string path;
};

// Reads from the current position until fread returns 0, at the end or on an error; closing the
// file stays with the caller.
std::string Slurp(FILE* file) {
  std::string text;
  char chunk[64];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  return text;
}

TEST(FileOpenTest, ReadsOpenOnlyRegularFilesAndNeverBlock) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string regular = folder.Put("regular.dat", "abc");
  const std::string fifo = folder.path + "/fifo.dat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string directory = folder.path + "/directory.dat";
  ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
  const std::string deviceLink = folder.path + "/device.dat";
  ASSERT_EQ(symlink("/dev/zero", deviceLink.c_str()), 0);
  const std::string fileLink = folder.path + "/link.dat";
  ASSERT_EQ(symlink(regular.c_str(), fileLink.c_str()), 0);

  struct Case {
    const char* what;
    std::string path;
    FileStatus status;
  };
  const Case cases[] = {
      {"a regular file", regular, FileStatus::kOk},
      {"a link to a regular file", fileLink, FileStatus::kOk},
      {"nothing there", folder.path + "/missing.dat", FileStatus::kMissing},
      {"a FIFO without a writer", fifo, FileStatus::kNotAFile},
      {"a directory", directory, FileStatus::kNotAFile},
      {"a link to a device", deviceLink, FileStatus::kNotAFile},
      {"a device", "/dev/null", FileStatus::kNotAFile},
      {"a path through a file", regular + "/inside", FileStatus::kNotAFile},
  };
  // Opening the FIFO the plain way would wait for a writer for ever: the alarm fails the test.
  alarm(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No case expects kIoError, so a status that file_open left unset would fail the comparison.
    FileStatus status = FileStatus::kIoError;
    testing::internal::CaptureStdout();
    FILE* file = file_open(c.path.c_str(), "rb", &status);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, LogFor(c.path, "rb", c.path));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(file != nullptr, c.status == FileStatus::kOk);
    if (file) {
      EXPECT_EQ(Slurp(file), "abc");
      std::fclose(file);
    }
  }
  // Cancels the pending signal, which would otherwise end the process during some later test.
  alarm(0);
}

// Each round plants something under the same name, calls file_create over it, checks the result
// and victim.txt, then clears the name. Only the directory must be refused.
TEST(FileCreateTest, ReplacesWhateverIsUnderTheNameWithoutFollowingLinks) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string victim = folder.Put("victim.txt", "keep");
  const std::string name = folder.path + "/save1.dat.new";
  struct Case {
    const char* what;
    std::function<bool()> plant;
    FileStatus status;
  };
  const Case cases[] = {
      {"nothing there", [] { return true; }, FileStatus::kOk},
      {"an old file", [&] { return !folder.Put("save1.dat.new", "old").empty(); }, FileStatus::kOk},
      {"a link to a file", [&] { return symlink(victim.c_str(), name.c_str()) == 0; }, FileStatus::kOk},
      {"a link to a device", [&] { return symlink("/dev/full", name.c_str()) == 0; }, FileStatus::kOk},
      {"a dangling link", [&] { return symlink((folder.path + "/made.txt").c_str(), name.c_str()) == 0; },
       FileStatus::kOk},
      {"a FIFO", [&] { return mkfifo(name.c_str(), 0600) == 0; }, FileStatus::kOk},
      {"a directory", [&] { return mkdir(name.c_str(), 0700) == 0; }, FileStatus::kNotAFile},
  };
  // Opening a FIFO just for writing waits for a reader, so a file_create that opened the planted
  // one would hang until this signal ends the process.
  alarm(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    FileStatus status = FileStatus::kIoError;
    testing::internal::CaptureStdout();
    FILE* file = file_create(name.c_str(), &status);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, LogFor(name, "wb", name));
    EXPECT_EQ(status, c.status);
    if (file) {
      EXPECT_EQ(std::fputs("new", file), 1);
      // The three bytes wait in the stdio buffer until the close, so a write error shows here and
      // not in fputs: had the link to /dev/full been followed, fclose would fail.
      EXPECT_EQ(std::fclose(file), 0);
      struct stat info;
      // lstat looks at the name itself, so a link still standing there would fail the S_ISREG
      // check even if it led to a regular file.
      ASSERT_EQ(lstat(name.c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      // Owner access only; a plain fopen would give 0644 under a umask of 022.
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(file != nullptr, c.status == FileStatus::kOk);
    FILE* check = std::fopen(victim.c_str(), "rb");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(Slurp(check), "keep");
    std::fclose(check);
    // Writing through the dangling link would have created made.txt.
    EXPECT_NE(access((folder.path + "/made.txt").c_str(), F_OK), 0);
    // The name must be free again before the next round, because symlink, mkfifo and mkdir fail on
    // an existing name. That rmdir succeeds also shows the refused directory was left in place.
    if (c.status == FileStatus::kOk) {
      ASSERT_EQ(unlink(name.c_str()), 0);
    } else {
      ASSERT_EQ(rmdir(name.c_str()), 0);
    }
  }
  alarm(0);
}

TEST(FileStatusTest, ErrnoValuesMapToWhatThePlayerIsTold) {
  struct Case {
    int error;
    FileStatus status;
    const char* text;
  };
  const Case cases[] = {
      {ENOENT, FileStatus::kMissing, "file not found"},
      {EISDIR, FileStatus::kNotAFile, "not a regular file"},
      {EACCES, FileStatus::kDenied, "permission denied"},
      {EPERM, FileStatus::kDenied, "permission denied"},
      {EROFS, FileStatus::kReadOnly, "the folder is read-only"},
      {ENOSPC, FileStatus::kDiskFull, "disk full"},
      {EDQUOT, FileStatus::kDiskFull, "disk full"},
      {EIO, FileStatus::kIoError, "input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FileStatusOfErrno(c.error), c.status);
    // The text is looked up from the computed status, so this covers the whole way from errno to
    // message.
    EXPECT_STREQ(FileStatusText(FileStatusOfErrno(c.error)), c.text);
  }
}

}  // namespace
