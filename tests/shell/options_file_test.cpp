// The options file: round trip, damaged forms, defaults, safe replacement, and the shell's option changes.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/menu_host.h"
#include "progress/save_file_access.h"
#include "shell/display_scaler.h"
#include "shell/options_file.h"
#include "shell/process_values.h"
#include "shell/shell.h"
#include "support/in_memory_files.h"
#include "support/recording_sound_player.h"

namespace {

using MemoryFiles = InMemoryFiles;

// Hands the text over with its explicit length, so a NUL byte inside it would not cut it short.
// The fourth argument of ParseOptions, which collects the lines not taken, is left out here; tests
// that check those lines call ParseOptions directly.
bool Parse(const std::string& text, DisplayOptions* options) {
  return ParseOptions(reinterpret_cast<const uint8_t*>(text.data()), text.size(), options);
}

// Sends each set of choices through FormatOptions and ParseOptions and compares field by field, so
// an option that is written but not read, or the other way round, fails here. A new stored option
// needs its own comparison in the loop.
TEST(OptionsFileTest, WhatIsWrittenReadsBackTheSame) {
  const DisplayOptions cases[] = {{false, 1},
                                  {true, 1},
                                  {false, 2},
                                  {true, 3},
                                  {false, kMaxStoredScale},
                                  {true, 2, false},
                                  {false, 2, true, false, true},
                                  {true, 1, true, true, false},
                                  {false, 1, false, false, false},
                                  {true, 2, true, true, true, false, true},
                                  {false, 3, false, true, false, true, false}};
  for (DisplayOptions written : cases) {
    // The two picture switches take every pair of values along the cases.
    const size_t index = size_t(&written - cases);
    written.windowLargest = index % 2 == 1;
    written.fillScreen = index % 4 < 2;
    std::vector<uint8_t> bytes;
    FormatOptions(written, &bytes);
    ASSERT_FALSE(bytes.empty());
    // ParseOptions refuses a text longer than this limit as a whole, so a longer result would lose
    // all the choices at the next start.
    EXPECT_LE(bytes.size(), kMaxOptionsFileSize);
    // Starts from the opposite fullscreen value and from 99, a scale no file can set (17 is
    // already refused), so a line that was not read cannot pass unnoticed. The other fields start
    // at their defaults and are put to the test by the cases that hold the opposite value.
    DisplayOptions read = {!written.fullscreen, 99};
    ASSERT_TRUE(ParseOptions(bytes.data(), bytes.size(), &read));
    EXPECT_EQ(read.fullscreen, written.fullscreen);
    EXPECT_EQ(read.windowScale, written.windowScale);
    EXPECT_EQ(read.lostWarning, written.lostWarning);
    EXPECT_EQ(read.unlimitedUndo, written.unlimitedUndo);
    EXPECT_EQ(read.assistsOffered, written.assistsOffered);
    EXPECT_EQ(read.soundOn, written.soundOn);
    EXPECT_EQ(read.musicOn, written.musicOn);
    EXPECT_EQ(read.windowLargest, written.windowLargest);
    EXPECT_EQ(read.fillScreen, written.fillScreen);
  }
}

// Files written before the game had sound play both; each switch is read on its own, and a
// bad one changes nothing.
TEST(OptionsFileTest, SoundAndMusicLines) {
  // The two flags are the values expected after reading, not values put in beforehand.
  struct Case {
    const char* what;
    std::string text;
    bool soundOn;
    bool musicOn;
  };
  // Where a line is absent or bad, the expected value is the default, on. In "a word for a number"
  // the sound line is refused and sound stays on, yet the music line after it is still read and
  // turns music off.
  const Case cases[] = {
      {"a file from before sound", "fullscreen 0\nscale 2\n", true, true},
      {"sound off", "fullscreen 0\nscale 2\nsound 0\n", false, true},
      {"music off, first line", "music 0\nfullscreen 0\nscale 2\n", true, false},
      {"both off", "fullscreen 0\nscale 2\nsound 0\nmusic 0\n", false, false},
      {"both on", "fullscreen 0\nscale 2\nsound 1\nmusic 1\n", true, true},
      {"sound 2", "fullscreen 0\nscale 2\nsound 2\n", true, true},
      {"music twice: the first counts", "fullscreen 0\nscale 2\nmusic 0\nmusic 1\n", true, false},
      {"a word for a number", "fullscreen 0\nscale 2\nsound off\nmusic 0\n", true, false},
      {"no value", "fullscreen 0\nscale 2\nmusic\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ParseOptions changes just the fields whose lines it accepts. Sound and music therefore begin
    // at the defaults of DisplayOptions, while 5 makes sure that the 2 checked below comes from
    // the file.
    DisplayOptions read = {true, 5};
    // A bad line does not make the parse fail: the result is true for each of these texts.
    EXPECT_TRUE(Parse(c.text, &read));
    EXPECT_EQ(read.soundOn, c.soundOn);
    EXPECT_EQ(read.musicOn, c.musicOn);
    EXPECT_EQ(read.windowScale, 2);
  }
}

// Covers the spellings a player or another version may leave in the file: any order of lines,
// other line ends, extra blanks, leading zeros and a byte-order mark. What the game itself writes
// is covered by the round trip above.
TEST(OptionsFileTest, HandWrittenVariantsAreRead) {
  // The members with default values let a case leave out what it does not touch. They have to
  // agree with the defaults of DisplayOptions, since the loop compares every one of them.
  struct Case {
    const char* what;
    std::string text;
    bool fullscreen;
    int scale;
    bool lostWarning = false;
    bool unlimitedUndo = false;
    bool offered = false;
    bool largest = false;
    bool fill = true;  // files from before the choice fill the screen
  };
  // The lostWarning choice is stored under the name "assists". The old name "warning" is accepted
  // without effect, so "warning 1" still expects false and "assists 1" expects true. A value may
  // have two digits: "scale 02" reads as 2, while the three digits of "002" are refused in the
  // bad-line cases further down.
  const Case cases[] = {
      {"largest window", "fullscreen 0\nscale 1\nlargest 1\n", false, 1, false, false, false, true, true},
      {"sharp pixels", "fill 0\nfullscreen 1\nscale 2\nlargest 0\n", true, 2, false, false, false, false, false},
      // An older file's warning line said 1 whatever the player chose: the assists stay off.
      {"an older file's warning off", "fullscreen 0\nwarning 0\nscale 2\n", false, 2, false},
      {"an older file's warning on", "warning 1\nfullscreen 0\nscale 2\n", false, 2, false},
      {"assists on", "assists 1\nfullscreen 0\nscale 2\n", false, 2, true},
      {"unlimited undo", "fullscreen 1\nscale 2\nundo 1\n", true, 2, false, true},
      {"offered once", "fullscreen 1\nscale 2\noffered 1\nassists 0\nundo 0\n", true, 2, false, false, true},
      {"lines swapped", "scale 3\nfullscreen 1\n", true, 3},
      {"no final newline", "fullscreen 0\nscale 2", false, 2},
      {"DOS line ends and blank lines", "\r\nfullscreen 1\r\n\r\nscale 1\r\n", true, 1},
      {"spaces and tabs", "  fullscreen\t0  \nscale    4\n", false, 4},
      {"an option of a later version", "fullscreen 0\nvsync 1\nscale 2\n", false, 2},
      {"leading zero", "fullscreen 01\nscale 02\n", true, 2},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "fullscreen 1\nscale 3\n",
       true, 3},
      {"a byte-order mark, DOS line ends, no final newline", "\xEF\xBB\xBFscale 3\r\nfullscreen 1", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fullscreen starts at the opposite of the expected value and the scale at 99, so both must
    // come from the text. The remaining fields keep their defaults unless a line sets them, which
    // is what the cases with older files rely on.
    DisplayOptions read = {!c.fullscreen, 99};
    ASSERT_TRUE(Parse(c.text, &read));
    EXPECT_EQ(read.fullscreen, c.fullscreen);
    EXPECT_EQ(read.windowScale, c.scale);
    EXPECT_EQ(read.lostWarning, c.lostWarning);
    EXPECT_EQ(read.unlimitedUndo, c.unlimitedUndo);
    EXPECT_EQ(read.assistsOffered, c.offered);
    EXPECT_EQ(read.windowLargest, c.largest);
    EXPECT_EQ(read.fillScreen, c.fill);
  }
}

// Each slot's last-entered map cell rides along; slots without one write no line.
TEST(OptionsFileTest, LastEnteredMapCellsRoundTripAndDamagedOnesAreRefused) {
  DisplayOptions written = {true, 2};
  // Slots count from 0 in the array and from 1 in the file: index 0 becomes "map1" and index 3
  // becomes "map4". The second cell uses 0 and 29, the two ends of the accepted range.
  written.lastEntered[0] = MapCell{12, 17};
  written.lastEntered[3] = MapCell{0, 29};
  std::vector<uint8_t> bytes;
  FormatOptions(written, &bytes);
  // Compares the whole text, which pins down the names, the order of the lines and the absence of
  // map2 and map3. The same order is spelled out in the expected files of the tests below, so a
  // new option or a changed order means editing all of them.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "fullscreen 1\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\nmap1 12,17\n"
            "map4 0,29\n");
  DisplayOptions read = {false, 1};
  ASSERT_TRUE(ParseOptions(bytes.data(), bytes.size(), &read));
  // Goes over all slots, not just the two that were set, so a cell that lands in the wrong slot is
  // noticed as well.
  for (int slot = 0; slot < kResumeSlotCount; ++slot) {
    EXPECT_EQ(read.lastEntered[slot].x, written.lastEntered[slot].x) << slot;
    EXPECT_EQ(read.lastEntered[slot].y, written.lastEntered[slot].y) << slot;
  }

  struct Case {
    const char* line;
    int x, y;  // slot 2's cell afterwards; -1 when the line set none
  };
  // Both coordinates must lie in 0 to 29 and have at most two digits, with exactly one comma
  // between them. Of two map2 lines the first counts, so the result is 1,1 and not 2,2. "map5" and
  // "map" name no slot and must leave slot 2 alone.
  const Case cases[] = {
      {"map2 3,4", 3, 4},     {"map2 29,29", 29, 29}, {"map2 30,4", -1, -1}, {"map2 4,30", -1, -1},
      {"map2 -1,4", -1, -1},  {"map2 4", -1, -1},     {"map2 ,4", -1, -1},   {"map2 4,", -1, -1},
      {"map2 123,4", -1, -1}, {"map2 4,5,6", -1, -1}, {"map2", -1, -1},      {"map2 1,1\nmap2 2,2", 1, 1},
      {"map5 1,1", -1, -1},   {"map 1,1", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new object for each case leaves slot 2 at -1,-1, the value for no cell, so a refused line
    // is recognised by that value still being there.
    DisplayOptions options = {false, 1};
    std::string other;
    const std::string text = std::string("fullscreen 0\nscale 1\n") + c.line + "\n";
    EXPECT_TRUE(ParseOptions(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &options, &other));
    // Index 1 is the slot that the file calls map2.
    EXPECT_EQ(options.lastEntered[1].x, c.x);
    EXPECT_EQ(options.lastEntered[1].y, c.y);
    EXPECT_EQ(options.windowScale, 1) << "the good lines around a bad one are read";
    // A line that set nothing is kept aside for the next write.
    if (c.x < 0) {
      EXPECT_EQ(other, std::string(c.line) + "\n");
    }
  }
}

// Each good line is read; every other line changes nothing and is kept, as written, for the
// next write of the file.
TEST(OptionsFileTest, BadLinesAreSkippedAndKeptAside) {
  // The last member is the exact text expected to be kept aside, empty when every line was taken
  // or blank.
  struct Case {
    const char* what;
    std::string text;
    bool fullscreen;
    int scale;
    std::string other;
  };
  // A kept line is stored with a plain newline and without a byte-order mark: "junk\r\n" becomes
  // "junk\n", and the unfinished "sca" gains a line end. The cases with a NUL or noise bytes give
  // their length, because a string built from a bare literal would stop at the first NUL: 13 bytes
  // for "fullscreen 1\n" and 9 for the scale line make 22.
  const Case cases[] = {
      {"empty", "", false, 7, ""},
      {"only blank lines", "\n\r\n  \n", false, 7, ""},
      {"scale missing", "fullscreen 1\n", true, 7, ""},
      {"fullscreen missing", "scale 2\n", false, 2, ""},
      {"cut in the middle", "fullscreen 1\nsca", true, 7, "sca\n"},
      {"fullscreen 2", "fullscreen 2\nscale 2\n", false, 2, "fullscreen 2\n"},
      {"scale 0", "fullscreen 1\nscale 0\n", true, 7, "scale 0\n"},
      {"scale too large", "fullscreen 1\nscale 17\n", true, 7, "scale 17\n"},
      {"negative scale", "scale -2\nfullscreen 1\n", true, 7, "scale -2\n"},
      {"three digits", "fullscreen 1\nscale 002\n", true, 7, "scale 002\n"},
      {"a unit after the number", "fullscreen 1\nscale 2x\n", true, 7, "scale 2x\n"},
      {"a line twice: the first counts", "fullscreen 1\nscale 2\nscale 3\n", true, 2, "scale 3\n"},
      {"a third word", "fullscreen 1 0\nscale 2\n", false, 2, "fullscreen 1 0\n"},
      {"a name without a value, DOS line end", "junk\r\nscale 2\r\n", false, 2, "junk\n"},
      {"a later version's option", "vsync 1\nscale 2\n", false, 2, "vsync 1\n"},
      {"a NUL byte", std::string("fullscreen 1\nscale 2\0\n", 22), true, 7, std::string("scale 2\0\n", 9)},
      {"binary noise", std::string("\x01\xff\x80 garbage \xfe\nscale 3", 21), false, 3,
       std::string("\x01\xff\x80 garbage \xfe\n", 14)},
      {"an overlong word", "abcdefghijklmnopqrstuvwxyz 1\nscale 2\n", false, 2, "abcdefghijklmnopqrstuvwxyz 1\n"},
      {"a byte-order mark before a bad line", "\xEF\xBB\xBFwarp 9\nscale 4\n", false, 4, "warp 9\n"},
      {"warning 2", "fullscreen 1\nscale 2\nwarning 2\n", true, 2, "warning 2\n"},
      {"assists twice: the first counts", "fullscreen 1\nscale 2\nassists 1\nassists 1\n", true, 2, "assists 1\n"},
      {"undo 3", "fullscreen 1\nscale 2\nundo 3\n", true, 2, "undo 3\n"},
      {"offered yes", "fullscreen 1\nscale 2\noffered yes\n", true, 2, "offered yes\n"},
      {"fill 2", "fullscreen 1\nscale 2\nfill 2\n", true, 2, "fill 2\n"},
      {"largest twice: the first counts", "fullscreen 1\nscale 2\nlargest 1\nlargest 0\n", true, 2, "largest 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No case has a line setting the scale to 7, so an expected 7 means that no scale line was
    // accepted. In the same way an expected false for fullscreen means that its line was absent or
    // refused.
    DisplayOptions read = {false, 7};
    std::string other;
    EXPECT_TRUE(ParseOptions(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &read, &other));
    EXPECT_EQ(read.fullscreen, c.fullscreen);
    EXPECT_EQ(read.windowScale, c.scale);
    EXPECT_EQ(other, c.other);
  }
  // What is kept is bounded, so a file of many bad lines still writes a file that reads back.
  std::string many;
  while (many.size() < kMaxOptionsFileSize - 20) many += "unknown 1\n";
  // Each added line has 10 bytes and the loop stops once the text is within 20 bytes of the limit,
  // so the text ends at least 10 bytes short of it. It is therefore accepted, and the assertions
  // below concern the bound on kept lines and not the bound on the file.
  DisplayOptions read = {false, 7};
  std::string other;
  ASSERT_TRUE(ParseOptions(reinterpret_cast<const uint8_t*>(many.data()), many.size(), &read, &other));
  EXPECT_LE(other.size(), kMaxOtherLinesSize);
  std::vector<uint8_t> bytes;
  // The kept lines are the third argument and go into the new file with the game's own lines. Both
  // together must stay within the file limit, or the next read would refuse the whole file.
  FormatOptions(read, &bytes, other);
  EXPECT_LE(bytes.size(), kMaxOptionsFileSize);

  // Too long to be an options file, or nothing: nothing is read.
  const std::string tooLong = "fullscreen 1\nscale 2\n" + std::string(kMaxOptionsFileSize, ' ');
  // Puts the start values back, so that the checks below show whether the refused text changed
  // anything. That text opens with two good lines and is 21 bytes over the limit: its length is
  // checked for the text as a whole, and the good lines do not count.
  read = {false, 7};
  EXPECT_FALSE(Parse(tooLong, &read));
  EXPECT_FALSE(read.fullscreen);
  EXPECT_EQ(read.windowScale, 7);
  // A null pointer is refused, unlike the empty string in the cases above, whose data pointer is
  // not null and which reads as a file without lines.
  EXPECT_FALSE(ParseOptions(nullptr, 0, &read));
}

// LoadOptions adds two things to the parsing: it reports whether there was a file, and it fits the
// choices to the desktop through the largest whole scale that it is given.
TEST(OptionsFileTest, MissingOrDamagedFilesGiveTheDefaults) {
  struct Case {
    const char* what;
    const char* text;  // null: no file
    // The largest whole scale the desktop takes, which caps both the default of 2 and a stored
    // scale. With a cap of 2, a stored 4 gives 2; with a cap of 4 and no file, the scale is still
    // 2.
    int largestScale;
    bool fullscreen;
    int scale;
    bool largest = false;
  };
  // With a cap of 1 the largest window is switched on unless the file has a "largest" line of its
  // own. That is why "scale 1" alone gives true, and "scale 1" followed by "largest 0" gives
  // false.
  const Case cases[] = {
      // Where only 1x fits (a 1366x768 laptop) a new player's window is the largest that fits.
      {"no file, small desktop", nullptr, 1, false, 1, true},
      {"no file, 2x fits", nullptr, 2, false, 2},
      {"no file, 4x fits: the default stays 2x", nullptr, 4, false, 2},
      {"a damaged line among good ones", "fullscreen 1\nscale 9x\n", 3, true, 2},
      {"stored choice", "fullscreen 1\nscale 3\n", 4, true, 3},
      {"stored scale larger than this desktop takes", "fullscreen 0\nscale 4\n", 2, false, 2},
      // Chosen, but no larger than 640x480 where the desktop's size is unknown (a browser).
      {"stored scale on an unknown desktop", "fullscreen 0\nscale 3\n", 1, false, 1, true},
      // Older versions offered only 1x there: the file holds no choice against the larger window.
      {"an older file on a small desktop", "fullscreen 0\nscale 1\n", 1, false, 1, true},
      {"a newer file on a small desktop that chose 1x", "fullscreen 0\nscale 1\nlargest 0\n", 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    if (c.text) files.Put(kOptionsFileName, c.text);
    // Unlike ParseOptions, LoadOptions must set the fields even when there is no file, so the
    // start values are ones that no case expects.
    DisplayOptions options = {!c.fullscreen, 99};
    // A damaged line is no reason for an error status: the file was read, so the result is kOk,
    // and the default stands in for the line's value.
    EXPECT_EQ(LoadOptions(files, c.largestScale, &options), c.text ? FileStatus::kOk : FileStatus::kMissing);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.windowScale, c.scale);
    EXPECT_EQ(options.windowLargest, c.largest);
  }
}

// The new text is written under another name and then renamed over the old file, so a failure at
// either step must leave the old choices in place and readable.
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
    // The second argument is the state before the change and the third the state after it.
    // Fullscreen and scale both differ between them, so both have to reach the file.
    EXPECT_EQ(SaveOptions(files, DisplayOptions{false, 1}, DisplayOptions{true, 3}), c.saved);
    // The old file was put there first, so a count of one means that just the options file exists,
    // after a success as after either failure.
    EXPECT_EQ(files.files.size(), 1u) << "no part-written file is left behind";
    DisplayOptions read = {false, 0};
    const std::string text = files.Text(kOptionsFileName);
    ASSERT_TRUE(Parse(text, &read));
    EXPECT_EQ(read.fullscreen, c.saved);
    // After a failure the old file's scale of 1 must still be read, and after a success the new 3.
    EXPECT_EQ(read.windowScale, c.saved ? 3 : 1);
  }
}

// The shell's option changes, without a video mode (the tests' case): only the choice and the file change.
class OptionChangesTest : public ::testing::Test {
 protected:
  // The options live in process-wide variables, so the values a test overwrites are saved before
  // anything is changed. optionsFiles is set last, after the reset, so that the option changes
  // write to this fixture's files in memory.
  void SetUp() override {
    // The display is faked: no screen, and the largest scale a case chooses.
    savedLargest = largestWindowScale;
    savedDesktop[0] = desktopWidth;
    savedDesktop[1] = desktopHeight;
    savedScreen = screenSurface;
    screenSurface = nullptr;
    ResetProcessValues();
    optionsFiles = &files;
  }
  // Puts the display variables back and resets the rest, so that a later test in the same process
  // does not start from this one's choices.
  void TearDown() override {
    largestWindowScale = savedLargest;
    desktopWidth = savedDesktop[0];
    desktopHeight = savedDesktop[1];
    screenSurface = savedScreen;
    ResetProcessValues();
  }
  // optionsFiles points at this member during a test, so it must outlive every option change the
  // test makes.
  MemoryFiles files;
  int savedLargest = 1;
  int savedDesktop[2] = {0, 0};
  SDL_Surface* savedScreen = nullptr;
};

TEST_F(OptionChangesTest, WindowScaleCyclesThroughTheScalesThatFitAndIsKept) {
  struct Case {
    int largest;
    int from;
    int to;
  };
  // The scale goes up by one and wraps to 1 after the largest: of 3, 2 goes to 3 and 3 goes to 1.
  // A scale above the largest, 5 of 2, also goes to 1. Where just one scale fits it stays at 1.
  const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {2, 2, 1}, {3, 2, 3}, {3, 3, 1}, {4, 3, 4}, {2, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " of " + std::to_string(c.largest));
    largestWindowScale = c.largest;
    // Assigning the braces replaces the whole object, so each option not named here returns to its
    // default. The expected file text below depends on that.
    displayOptions = {false, c.from};
    CycleWindowScale();
    EXPECT_EQ(displayOptions.windowScale, c.to);
    EXPECT_FALSE(displayOptions.fullscreen);
    // The first case starts without a file and keeps its scale of 1, and still expects the text:
    // the choice is written even when the cycle comes back to the same scale.
    EXPECT_EQ(files.Text(kOptionsFileName),
              "fullscreen 0\nscale " + std::to_string(c.to) +
                  "\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n");
  }
}

// Where the largest window is larger than the largest whole scale, the cycle offers it after
// them, only for a picture that fills its window; sharp pixels go back to whole scales.
TEST_F(OptionChangesTest, TheLargestWindowComesAfterTheWholeScalesWhenThePictureFills) {
  struct Case {
    const char* what;
    int desktopWidth, desktopHeight;
    int fromScale;
    bool fromLargest;
    bool fill;
    int toScale;  // 0: the largest window
  };
  // The picture is 640x480. A desktop of 1366x768 takes it whole once, with room left for a larger
  // window, so the cycle is 1x, largest, 1x. At 1280x1024 the picture at 2x is 1280 wide, the full
  // width, so no larger window is offered and 2x goes back to 1x.
  const Case cases[] = {
      {"1366x768, from 1x", 1366, 768, 1, false, true, 0},
      {"1366x768, from the largest", 1366, 768, 1, true, true, 1},
      {"1366x768, sharp pixels", 1366, 768, 1, false, false, 1},
      {"1920x1080, from 2x", 1920, 1080, 2, false, true, 0},
      {"1920x1080, from 1x", 1920, 1080, 1, false, true, 2},
      {"1280x1024: 2x is the largest", 1280, 1024, 2, false, true, 1},
      {"an unknown desktop", 0, 0, 1, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktopWidth = c.desktopWidth;
    desktopHeight = c.desktopHeight;
    // Computed from the case's desktop by the real function, so that the scale limit and the
    // desktop size agree with each other.
    largestWindowScale = LargestWindowScale(c.desktopWidth, c.desktopHeight);
    displayOptions = {false, c.fromScale};
    // Has to follow the assignment in braces above, which puts this switch and fillScreen back to
    // their defaults.
    displayOptions.windowLargest = c.fromLargest;
    displayOptions.fillScreen = c.fill;
    CycleWindowScale();
    // WindowScale() gives 0 while the largest window is in effect and the whole scale otherwise,
    // so this one value shows which of the two the cycle reached.
    EXPECT_EQ(WindowScale(), c.toScale);
    if (c.toScale > 0) {
      EXPECT_EQ(displayOptions.windowScale, c.toScale);
    }
    EXPECT_NE(files.Text(kOptionsFileName).find(c.toScale == 0 ? "largest 1\n" : "largest 0\n"), std::string::npos);
  }
  // Sharp pixels make the largest window a whole scale again, and filling brings it back.
  desktopWidth = 1366;
  desktopHeight = 768;
  displayOptions = {false, 1};
  displayOptions.windowLargest = true;
  // CycleWindowScale is not called in this part, so the change from 1 back to 0 comes from the
  // fill switch alone: the largest window takes effect just while the picture fills it.
  ToggleFillScreen();
  EXPECT_FALSE(FillScreen());
  EXPECT_EQ(WindowScale(), 1);
  ToggleFillScreen();
  EXPECT_TRUE(FillScreen());
  EXPECT_EQ(WindowScale(), 0);
  EXPECT_NE(files.Text(kOptionsFileName).find("fill 1\n"), std::string::npos);
}

// The scale of 2 is kept in the file while fullscreen is on, so that leaving fullscreen returns to
// the same window size.
TEST_F(OptionChangesTest, ToggleFullscreenFlipsTheChoiceAndKeepsIt) {
  displayOptions = {false, 2};
  ToggleFullscreen();
  EXPECT_TRUE(displayOptions.fullscreen);
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 1\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n");
  ToggleFullscreen();
  EXPECT_FALSE(displayOptions.fullscreen);
  EXPECT_EQ(displayOptions.windowScale, 2);
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n");
}

TEST_F(OptionChangesTest, ToggleLostWarningFlipsTheChoiceAndKeepsIt) {
  displayOptions = {false, 2};
  EXPECT_FALSE(LostWarning());  // the assists are off until the player turns them on
  ToggleLostWarning();
  EXPECT_TRUE(displayOptions.lostWarning);
  EXPECT_TRUE(LostWarning());
  // The choice appears in the file as "assists 1"; no "warning" line is written.
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 1\nundo 0\noffered 0\nsound 1\nmusic 1\n");
  ToggleLostWarning();
  EXPECT_FALSE(displayOptions.lostWarning);
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n");
}

TEST_F(OptionChangesTest, ToggleUnlimitedUndoFlipsTheChoiceAndKeepsIt) {
  displayOptions = {false, 2};
  EXPECT_FALSE(UnlimitedUndo());  // classic by default
  ToggleUnlimitedUndo();
  EXPECT_TRUE(UnlimitedUndo());
  // The undo line alone differs from the defaults, which shows that the toggle leaves its
  // neighbours untouched.
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 1\noffered 0\nsound 1\nmusic 1\n");
  ToggleUnlimitedUndo();
  EXPECT_FALSE(UnlimitedUndo());
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n");
}

TEST_F(OptionChangesTest, SoundAndMusicSwitchAtOnceAndAreKept) {
  // It is handed to nothing in this test: creating it is what connects it to the toggles, so it
  // has to exist before the first step and last until the end of the loop.
  RecordingSoundPlayer player;
  displayOptions = {false, 2};
  struct Step {
    const char* what;
    void (*toggle)();
    bool soundOn, musicOn;
    const char* file;
  };
  // The steps build on each other and their order matters. The second expects both switches off
  // because the first left sound off, and each expected file holds the result of all the steps so
  // far.
  const Step steps[] = {
      {"sound off", ToggleSound, false, true,
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 1\n"},
      {"music off", ToggleMusic, false, false,
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 0\n"},
      {"sound on", ToggleSound, true, false,
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 0\n"},
      {"music on", ToggleMusic, true, true,
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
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

// A file that is there but cannot be read (no permission, a FIFO, damage of the device) keeps
// the player's choices: the game plays with the defaults and never writes over it.
TEST_F(OptionChangesTest, AFileThatCannotBeReadIsNeverReplaced) {
  const FileStatus faults[] = {FileStatus::kDenied, FileStatus::kNotAFile, FileStatus::kIoError};
  for (FileStatus fault : faults) {
    SCOPED_TRACE(FileStatusText(fault));
    MemoryFiles unreadable;
    unreadable.Put(kOptionsFileName, "fullscreen 0\nscale 1\nsound 0\nmusic 0\n");
    unreadable.readFaults[kOptionsFileName] = fault;
    // With room for 2x, a file without a "largest" line keeps its plain scale. At 1 the largest
    // window would be switched on, and the file text expected at the end of this test would no
    // longer hold.
    largestWindowScale = 2;
    ReadDisplayOptions(unreadable);
    // The stored text says "sound 0", so true can come just from the defaults.
    EXPECT_TRUE(displayOptions.soundOn) << "the defaults";
    // A null optionsFiles is what holds back the writes: the toggles below still change the
    // choices in memory but have no file to store them in.
    EXPECT_EQ(optionsFiles, nullptr);
    ToggleSound();
    ToggleMusic();
    CycleWindowScale();
    // Counts the write attempts themselves. Comparing the text alone would miss a write that put
    // the same content back.
    EXPECT_EQ(unreadable.writes, 0);
    EXPECT_EQ(unreadable.Text(kOptionsFileName), "fullscreen 0\nscale 1\nsound 0\nmusic 0\n");
  }
  // A readable file is kept as before.
  files.Put(kOptionsFileName, "fullscreen 0\nscale 1\nsound 0\n");
  // The loop left optionsFiles null, and reading a file that can be read must set it again;
  // otherwise the toggle below would not be stored.
  ReadDisplayOptions(files);
  EXPECT_FALSE(displayOptions.soundOn);
  EXPECT_EQ(optionsFiles, &files);
  ToggleMusic();
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 0\n");
}

// Lines this version does not understand (another version's options, a hand-made mistake)
// survive the game's own writes.
TEST_F(OptionChangesTest, LinesNotUnderstoodStayInTheFile) {
  // Mixes a byte-order mark, DOS line ends, a bad scale before a good one, and a last line without
  // a newline. After the write the game's own options come first, then the lines not understood in
  // their old order, all with plain line ends and without the mark.
  files.Put(kOptionsFileName, "\xEF\xBB\xBFvsync 1\r\nfullscreen 0\r\nscale 9x\r\nscale 1\r\ntheme dark");
  largestWindowScale = 2;
  ReadDisplayOptions(files);
  ToggleSound();
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 1\nvsync 1\nscale "
            "9x\ntheme dark\n");
  // A second write shows that the kept lines are carried over once and do not pile up with every
  // save.
  ToggleSound();
  EXPECT_EQ(files.Text(kOptionsFileName),
            "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\nvsync 1\nscale "
            "9x\ntheme dark\n");
}

// Two copies of the game on one save folder: each save puts only its own changes over what the
// other wrote, so neither loses the other's.
TEST(OptionsFileTest, TwoCopiesKeepEachOthersChanges) {
  MemoryFiles files;
  // The "warning" line is known and has no effect, so it does not count as a line to keep and is
  // gone after the first save.
  files.Put(kOptionsFileName, "fullscreen 0\nscale 2\nwarning 1\nsound 1\nmusic 1\n");
  DisplayOptions a;
  DisplayOptions b;
  ASSERT_EQ(LoadOptions(files, 2, &a), FileStatus::kOk);
  ASSERT_EQ(LoadOptions(files, 2, &b), FileStatus::kOk);
  // The loaded state stays as it was and the change is made on a copy, because SaveOptions finds
  // what changed by comparing the two.
  DisplayOptions aChanged = a;
  aChanged.soundOn = false;
  aChanged.lastEntered[0] = MapCell{3, 4};
  ASSERT_TRUE(SaveOptions(files, a, aChanged));
  DisplayOptions bChanged = b;
  bChanged.musicOn = false;
  bChanged.windowScale = 1;
  bChanged.lastEntered[2] = MapCell{5, 6};
  // Copy b still believes that sound is on and that map1 is empty. Neither differs between b and
  // bChanged, so the values a wrote stay in the file, and just music, scale and map3 are put over
  // them.
  ASSERT_TRUE(SaveOptions(files, b, bChanged));
  EXPECT_EQ(
      files.Text(kOptionsFileName),
      "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 0\nmap1 3,4\nmap3 5,6\n");
  // A later change of a choice the other made wins: the last change counts.
  DisplayOptions aOff = aChanged;
  // Copy a still holds music as on, although b has turned it off in the file. Saving "on" straight
  // away would show no difference from aChanged and change nothing, so a first switches it off and
  // then on again. The scale of 1 set by b survives both saves, though a still holds 2.
  aOff.musicOn = false;
  ASSERT_TRUE(SaveOptions(files, aChanged, aOff));
  DisplayOptions aAgain = aOff;
  aAgain.musicOn = true;
  ASSERT_TRUE(SaveOptions(files, aOff, aAgain));
  EXPECT_EQ(
      files.Text(kOptionsFileName),
      "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 1\nmap1 3,4\nmap3 5,6\n");
  // A file that became unreadable since is not written over.
  files.readFaults[kOptionsFileName] = FileStatus::kDenied;
  // The two states differ in sound and in the map1 cell, so there is something to save. The save
  // must fail because the current file cannot be read, which leaves nothing to put the changes
  // over.
  EXPECT_FALSE(SaveOptions(files, aAgain, a));
  files.readFaults.clear();
  EXPECT_EQ(
      files.Text(kOptionsFileName),
      "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 1\nmap1 3,4\nmap3 5,6\n");
}

}  // namespace
