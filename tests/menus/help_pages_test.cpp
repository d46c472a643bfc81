// Help pages: their texts, popping up once per slot in order, the message box and the viewer.
#include <cstring>
#include <typeinfo>

#include "menu_fixture.h"
#include "menus/help_pages.h"
#include "menus/hint_message.h"
#include "menus/hint_review.h"
#include "puzzle/puzzle.h"

namespace {

class HelpPagesTest : public MenuTest {
 protected:
  // Pages of the open messages, top first.
  static std::vector<const char*> OpenPages() {
    std::vector<const char*> pages;
    for (Menu* m = topMenu; m; m = m->next) {
      HintMessage* message = dynamic_cast<HintMessage*>(m);
      EXPECT_NE(message, nullptr);
      if (message) pages.push_back(message->body);
    }
    return pages;
  }
  static const char* BodyOf(int page) {
    const char* bar = strchr(helpPages[page], '|');
    return bar ? bar + 1 : helpPages[page];
  }
};

TEST_F(HelpPagesTest, PagesExistExactlyForTheirTilesItemsAndRoles) {
  // Every tile type but plain floor and the lift going up (which shares page 15) has a page.
  const int withPage[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 25, 26, 27, 30, 31};
  for (int i = 0; i < kHelpPageCount; i++) {
    const bool expected = std::find(std::begin(withPage), std::end(withPage), i) != std::end(withPage);
    EXPECT_EQ(helpPages[i] != nullptr, expected) << i;
    EXPECT_EQ(HelpPageText(i, ControlSet::Console) != nullptr, expected) << i;
  }
  EXPECT_EQ(HelpPageText(-1, ControlSet::Desktop), nullptr);
  EXPECT_EQ(HelpPageText(kHelpPageCount, ControlSet::Console), nullptr);
}

TEST_F(HelpPagesTest, PageSplitsIntoHeadingBodyAndLines) {
  struct Case {
    int page;
    const char* heading;
    const char* bodyStart;
    int lines;  // 1 + the double spaces; four spaces make an empty line between paragraphs
  };
  const Case cases[] = {
      {0, "Basic controls:", "Move with q w e / a s d,", 9},
      {2, "Objective:", "Your goal is", 8},
      {10, "Info:", "Ice is slippery!    Step onto it and you slide on in the same direction", 6},
      {15, "Info:", "The blue lifts", 1},
      {25, "Map Screen:", "You can choose", 7},
      {26, "New feature unlocked!", "Each level has", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    HintMessage* message = new HintMessage(HelpPageText(c.page, ControlSet::Desktop));
    EXPECT_STREQ(message->heading, c.heading);
    EXPECT_EQ(strncmp(message->body, c.bodyStart, strlen(c.bodyStart)), 0);
    EXPECT_EQ(message->lines, c.lines);
    ClearMenus();
  }
}

// The desktop pages name the keys, the mouse and the pad; the console keeps its own words.
TEST_F(HelpPagesTest, EachBuildNamesItsOwnControls) {
  struct Case {
    int page;
    std::vector<const char*> desktopNames;
    const char* consoleText;  // the console's text in full
  };
  const Case cases[] = {
      {0,
       {"q w e / a s d", "arrow keys", "click", "z or Backspace", "right-click", "Escape", "(B) to undo", "Start",
        "Back to restart"},
       "Basic controls:|Move around with the stick. Use (Y) to undo mistakes.   The start button brings up a  menu "
       "from which you can restart if you get stuck."},
      {4,
       {"z or Backspace", "(B) on a pad"},
       "You can bounce on the purple trampoline tiles to  get around.    But try not to fall in the water.    If "
       "you do, remember you can undo with 'Y'!"},
      {22,
       {"space bar or return key", "(A) on a  pad", "click on the tile"},
       "Collecting the golden jump pickups will allow you to  do a big vertical jump.    Try it out on different "
       "types of tile.    Use the space bar or return key to jump. Or click  on the tile you're currently on with the "
       "mouse."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string desktop = HelpPageText(c.page, ControlSet::Desktop);
    for (const char* name : c.desktopNames) EXPECT_NE(desktop.find(name), std::string::npos) << name;
    EXPECT_STREQ(HelpPageText(c.page, ControlSet::Console), c.consoleText);
  }
  // The console's undo button means nothing on a desktop.
  for (int i = 0; i < kHelpPageCount; i++) {
    const char* text = HelpPageText(i, ControlSet::Desktop);
    if (!text) continue;
    EXPECT_EQ(strstr(text, "(Y)"), nullptr) << i;
    EXPECT_EQ(strstr(text, "'Y'"), nullptr) << i;
  }
  // Pages without controls in them read the same on both.
  EXPECT_STREQ(HelpPageText(13, ControlSet::Desktop), HelpPageText(13, ControlSet::Console));
  // The game shows the pages of the controls it was built for.
#if PEBBLESKIP_CONSOLE_RELAUNCH
  EXPECT_EQ(kBuildControls, ControlSet::Console);
#else
  EXPECT_EQ(kBuildControls, ControlSet::Desktop);
#endif
  for (int i = 0; i < kHelpPageCount; i++) EXPECT_EQ(helpPages[i], HelpPageText(i, kBuildControls)) << i;
}

TEST_F(HelpPagesTest, OverlongHeadingIsCutToItsBuffer) {
  std::string text(80, 'H');
  text += "|body";
  HintMessage* message = new HintMessage(text.c_str());
  EXPECT_EQ(strlen(message->heading), size_t(HintMessage::kHeadingSize - 1));
  EXPECT_STREQ(message->body, "body");
}

TEST_F(HelpPagesTest, ShowHelpPageOpensEachPageOncePerMask) {
  struct Case {
    int index;
    bool onlyIfNew;
    uint32_t maskBefore;
    bool opened;
    uint32_t maskAfter;
  };
  const uint32_t fresh = kInitialHintsSeen;
  const Case cases[] = {
      {2, true, fresh, true, fresh | 1u << 2},
      {2, true, fresh | 1u << 2, false, fresh | 1u << 2},
      {2, false, fresh, false, fresh},
      {2, false, fresh | 1u << 2, true, fresh | 1u << 2},
      {16, true, fresh, true, fresh | 1u << 15},  // both lifts share page 15
      {1, true, fresh, false, fresh},             // Floor has no page
      {23, true, fresh, false, fresh},
      {32, true, 0, false, 0},
      {-1, true, 0, false, 0},
      {31, true, fresh, false, fresh},  // welcome page is seen from the start
      {31, false, fresh, true, fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.onlyIfNew);
    seenHints = c.maskBefore;
    EXPECT_EQ(ShowHelpPage(c.index, c.onlyIfNew), c.opened);
    EXPECT_EQ(seenHints, c.maskAfter);
    EXPECT_EQ(topMenu != nullptr, c.opened);
    ClearMenus();
  }
}

TEST_F(HelpPagesTest, LevelPagesPopInOrderWithControlsOnTopAndOnlyOnce) {
  Puzzle level;
  level.tiles[CellIndex({1, 5})] = Trampoline;
  level.tiles[CellIndex({1, 6})] = Floor;
  level.tiles[CellIndex({0, 9})] = Green;
  level.tiles[CellIndex({3, 3})] = Green;
  level.tiles[CellIndex({4, 4})] = LiftUp;
  level.items[CellIndex({2, 2})] = JumpPickup;
  OfferLevelHelpPages(level);
  // Opened column by column: Green (0,9), Trampoline (1,5), jump (2,2), lift (4,4), then the
  // further controls and the basic controls on top.
  EXPECT_EQ(OpenPages(),
            (std::vector<const char*>{BodyOf(0), BodyOf(27), BodyOf(15), BodyOf(22), BodyOf(4), BodyOf(2)}));
  EXPECT_EQ(seenHints, kInitialHintsSeen | 1u << 0 | 1u << 2 | 1u << 4 | 1u << 15 | 1u << 22 | 1u << 27);
  ClearMenus();
  OfferLevelHelpPages(level);
  EXPECT_EQ(topMenu, nullptr);
}

// Tiles that had no page before get one on a slot that has seen every older page, too: their
// bits were never set by an older game.
TEST_F(HelpPagesTest, TilesWithNewPagesOpenThemOnOldAndFreshSlots) {
  Puzzle level;
  level.tiles[CellIndex({1, 1})] = ToughBlue;
  level.tiles[CellIndex({2, 2})] = BlueWall;
  level.tiles[CellIndex({3, 3})] = RaisedFloor;
  level.tiles[CellIndex({4, 4})] = Inverter;
  level.tiles[CellIndex({5, 5})] = Floor;
  uint32_t everyOlderPage = kInitialHintsSeen;
  for (int page : {0, 2, 3, 4, 5, 7, 9, 10, 12, 14, 15, 21, 22, 25, 26}) everyOlderPage |= 1u << page;
  struct Case {
    uint32_t maskBefore;
    std::vector<int> pagesTopFirst;
  };
  const Case cases[] = {
      {everyOlderPage, {27, 13, 6, 8, 11}},
      {kInitialHintsSeen, {0, 27, 13, 6, 8, 11}},
  };
  for (const Case& c : cases) {
    seenHints = c.maskBefore;
    OfferLevelHelpPages(level);
    std::vector<const char*> expected;
    uint32_t mask = c.maskBefore;
    for (int page : c.pagesTopFirst) {
      expected.push_back(BodyOf(page));
      mask |= 1u << page;
    }
    EXPECT_EQ(OpenPages(), expected);
    EXPECT_EQ(seenHints, mask);
    ClearMenus();
  }
}

TEST_F(HelpPagesTest, MapPageOpensOnce) {
  OfferMapHelpPage();
  EXPECT_EQ(OpenPages(), std::vector<const char*>{BodyOf(25)});
  ClearMenus();
  OfferMapHelpPage();
  EXPECT_EQ(topMenu, nullptr);
}

TEST_F(HelpPagesTest, MessageSwallowsEarlyInputThenSlidesOut) {
  HintMessage* message = new HintMessage(helpPages[2]);
  EXPECT_EQ(message->BoxY(), 120 + 360);  // starts at the bottom of the screen
  HostUpdate(0.1);
  EXPECT_EQ(message->BoxY(), 120 + 180);
  EXPECT_TRUE(message->KeyPressed('x', 0));
  message->Mouse(0, 0, 0, 0, 1, 0, 0);
  EXPECT_EQ(message->closing, 0);
  HostUpdate(0.2);  // 0.3 s
  EXPECT_EQ(message->BoxY(), 120);
  message->Mouse(0, 0, 0, 0, 0, 0, 1);  // a held button is no press
  EXPECT_EQ(message->closing, 0);
  EXPECT_TRUE(message->KeyPressed(SDLK_F5, 0));
  EXPECT_EQ(message->closing, 1);
  EXPECT_DOUBLE_EQ(message->time, 0.0);
  HostUpdate(0.1);
  EXPECT_EQ(message->BoxY(), 120 - 180);  // leaving upwards
  EXPECT_EQ(topMenu, message);
  HostUpdate(0.15);
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_TRUE(game.keys.empty());
}

TEST_F(HelpPagesTest, ViewerPagesThroughSeenPagesWithItsTitle) {
  seenHints = kInitialHintsSeen | 1u << 0 | 1u << 2;
  HintReview* viewer = new HintReview();
  EXPECT_EQ(viewer->pageIndex, 31);
  EXPECT_EQ(viewer->pageCount, 4);
  EXPECT_EQ(viewer->pageNumber, 0);

  auto turn = [&](int key) {
    viewer->KeyPressed(key, 0);
    for (int frame = 0; frame < 30 && viewer->turn != 0; frame++) {
      HostUpdate(0.02);
      viewer->StepPageTurn();
    }
  };
  struct Step {
    int key;
    int page;
    int number;  // 1-based, as in the title bar
  };
  const Step steps[] = {
      {SDLK_RIGHT, 0, 2}, {SDLK_DOWN, 2, 3}, {'s', 30, 4}, {SDLK_RIGHT, 31, 1}, {SDLK_LEFT, 30, 4}, {SDLK_UP, 2, 3},
  };
  for (const Step& s : steps) {
    turn(s.key);
    EXPECT_EQ(viewer->pageIndex, s.page);
    EXPECT_EQ(viewer->pageNumber + 1, s.number);
    EXPECT_EQ(viewer->turn, 0);
  }
  EXPECT_EQ(topMenu, viewer);
}

TEST_F(HelpPagesTest, ViewerTitleBarAndFirstBackwardTurn) {
  ScratchScreen screen;
  ASSERT_NE(backSurface, nullptr);
  seenHints = kInitialHintsSeen | 1u << 0 | 1u << 2;
  HintReview* viewer = new HintReview();
  viewer->Render();
  EXPECT_STREQ(viewer->heading, "Help (Page 1/4)");
  viewer->KeyPressed(SDLK_LEFT, 0);
  for (int frame = 0; frame < 20; frame++) {
    HostUpdate(0.02);
    viewer->Render();
  }
  EXPECT_EQ(viewer->pageIndex, 30);
  EXPECT_STREQ(viewer->heading, "Help (Page 4/4)");
}

TEST_F(HelpPagesTest, ViewerRefusesASecondTurnWhileTurning) {
  seenHints = kInitialHintsSeen | 1u << 0 | 1u << 2;
  HintReview* viewer = new HintReview();
  viewer->KeyPressed(SDLK_RIGHT, 0);
  HostUpdate(0.05);
  viewer->KeyPressed(SDLK_RIGHT, 0);
  EXPECT_DOUBLE_EQ(viewer->time, 0.05);  // the second press did not restart the turn
  for (int frame = 0; frame < 20; frame++) {
    HostUpdate(0.02);
    viewer->StepPageTurn();
  }
  EXPECT_EQ(viewer->pageIndex, 0);
  EXPECT_EQ(viewer->pageNumber, 1);
}

TEST_F(HelpPagesTest, ViewerClicksTurnOrClose) {
  struct Case {
    int y;
    int turn;  // direction of the turn started
    bool closed;
  };
  // The welcome page has 9 lines: the box reaches y = 25 * 9 + 145 = 370.
  const Case cases[] = {
      {96, -1, false}, {0, -1, false}, {97, 0, true}, {370, 0, true}, {371, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    HintReview* viewer = new HintReview();
    ASSERT_EQ(viewer->lines, 9);
    viewer->Mouse(320, c.y, 0, 0, 1, 0, 0);
    EXPECT_EQ(topMenu == nullptr, c.closed);
    if (!c.closed) {
      EXPECT_EQ(viewer->turn, c.turn);
    }
    ClearMenus();
  }
  HintReview* viewer = new HintReview();
  viewer->Mouse(320, 200, 0, 0, 4, 0, 0);
  EXPECT_EQ(topMenu, nullptr);
  (void)viewer;
}

TEST_F(HelpPagesTest, ViewerWithNoSeenPageDoesNotHang) {
  seenHints = 0;  // only possible with a hand-made save file
  HintReview* viewer = new HintReview();
  EXPECT_EQ(viewer->pageCount, 0);
  viewer->KeyPressed(SDLK_RIGHT, 0);
  HostUpdate(0.2);
  viewer->StepPageTurn();
  EXPECT_EQ(viewer->pageIndex, 31);
  EXPECT_EQ(viewer->turn, 0);
}

}  // namespace
