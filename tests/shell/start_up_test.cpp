// Start-up with unusable game data: the file log, then "Fatal error" and a failing exit status.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "resources/archive_writer.h"
#include "shell/hex_puzzle.h"
#include "shell/shell.h"

namespace {

std::string ReadText(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return text;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  std::fclose(file);
  return text;
}

std::string OpenLog(const char* name) {
  return std::string("file_open( \"") + name + "\", \"rb\" )\nbefore gp2x\n   -> \"" + name + "\"\n";
}

TEST(StartUpDeathTest, MissingGameDataEndsTheProgramWithFatalError) {
  // Names the game state, as main does, so its file and its registration are linked in.
  const std::type_info* volatile linkedState = &typeid(HexPuzzle);
  (void)linkedState;

  struct Case {
    const char* what;
    bool withArchive;
    std::string expectedLog;
  };
  const Case cases[] = {
      // The display options are read (and found missing) before the video mode is set.
      {"no levels.dat", false, OpenLog("options.txt") + OpenLog("levels.dat")},
      {"levels.dat but no pictures", true,
       OpenLog("options.txt") + OpenLog("levels.dat") + OpenLog("graphics/font.dat")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char dirTemplate[] = "/tmp/pebbleskip_start_up_XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    if (c.withArchive) {
      ASSERT_TRUE(ArchiveWriter().WriteFile((dir + "/levels.dat").c_str()));
    }
    const std::string logPath = dir + "/stdout.txt";
    EXPECT_EXIT(
        {
          setenv("SDL_VIDEODRIVER", "dummy", 0);
          if (chdir(dir.c_str()) != 0 || !std::freopen(logPath.c_str(), "w", stdout)) std::_Exit(99);
          RunShell();
          std::_Exit(98);
        },
        ::testing::ExitedWithCode(1), "^Fatal error\n$");
    EXPECT_EQ(ReadText(logPath), c.expectedLog);
    std::remove(logPath.c_str());
    std::remove((dir + "/levels.dat").c_str());
    rmdir(dir.c_str());
  }
}

}  // namespace
