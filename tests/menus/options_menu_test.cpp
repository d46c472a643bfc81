// The options menu: opened by "Options", its entries, what each does and how it closes.
#include <string>
#include <typeinfo>
#include <vector>

#include "menu_fixture.h"
#include "menus/menu_items.h"
#include "menus/options_menu.h"
#include "menus/pause_menu.h"
#include "menus/title_menu.h"
#include "support/recording_sound_player.h"

namespace {

// Display choices change only in memory here: no video mode, no options file.
class OptionsMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and the globals are replaced after it. TearDown goes the
    // other way round: it restores the globals, then calls the base.
    MenuTest::SetUp();
    // The display is faked: no screen, and the largest scale a case chooses.
    savedLargest = largestWindowScale;
    // The pointer has to be kept before the next line clears it. The surface itself is neither
    // freed nor changed, so TearDown can hand the same one back.
    savedScreen = screenSurface;
    screenSurface = nullptr;
    // Options and title saves share one in-memory store, so a case can look up by name whatever
    // the menus wrote.
    optionsFiles = &files;
    titleSaveFiles = &files;
  }
  void TearDown() override {
    // This global outlives the fixture; without the restore, the 3 set by one case below would
    // still hold in the next test.
    largestWindowScale = savedLargest;
    screenSurface = savedScreen;
    MenuTest::TearDown();
  }

  // Opens "Options" from the given menu, whose entries must include it.
  OptionsMenu* OpenOptionsFrom(OptMenu* menu) {
    // If no entry matches, the cursor stays where it was and the check below fails. That check
    // does not stop the function, so Select still runs on the wrong entry.
    for (int i = 0; i < menu->count; i++)
      if (menu->entries[i] == ItemOptions) menu->cursor = i;
    EXPECT_EQ(menu->entries[menu->cursor], ItemOptions);
    menu->Select();
    // Gives null when the menu now on top is of another type, so callers assert on the result
    // before using it.
    return dynamic_cast<OptionsMenu*>(topMenu);
  }

  static std::vector<std::string> Texts(const OptMenu* menu) {
    std::vector<std::string> texts;
    // Entries are codes that index the shared label table. The texts are copied, so a list taken
    // earlier keeps its wording when a label changes later.
    for (int i = 0; i < menu->count; i++) texts.push_back(itemText[menu->entries[i]]);
    return texts;
  }

  MemoryFiles files;
  // A player with a music loop, so the Music switch is offered.
  RecordingSoundPlayer sounds;
  int savedLargest = 1;
  SDL_Surface* savedScreen = nullptr;
};

TEST_F(OptionsMenuTest, OptionsOnTheTitleAndPauseMenusOpensTheOptionsBox) {
  struct Case {
    const char* what;
    bool title;
    bool showsPlayfield;  // over the title picture the box brings its own backdrop
  };
  const Case cases[] = {{"pause menu", false, true}, {"title menu", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMenus();
    // Sets full screen off and scale 2. The other options fall back to their defaults, which the
    // labels expected below spell out.
    displayOptions = {false, 2};
    // Both branches are cast to the base class because a conditional expression finds no common
    // type for two pointers to sibling classes.
    OptMenu* below = c.title ? static_cast<OptMenu*>(new TitleMenu())
                             : static_cast<OptMenu*>(new PauseMenu(false, true, false, false));
    OptionsMenu* options = OpenOptionsFrom(below);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->next, below);
    EXPECT_STREQ(options->title, "Options");
    EXPECT_EQ(Texts(options), (std::vector<std::string>{"Toggle Fullscreen", "Window Size: 2x", "Picture: Fill screen",
                                                        "Assists (sign, hints): Off", "Undo: Classic (3)", "Sound: On",
                                                        "Music: On", "OK"}));
    EXPECT_EQ(options->entries[0], ItemToggleFullscreen);
    EXPECT_EQ(options->cursor, 0);
    EXPECT_EQ(options->showsPlayfield, c.showsPlayfield);
    // The standard box for eight entries.
    EXPECT_EQ(options->panel.x, 160);
    EXPECT_EQ(options->panel.y, 160);
    // 37 pixels for each of the eight entries plus 12 makes 308, so the panel runs from y 160 to
    // 468.
    EXPECT_EQ(options->panel.h, 37 * 8 + 12);
    // The frame starts 27 pixels above the panel: 160 - 27 = 133.
    EXPECT_EQ(options->frame.y, 133);
  }
}

// With no music to play (no audio device, or a data folder without the loop) the Music switch is not
// offered.
TEST_F(OptionsMenuTest, WithoutMusicThereIsNoMusicSwitch) {
  // Set before the menu is opened, because the entry list is compared as it stands right after
  // opening.
  sounds.hasMusic = false;
  displayOptions = {false, 2};
  OptionsMenu* options = OpenOptionsFrom(new PauseMenu(false, true, false, false));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(Texts(options),
            (std::vector<std::string>{"Toggle Fullscreen", "Window Size: 2x", "Picture: Fill screen",
                                      "Assists (sign, hints): Off", "Undo: Classic (3)", "Sound: On", "OK"}));
  // Without Music there are seven entries, so OK is at index 6, where Music sits in the full list.
  // Return there must close the box, which shows that entries act by their code and not by a fixed
  // position.
  options->cursor = options->count - 1;
  EXPECT_TRUE(options->KeyPressed(SDLK_RETURN, 0));
  EXPECT_NE(topMenu, options) << "the last entry is OK and closes the options";
}

TEST_F(OptionsMenuTest, EntriesActAndTheMenuStaysOpenUntilClosed) {
  // With 3 as the largest scale, the size steps below go 2, 3, 1, 2 and so cover the wrap.
  largestWindowScale = 3;
  displayOptions = {false, 2};
  PauseMenu* pause = new PauseMenu(true, true, false, false);
  OptionsMenu* options = OpenOptionsFrom(pause);
  ASSERT_NE(options, nullptr);

  // A row holds what is expected after its key press. The defaults describe options still at their
  // starting values, so a row spells out its fields only as far as the last one that differs.
  struct Step {
    const char* what;
    int cursor;
    bool fullscreen;
    int scale;
    const char* label;
    const char* file;
    bool warning = false;
    const char* warningLabel = "Assists (sign, hints): Off";
    const char* soundLabel = "Sound: On";
    const char* musicLabel = "Music: On";
    bool unlimited = false;
    const char* undoLabel = "Undo: Classic (3)";
    bool fill = true;
    const char* pictureLabel = "Picture: Fill screen";
  };
  // Rows are filled by position, so one that changes a late field must repeat the earlier
  // defaults, this label among them.
  const char* const off = "Assists (sign, hints): Off";
  // The order matters: all rows run on one open menu and each starts from the state the previous
  // one left. The last row turns sound back on but still expects music off, because the row before
  // it switched music off.
  const Step steps[] = {
      {"toggle to full screen", 0, true, 2, "Window Size: 2x",
       "fullscreen 1\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"toggle back to a window", 0, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"window size up", 1, false, 3, "Window Size: 3x",
       "fullscreen 0\nscale 3\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"past the largest that fits: 1x", 1, false, 1, "Window Size: 1x",
       "fullscreen 0\nscale 1\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"and up again", 1, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"sharp pixels", 2, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 0\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n", false, off,
       "Sound: On", "Music: On", false, "Undo: Classic (3)", false, "Picture: Sharp pixels"},
      {"fill the screen again", 2, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"assists on", 3, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 1\nundo 0\noffered 0\nsound 1\nmusic 1\n", true,
       "Assists (sign, hints): On"},
      {"assists off", 3, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"unlimited undo", 4, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 1\noffered 0\nsound 1\nmusic 1\n", false, off,
       "Sound: On", "Music: On", true, "Undo: Unlimited"},
      {"classic undo", 4, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 1\n"},
      {"sound off", 5, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 1\n", false, off,
       "Sound: Off"},
      {"music off", 6, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 0\nmusic 0\n", false, off,
       "Sound: Off", "Music: Off"},
      {"sound on again", 5, false, 2, "Window Size: 2x",
       "fullscreen 0\nscale 2\nlargest 0\nfill 1\nassists 0\nundo 0\noffered 0\nsound 1\nmusic 0\n", false, off,
       "Sound: On", "Music: Off"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The cursor is placed directly, so a row does not depend on where the last one left it.
    options->cursor = s.cursor;
    EXPECT_TRUE(options->KeyPressed(SDLK_RETURN, 0));
    EXPECT_EQ(topMenu, options);
    EXPECT_EQ(displayOptions.fullscreen, s.fullscreen);
    EXPECT_EQ(displayOptions.windowScale, s.scale);
    // Every label and option is checked after every step, so a switch that also disturbs another
    // one is caught.
    EXPECT_STREQ(itemText[ItemWindowSize], s.label);
    EXPECT_EQ(displayOptions.lostWarning, s.warning);
    EXPECT_STREQ(itemText[ItemLostWarning], s.warningLabel);
    EXPECT_STREQ(itemText[ItemSound], s.soundLabel);
    EXPECT_STREQ(itemText[ItemMusic], s.musicLabel);
    EXPECT_EQ(displayOptions.unlimitedUndo, s.unlimited);
    EXPECT_STREQ(itemText[ItemUndoDepth], s.undoLabel);
    EXPECT_EQ(displayOptions.fillScreen, s.fill);
    EXPECT_STREQ(itemText[ItemPicture], s.pictureLabel);
    // The whole file is compared while the menu is still open, so each change must be saved at
    // once. If nothing was written, the lookup yields an empty text and the check fails.
    EXPECT_EQ(std::string(files.files[kOptionsFileName].begin(), files.files[kOptionsFileName].end()), s.file);
  }
  EXPECT_TRUE(game.keys.empty()) << "options never reach the game";
}

TEST_F(OptionsMenuTest, OkEscapeAndARightClickCloseOnlyTheOptions) {
  struct Case {
    const char* what;
    int key;  // 0: a right click instead
    int cursor;
  };
  // OK is index 7 of the eight entries. The other two cases leave the cursor on Toggle Fullscreen
  // and Window Size, so a cancel that wrongly activated the current entry would write the options
  // file. The click at (10, 10) lies outside the panel, which starts at (160, 160).
  const Case cases[] = {{"OK", SDLK_RETURN, 7}, {"Escape", SDLK_ESCAPE, 0}, {"right click", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMenus();
    displayOptions = {false, 1};
    PauseMenu* pause = new PauseMenu(false, true, false, false);
    OptionsMenu* options = OpenOptionsFrom(pause);
    ASSERT_NE(options, nullptr);
    options->cursor = c.cursor;
    if (c.key)
      options->KeyPressed(c.key, 0);
    else
      options->Mouse(10, 10, 0, 0, 4, 0, 4);
    EXPECT_EQ(topMenu, pause);
    EXPECT_FALSE(displayOptions.fullscreen);
    EXPECT_EQ(displayOptions.windowScale, 1);
    // Uses count because indexing the map would create the entry, and the same store serves all
    // three passes.
    EXPECT_EQ(files.files.count(kOptionsFileName), 0u) << "closing changes no option";
  }
}

TEST_F(OptionsMenuTest, TheBoxIsDrawnOverTheTitleWithoutThePlayField) {
  ScratchScreen screen;
  // White is painted first so that any part of the old picture left standing can be recognised.
  SDL_FillRect(backSurface, nullptr, SDL_MapRGB(backSurface->format, 255, 255, 255));
  // The pointer is not kept: constructing a menu puts it on top, and the next line fetches it from
  // there.
  new TitleMenu();
  OptionsMenu* options = OpenOptionsFrom(static_cast<OptMenu*>(topMenu));
  ASSERT_NE(options, nullptr);
  options->Render();
  // SDL requires some surfaces to be locked while their pixels are read directly.
  SDL_LockSurface(backSurface);
  const Uint16* pixels = static_cast<const Uint16*>(backSurface->pixels);
  // SDL gives the pitch in bytes. Pixels here are 16 bits wide, so half of it is the step from one
  // row to the next.
  const int pitch = backSurface->pitch / 2;
  // Outside the box the old white picture is gone; inside the panel is its colour.
  EXPECT_NE(pixels[5 * pitch + 5], SDL_MapRGB(backSurface->format, 255, 255, 255));
  // Two pixels in from the panel's top left corner, at (162, 162).
  EXPECT_EQ(pixels[(options->panel.y + 2) * pitch + options->panel.x + 2], SDL_MapRGB(backSurface->format, 20, 50, 50));
  SDL_UnlockSurface(backSurface);
}

}  // namespace
