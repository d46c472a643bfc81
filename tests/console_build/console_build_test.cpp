// The console's build, made from the same sources with PEBBLESKIP_CONSOLE_RELAUNCH: its help
// pages are the console's own words and its pad keeps the console's buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "menus/help_pages.h"
#include "shell/gamepad.h"

#if !PEBBLESKIP_CONSOLE_RELAUNCH
#error "this test program is compiled as the console's build"
#endif

namespace {

TEST(ConsoleBuild, EveryHelpPageIsTheConsolesText) {
  EXPECT_EQ(kBuildControls, ControlSet::Console);
  for (int i = 0; i < kHelpPageCount; ++i) EXPECT_EQ(helpPages[i], HelpPageText(i, ControlSet::Console)) << i;
  // The pages that name controls name the console's stick and lettered buttons.
  struct Case {
    int page;
    const char* text;
  };
  const Case cases[] = {
      {0,
       "Basic controls:|Move around with the stick. Use (Y) to undo mistakes.   The start button brings up a  menu "
       "from which you can restart if you get stuck."},
      {4,
       "You can bounce on the purple trampoline tiles to  get around.    But try not to fall in the water.    If "
       "you do, remember you can undo with 'Y'!"},
      {22,
       "Collecting the golden jump pickups will allow you to  do a big vertical jump.    Try it out on different "
       "types of tile.    Use the space bar or return key to jump. Or click  on the tile you're currently on with the "
       "mouse."},
  };
  for (const Case& c : cases) EXPECT_STREQ(helpPages[c.page], c.text) << c.page;
  // Nothing of the desktop's keys or pad reaches the console's pages.
  const char* desktopWords[] = {"Backspace", "Escape", "(B)", "(A)", "right-click", "d-pad", "q w e", "On a pad"};
  for (int i = 0; i < kHelpPageCount; ++i) {
    if (helpPages[i] == nullptr) continue;
    for (const char* word : desktopWords) EXPECT_EQ(std::strstr(helpPages[i], word), nullptr) << i << ": " << word;
  }
}

TEST(ConsoleBuild, ThePadKeepsTheConsolesButtonsWhateverItIsCalled) {
  EXPECT_EQ(padLayout, PadLayout::Console);
  for (const char* name : {"GP2X", "Microsoft X-Box 360 pad", "", static_cast<const char*>(nullptr)})
    EXPECT_EQ(PadLayoutOfName(name), PadLayout::Console) << (name ? name : "(no name)");
}

}  // namespace
