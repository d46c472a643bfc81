// Start-up with unusable game data: the file log, then "Fatal error" and a failing exit status.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_id.h"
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

// What a case plants in the game's folder before start-up.
enum class Plant { kFile, kFifo, kDirectory, kDeviceLink };

bool PlantAt(const std::string& path, Plant what) {
  switch (what) {
    case Plant::kFile: return ArchiveWriter().WriteFile(path.c_str());
    case Plant::kFifo: return mkfifo(path.c_str(), 0600) == 0;
    case Plant::kDirectory: return mkdir(path.c_str(), 0700) == 0;
    case Plant::kDeviceLink: return symlink("/dev/zero", path.c_str()) == 0;
  }
  return false;
}

TEST(StartUpDeathTest, MissingOrSpecialGameDataEndsTheProgramWithFatalError) {
  // Names the game state, as main does, so its file and its registration are linked in.
  const std::type_info* volatile linkedState = &typeid(HexPuzzle);
  (void)linkedState;

  struct Plants {
    const char* name;
    Plant what;
  };
  struct Case {
    const char* what;
    std::vector<Plants> plants;
    std::string expectedLog;
    std::string expectedErrors;  // standard error, as a pattern
  };
  // The window icon is asked for first (missing is no fault), then the options, the sounds,
  // then the data.
  // The sounds are read whole through the same file access before the mixer gets them.
  std::string toSounds = OpenLog("graphics/icon.bmp") + OpenLog("options.txt");
  for (int i = 0; i < kSoundCount; ++i)
    toSounds += OpenLog((std::string("sounds/") + SoundFileName(SoundId(i)) + ".wav").c_str());
  toSounds += OpenLog((std::string("sounds/") + kMusicFileName + ".wav").c_str());
  const std::string toArchive = toSounds + OpenLog("levels.dat");
  const std::string toFont = toArchive + OpenLog("graphics/font.dat");
  // A FIFO must neither block start-up (no writer ever comes) nor count as a file; a directory
  // or a link to a device is no file either. Each is handled as that file missing: options
  // fall back to the defaults, the archive and the pictures are fatal.
  // Each ends with one line saying what failed, then "Fatal error"; an options file that is
  // there but cannot be read is told first, and never written.
  const std::string noArchive = "pebbleskip: levels.dat: cannot open the levels \\(file not found\\)\n";
  const std::string archiveNoFile =
      "^pebbleskip: levels.dat: cannot open the levels \\(not a regular file\\)\nFatal error\n$";
  const std::string optionsNoFile =
      "^pebbleskip: options.txt cannot be read \\(not a regular file\\); playing with the default options, which "
      "will not be kept\n" +
      noArchive + "Fatal error\n$";
  const std::string fontNoFile =
      "^pebbleskip: graphics/font.dat: cannot open the picture \\(not a regular file\\)\nFatal error\n$";
  const Case cases[] = {
      // The display options are read (and found missing) before the video mode is set.
      {"no levels.dat", {}, toArchive, "^" + noArchive + "Fatal error\n$"},
      {"levels.dat but no pictures",
       {{"levels.dat", Plant::kFile}},
       toFont,
       "^pebbleskip: graphics/font.dat: cannot open the picture \\(file not found\\)\nFatal error\n$"},
      {"levels.dat a FIFO", {{"levels.dat", Plant::kFifo}}, toArchive, archiveNoFile},
      {"levels.dat a directory", {{"levels.dat", Plant::kDirectory}}, toArchive, archiveNoFile},
      {"levels.dat a link to a device", {{"levels.dat", Plant::kDeviceLink}}, toArchive, archiveNoFile},
      {"options.txt a FIFO", {{"options.txt", Plant::kFifo}}, toArchive, optionsNoFile},
      {"options.txt a directory", {{"options.txt", Plant::kDirectory}}, toArchive, optionsNoFile},
      {"options.txt a link to a device", {{"options.txt", Plant::kDeviceLink}}, toArchive, optionsNoFile},
      {"the font a FIFO",
       {{"levels.dat", Plant::kFile}, {"graphics", Plant::kDirectory}, {"graphics/font.dat", Plant::kFifo}},
       toFont,
       fontNoFile},
      {"the font a link to a device",
       {{"levels.dat", Plant::kFile}, {"graphics", Plant::kDirectory}, {"graphics/font.dat", Plant::kDeviceLink}},
       toFont,
       fontNoFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char dirTemplate[] = "/tmp/pebbleskip_start_up_XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    for (const Plants& plant : c.plants) ASSERT_TRUE(PlantAt(dir + "/" + plant.name, plant.what)) << plant.name;
    const std::string logPath = dir + "/stdout.txt";
    EXPECT_EXIT(
        {
          // A start-up that blocks is ended by the alarm, which fails the expectation.
          alarm(60);
          setenv("SDL_VIDEODRIVER", "dummy", 0);
          if (chdir(dir.c_str()) != 0 || !std::freopen(logPath.c_str(), "w", stdout)) std::_Exit(99);
          RunShell();
          std::_Exit(98);
        },
        ::testing::ExitedWithCode(1), c.expectedErrors);
    EXPECT_EQ(ReadText(logPath), c.expectedLog);
    const std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
}

}  // namespace
