// file_open: the three log lines for every request, and opening paths exactly as given.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "resources/file_access.h"

namespace {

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

}  // namespace
