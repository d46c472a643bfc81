// The options file: round trip, damaged forms, defaults, safe replacement, and the shell's option changes.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progress/save_file_access.h"
#include "shell/options_file.h"
#include "shell/process_values.h"
#include "shell/shell.h"
#include "support/in_memory_files.h"
#include "support/recording_sound_player.h"

namespace {

using MemoryFiles = InMemoryFiles;

bool Parse(const std::string& text, DisplayOptions* options) {
  return ParseOptions(reinterpret_cast<const uint8_t*>(text.data()), text.size(), options);
}

TEST(OptionsFileTest, WhatIsWrittenReadsBackTheSame) {
  const DisplayOptions cases[] = {{false, 1},
                                  {true, 1},
                                  {false, 2},
                                  {true, 3},
                                  {false, kMaxStoredScale},
                                  {true, 2, false},
                                  {false, 2, true, false, true},
                                  {true, 1, true, true, false},
                                  {false, 1, false, false, false}};
  for (const DisplayOptions& written : cases) {
    std::vector<uint8_t> bytes;
    FormatOptions(written, &bytes);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), kMaxOptionsFileSize);
    DisplayOptions read = {!written.fullscreen, 99};
    ASSERT_TRUE(ParseOptions(bytes.data(), bytes.size(), &read));
    EXPECT_EQ(read.fullscreen, written.fullscreen);
    EXPECT_EQ(read.windowScale, written.windowScale);
    EXPECT_EQ(read.lostWarning, written.lostWarning);
    EXPECT_EQ(read.soundOn, written.soundOn);
    EXPECT_EQ(read.musicOn, written.musicOn);
  }
}

// Files written before the game had sound play both; each switch is read on its own.
TEST(OptionsFileTest, SoundAndMusicLines) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
    bool soundOn;
    bool musicOn;
  };
  const Case cases[] = {
      {"a file from before sound", "fullscreen 0\nscale 2\n", true, true, true},
      {"sound off", "fullscreen 0\nscale 2\nsound 0\n", true, false, true},
      {"music off, first line", "music 0\nfullscreen 0\nscale 2\n", true, true, false},
      {"both off", "fullscreen 0\nscale 2\nsound 0\nmusic 0\n", true, false, false},
      {"both on", "fullscreen 0\nscale 2\nsound 1\nmusic 1\n", true, true, true},
      {"sound 2", "fullscreen 0\nscale 2\nsound 2\n", false, true, true},
      {"music twice", "fullscreen 0\nscale 2\nmusic 0\nmusic 1\n", false, true, true},
      {"a word for a number", "fullscreen 0\nscale 2\nsound off\n", false, true, true},
      {"no value", "fullscreen 0\nscale 2\nmusic\n", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayOptions read = {true, 5};
    EXPECT_EQ(Parse(c.text, &read), c.read);
    EXPECT_EQ(read.soundOn, c.soundOn);
    EXPECT_EQ(read.musicOn, c.musicOn);
    EXPECT_EQ(read.windowScale, c.read ? 2 : 5) << "a refused file changes nothing";
  }
}

TEST(OptionsFileTest, HandWrittenVariantsAreRead) {
  struct Case {
    const char* what;
    std::string text;
    bool fullscreen;
    int scale;
    bool lostWarning = true;
  };
  const Case cases[] = {
      {"warning off", "fullscreen 0\nwarning 0\nscale 2\n", false, 2, false},
      {"warning on", "warning 1\nfullscreen 0\nscale 2\n", false, 2, true},
      {"lines swapped", "scale 3\nfullscreen 1\n", true, 3},
      {"no final newline", "fullscreen 0\nscale 2", false, 2},
      {"DOS line ends and blank lines", "\r\nfullscreen 1\r\n\r\nscale 1\r\n", true, 1},
      {"spaces and tabs", "  fullscreen\t0  \nscale    4\n", false, 4},
      {"an option of a later version", "fullscreen 0\nvsync 1\nscale 2\n", false, 2},
      {"leading zero", "fullscreen 01\nscale 02\n", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayOptions read = {!c.fullscreen, 99};
    ASSERT_TRUE(Parse(c.text, &read));
    EXPECT_EQ(read.fullscreen, c.fullscreen);
    EXPECT_EQ(read.windowScale, c.scale);
    EXPECT_EQ(read.lostWarning, c.lostWarning);
  }
}

// Each slot's last-entered map cell rides along; slots without one write no line.
TEST(OptionsFileTest, LastEnteredMapCellsRoundTripAndDamagedOnesAreRefused) {
  DisplayOptions written = {true, 2};
  written.lastEntered[0] = MapCell{12, 17};
  written.lastEntered[3] = MapCell{0, 29};
  std::vector<uint8_t> bytes;
  FormatOptions(written, &bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "fullscreen 1\nscale 2\nwarning 1\nsound 1\nmusic 1\nmap1 12,17\nmap4 0,29\n");
  DisplayOptions read = {false, 1};
  ASSERT_TRUE(ParseOptions(bytes.data(), bytes.size(), &read));
  for (int slot = 0; slot < kResumeSlotCount; ++slot) {
    EXPECT_EQ(read.lastEntered[slot].x, written.lastEntered[slot].x) << slot;
    EXPECT_EQ(read.lastEntered[slot].y, written.lastEntered[slot].y) << slot;
  }

  struct Case {
    const char* line;
    bool accepted;
    int x, y;  // of slot 2 when accepted
  };
  const Case cases[] = {
      {"map2 3,4", true, 3, 4},    {"map2 29,29", true, 29, 29}, {"map2 30,4", false, 0, 0},
      {"map2 4,30", false, 0, 0},  {"map2 -1,4", false, 0, 0},   {"map2 4", false, 0, 0},
      {"map2 ,4", false, 0, 0},    {"map2 4,", false, 0, 0},     {"map2 123,4", false, 0, 0},
      {"map2 4,5,6", false, 0, 0}, {"map2", false, 0, 0},        {"map2 1,1\nmap2 2,2", false, 0, 0},
      {"map5 1,1", true, -1, -1},  // another version's slot: skipped like any unknown option
      {"map 1,1", true, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DisplayOptions options = {false, 1};
    EXPECT_EQ(Parse(std::string("fullscreen 0\nscale 1\n") + c.line + "\n", &options), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(options.lastEntered[1].x, c.x);
      EXPECT_EQ(options.lastEntered[1].y, c.y);
    }
  }
}

TEST(OptionsFileTest, DamagedFilesAreRefusedAndChangeNothing) {
  const std::string good = "fullscreen 1\nscale 2\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"only blank lines", "\n\n"},
      {"scale missing", "fullscreen 1\n"},
      {"fullscreen missing", "scale 2\n"},
      {"cut in the middle", good.substr(0, 16)},
      {"fullscreen 2", "fullscreen 2\nscale 2\n"},
      {"scale 0", "fullscreen 0\nscale 0\n"},
      {"scale too large", "fullscreen 0\nscale 17\n"},
      {"negative scale", "fullscreen 0\nscale -2\n"},
      {"three digits", "fullscreen 0\nscale 002\n"},
      {"a unit after the number", "fullscreen 0\nscale 2x\n"},
      {"a word for a number", "fullscreen yes\nscale 2\n"},
      {"a line twice", "fullscreen 1\nscale 2\nscale 3\n"},
      {"warning twice", "fullscreen 1\nscale 2\nwarning 0\nwarning 0\n"},
      {"warning 2", "fullscreen 1\nscale 2\nwarning 2\n"},
      {"a third word", "fullscreen 1 0\nscale 2\n"},
      {"a name without a value", good + "junk\n"},
      {"a NUL byte", std::string("fullscreen 1\nscale 2\0\n", 22)},
      {"binary noise", std::string("\x01\xff\x80\x7f garbage \xfe", 15)},
      {"an overlong word", "fullscreen 1\nscale 2\nabcdefghijklmnopqrstuvwxyz 1\n"},
      {"longer than any options file", good + std::string(kMaxOptionsFileSize, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayOptions read = {false, 7};
    EXPECT_FALSE(Parse(c.text, &read));
    EXPECT_FALSE(read.fullscreen);
    EXPECT_EQ(read.windowScale, 7);
  }
  DisplayOptions read = {false, 7};
  EXPECT_FALSE(ParseOptions(nullptr, 0, &read));
}

TEST(OptionsFileTest, MissingOrDamagedFilesGiveTheDefaults) {
  struct Case {
    const char* what;
    const char* text;  // null: no file
    int largestScale;
    bool fullscreen;
    int scale;
  };
  const Case cases[] = {
      {"no file, small desktop", nullptr, 1, false, 1},
      {"no file, 2x fits", nullptr, 2, false, 2},
      {"no file, 4x fits: the default stays 2x", nullptr, 4, false, 2},
      {"damaged file", "fullscreen 1\nscale 9x\n", 3, false, 2},
      {"stored choice", "fullscreen 1\nscale 3\n", 4, true, 3},
      {"stored scale larger than this desktop takes", "fullscreen 0\nscale 4\n", 2, false, 2},
      {"stored scale on an unknown desktop", "fullscreen 0\nscale 3\n", 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    if (c.text) files.Put(kOptionsFileName, c.text);
    const DisplayOptions options = LoadOptions(files, c.largestScale);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.windowScale, c.scale);
  }
}

TEST(OptionsFileTest, SavingReplacesTheFileOnlyWhenTheNewOneIsWhole) {
  struct Case {
    const char* what;
    bool failWrites;
    bool failRenames;
    bool saved;
  };
  const Case cases[] = {
      {"written and renamed", false, false, true},
      {"write fails", true, false, false},
      {"rename fails", false, true, false},
  };
  const std::string old = "fullscreen 0\nscale 1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    files.Put(kOptionsFileName, old);
    files.failWrites = c.failWrites;
    files.failRenames = c.failRenames;
    EXPECT_EQ(SaveOptions(files, DisplayOptions{true, 3}), c.saved);
    EXPECT_EQ(files.files.size(), 1u) << "no part-written file is left behind";
    DisplayOptions read = {false, 0};
    const std::string text = files.Text(kOptionsFileName);
    ASSERT_TRUE(Parse(text, &read));
    EXPECT_EQ(read.fullscreen, c.saved);
    EXPECT_EQ(read.windowScale, c.saved ? 3 : 1);
  }
}

// The shell's option changes, without a video mode (the tests' case): only the choice and the file change.
class OptionChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display is faked: no screen, and the largest scale a case chooses.
    savedLargest = largestWindowScale;
    savedScreen = screenSurface;
    screenSurface = nullptr;
    ResetProcessValues();
    optionsFiles = &files;
  }
  void TearDown() override {
    largestWindowScale = savedLargest;
    screenSurface = savedScreen;
    ResetProcessValues();
  }
  MemoryFiles files;
  int savedLargest = 1;
  SDL_Surface* savedScreen = nullptr;
};

TEST_F(OptionChangesTest, WindowScaleCyclesThroughTheScalesThatFitAndIsKept) {
  struct Case {
    int largest;
    int from;
    int to;
  };
  const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {2, 2, 1}, {3, 2, 3}, {3, 3, 1}, {4, 3, 4}, {2, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " of " + std::to_string(c.largest));
    largestWindowScale = c.largest;
    displayOptions = {false, c.from};
    CycleWindowScale();
    EXPECT_EQ(displayOptions.windowScale, c.to);
    EXPECT_FALSE(displayOptions.fullscreen);
    EXPECT_EQ(files.Text(kOptionsFileName),
              "fullscreen 0\nscale " + std::to_string(c.to) + "\nwarning 1\nsound 1\nmusic 1\n");
  }
}

TEST_F(OptionChangesTest, ToggleFullscreenFlipsTheChoiceAndKeepsIt) {
  displayOptions = {false, 2};
  ToggleFullscreen();
  EXPECT_TRUE(displayOptions.fullscreen);
  EXPECT_EQ(files.Text(kOptionsFileName), "fullscreen 1\nscale 2\nwarning 1\nsound 1\nmusic 1\n");
  ToggleFullscreen();
  EXPECT_FALSE(displayOptions.fullscreen);
  EXPECT_EQ(displayOptions.windowScale, 2);
  EXPECT_EQ(files.Text(kOptionsFileName), "fullscreen 0\nscale 2\nwarning 1\nsound 1\nmusic 1\n");
}

TEST_F(OptionChangesTest, ToggleLostWarningFlipsTheChoiceAndKeepsIt) {
  displayOptions = {false, 2};
  EXPECT_TRUE(LostWarning());
  ToggleLostWarning();
  EXPECT_FALSE(displayOptions.lostWarning);
  EXPECT_FALSE(LostWarning());
  EXPECT_EQ(files.Text(kOptionsFileName), "fullscreen 0\nscale 2\nwarning 0\nsound 1\nmusic 1\n");
  ToggleLostWarning();
  EXPECT_TRUE(displayOptions.lostWarning);
  EXPECT_EQ(files.Text(kOptionsFileName), "fullscreen 0\nscale 2\nwarning 1\nsound 1\nmusic 1\n");
}

TEST_F(OptionChangesTest, SoundAndMusicSwitchAtOnceAndAreKept) {
  RecordingSoundPlayer player;
  displayOptions = {false, 2};
  struct Step {
    const char* what;
    void (*toggle)();
    bool soundOn, musicOn;
    const char* file;
  };
  const Step steps[] = {
      {"sound off", ToggleSound, false, true, "fullscreen 0\nscale 2\nwarning 1\nsound 0\nmusic 1\n"},
      {"music off", ToggleMusic, false, false, "fullscreen 0\nscale 2\nwarning 1\nsound 0\nmusic 0\n"},
      {"sound on", ToggleSound, true, false, "fullscreen 0\nscale 2\nwarning 1\nsound 1\nmusic 0\n"},
      {"music on", ToggleMusic, true, true, "fullscreen 0\nscale 2\nwarning 1\nsound 1\nmusic 1\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.toggle();
    EXPECT_EQ(SoundOn(), s.soundOn);
    EXPECT_EQ(MusicOn(), s.musicOn);
    EXPECT_EQ(player.soundOn, s.soundOn) << "the player is told at once";
    EXPECT_EQ(player.musicOn, s.musicOn);
    EXPECT_EQ(files.Text(kOptionsFileName), s.file);
  }
}

}  // namespace
