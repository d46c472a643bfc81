// The pause menu's entries in each situation and the level result screens.
#include <typeinfo>

#include "menu_fixture.h"
#include "menus/hint_review.h"
#include "menus/menu_host.h"
#include "menus/menu_items.h"
#include "menus/pause_menu.h"
#include "menus/win_lose_screen.h"

namespace {

// Builds pause menus and level result screens directly, drives them with keys, pointer reports or
// a preset cursor, and checks what they leave behind. A constructed menu puts itself on the open
// stack, so a bare new is enough and ClearMenus destroys it later. Actions that belong to the
// level reach the fake game as injected keys, which the tests read back from game.keys. Closing
// only moves a menu to the closed list, so a test may still compare or read its pointer
// afterwards.
class InLevelMenuTest : public MenuTest {
 protected:
  static std::vector<int> Codes(const OptMenu* menu) {
    return std::vector<int>(menu->entries, menu->entries + menu->count);
  }
  // Drops the menuOpen and heldEntry parts of each record, so expected keys can be written as
  // plain pairs of key and modifiers, in order of arrival.
  std::vector<std::pair<int, int>> SeenKeys() const {
    std::vector<std::pair<int, int>> seen;
    for (const SeenKey& k : game.keys) seen.push_back({k.key, k.modifiers});
    return seen;
  }
};

TEST_F(InLevelMenuTest, PauseEntriesDependOnTheSituation) {
  struct Case {
    bool onMap, firstLevelDone, oneEnding, bothEndings;
    std::vector<int> codes;
  };
  // Restart appears only in a level. The last entry leads to the map from a level once the first
  // level is done, and otherwise to the title. One ending adds the credits entry, and with both
  // endings the second credits code takes its place.
  const Case cases[] = {
      {false, true, false, false, {ItemResume, ItemRestartLevel, ItemOptions, ItemHelp, ItemReturnToMap}},
      {true, true, true, true, {ItemResume, ItemOptions, ItemHelp, ItemViewSecondCredits, ItemReturnToTitle}},
      {false, false, false, false, {ItemResume, ItemRestartLevel, ItemOptions, ItemHelp, ItemReturnToTitle}},
      {true, true, true, false, {ItemResume, ItemOptions, ItemHelp, ItemViewCredits, ItemReturnToTitle}},
      {false,
       true,
       true,
       false,
       {ItemResume, ItemRestartLevel, ItemOptions, ItemHelp, ItemViewCredits, ItemReturnToMap}},
  };
  for (const Case& c : cases) {
    PauseMenu* menu = new PauseMenu(c.onMap, c.firstLevelDone, c.oneEnding, c.bothEndings);
    EXPECT_EQ(Codes(menu), c.codes);
    EXPECT_STREQ(menu->title, "Paused");
    EXPECT_TRUE(menu->showsPlayfield);
    // The panel grows by 37 pixels per entry: five entries give 37 * 5 + 12 = 197, six give 234.
    EXPECT_EQ(menu->panel.h, 37 * menu->count + 12);
    ClearMenus();
  }
}

// "Hint" comes second in a level while the lost-position warning is on, never on the map; it
// closes the menu and sends the game the hint key.
TEST_F(InLevelMenuTest, PauseOffersHintInALevelWhenAsked) {
  PauseMenu* menu = new PauseMenu(false, true, false, false, true);
  EXPECT_EQ(Codes(menu),
            (std::vector<int>{ItemResume, ItemHint, ItemRestartLevel, ItemOptions, ItemHelp, ItemReturnToMap}));
  EXPECT_STREQ(itemText[ItemHint], "Hint");
  // Index 1 is ItemHint in the list just checked, so Select must run the hint action.
  menu->cursor = 1;
  menu->Select();
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_EQ(SeenKeys(), (std::vector<std::pair<int, int>>{{kAdviceHintKey, 0}}));
  ClearMenus();
  menu = new PauseMenu(true, true, false, false, true);
  EXPECT_EQ(Codes(menu), (std::vector<int>{ItemResume, ItemOptions, ItemHelp, ItemReturnToTitle}));
  ClearMenus();
}

TEST_F(InLevelMenuTest, PauseClosesOnItsKeysAndSwallowsOthers) {
  // The casts give the character and the SDL key constants one common type, which the braced list
  // needs to be deduced.
  for (int key : {int('p'), int(SDLK_PAUSE), int(SDLK_ESCAPE)}) {
    PauseMenu* menu = new PauseMenu(false, true, false, false);
    EXPECT_TRUE(menu->KeyPressed(key, 0));
    EXPECT_EQ(topMenu, nullptr) << key;
    ClearMenus();
  }
  PauseMenu* menu = new PauseMenu(false, true, false, false);
  EXPECT_FALSE(menu->KeyPressed('x', 0));
  EXPECT_EQ(topMenu, menu);
  EXPECT_TRUE(game.keys.empty());
}

TEST_F(InLevelMenuTest, PauseReturnToTitleFadesOutWithThePauseMenuClosed) {
  PauseMenu* menu = new PauseMenu(true, true, false, false);
  // On the map the last entry is ItemReturnToTitle, whatever the number of entries before it.
  menu->cursor = menu->count - 1;
  menu->Select();
  // The one open menu is the one Select opened. The pause menu itself already waits at the head of
  // the closed list.
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_NE(topMenu, menu);
  EXPECT_EQ(closedMenus, menu);
}

TEST_F(InLevelMenuTest, ResultScreenEntriesAndBoxes) {
  WinLoseScreen* lost = new WinLoseScreen(false, 0, 0, 0);
  EXPECT_STREQ(lost->title, "Pim can't swim...");
  EXPECT_EQ(Codes(lost), (std::vector<int>{ItemUndoLastMove, ItemRestartLevel, ItemReturnToMap}));
  // Three entries give the standard box: a panel of 37 * 3 + 12 = 123 and a frame 29 pixels
  // taller.
  EXPECT_EQ(lost->frame.h, 152);
  EXPECT_EQ(lost->panel.h, 123);
  ClearMenus();
  WinLoseScreen* won = new WinLoseScreen(true, 17, 18, 20);
  EXPECT_STREQ(won->title, "Level Complete!");
  EXPECT_EQ(Codes(won), (std::vector<int>{ItemContinue}));
  // A single entry would normally need a frame of 78 and a panel of 49. The won screen makes both
  // 87 pixels taller, and the frame's top stays at 133, so the extra room is added below.
  EXPECT_EQ(won->frame.h, 165);
  EXPECT_EQ(won->panel.h, 136);
  EXPECT_EQ(won->frame.y, 133);
}

TEST_F(InLevelMenuTest, ScoreTextFollowsTheFirstRuleThatApplies) {
  struct Case {
    int score, par, previousBest;
    const char* text;
    int drop;
  };
  // A score counts as a new best only when it is lower than the previous one, so 20 against 20 is
  // not. Par is beaten by equalling it, as 18 against 18 shows. A previous best of 0 means no
  // earlier win and leaves the par out, even when one is passed in.
  const Case cases[] = {
      {17, 18, 20, "New Best Score: 17  Par Score: 18  Par Beaten!", 0},
      {18, 18, 20, "New Best Score: 18  Par Score: 18  Par Beaten!", 0},
      {19, 18, 20, "New Best Score: 19  Par Score: 18", 0},
      {20, 18, 20, "Score: 20  Previous Best: 20  Par Score: 18", 0},
      {25, 18, 20, "Score: 25  Previous Best: 20  Par Score: 18", 0},
      // A first win, or any win before the par is revealed: the score without the par.
      {12, 0, 0, "Well Done!  Level Completed!  Score: 12", 0},
      {30, 18, 0, "Well Done!  Level Completed!  Score: 30", 0},
  };
  for (const Case& c : cases) {
    char text[128];
    EXPECT_EQ(FormatScoreText(text, sizeof text, c.score, c.par, c.previousBest), c.drop);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(InLevelMenuTest, ResultScreenKeysUndoRestartOrNavigate) {
  struct Case {
    bool won;
    int key, modifiers;
    std::vector<std::pair<int, int>> keys;  // injected into the game
    bool closed;
    bool handled = true;
  };
  // Both control bits of SDL, 0x40 | 0x80. Menus inject this pair themselves, while a restart
  // typed by the player passes on the modifier that was really held.
  const int ctrl = 0xC0;
  const Case cases[] = {
      {false, 'z', 0, {{'z', 0}}, true},
      {false, 'u', 0, {{'z', 0}}, true},
      {false, SDLK_DELETE, 0, {{'z', 0}}, true},
      {false, SDLK_BACKSPACE, 0, {{'z', 0}}, true},
      {true, 'z', 0, {{'z', 0}}, true},
      {false, 'r', KMOD_LCTRL, {{'r', KMOD_LCTRL}}, true},
      {true, 'r', KMOD_RCTRL, {{'r', KMOD_RCTRL}}, true},
      {false, 'r', 0, {}, false, false},
      {false, SDLK_ESCAPE, 0, {{'z', 0}}, true},            // cancel on the failed screen undoes
      {true, SDLK_ESCAPE, 0, {{SDLK_ESCAPE, ctrl}}, true},  // and continues on the won one
      {false, SDLK_DOWN, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.won ? "won " : "lost ") << c.key);
    // The fake game lives for the whole test, so keys from the previous case must go before the
    // next comparison.
    game.keys.clear();
    new WinLoseScreen(c.won, 5, 0, 0);
    EXPECT_EQ(topMenu->KeyPressed(c.key, c.modifiers), c.handled);
    EXPECT_EQ(SeenKeys(), c.keys);
    EXPECT_EQ(topMenu == nullptr, c.closed);
    for (const SeenKey& k : game.keys) EXPECT_FALSE(k.menuOpen);  // the screen closed before the game saw the key
    ClearMenus();
  }
}

TEST_F(InLevelMenuTest, ResultScreenPointer) {
  struct Case {
    bool won;
    int pressed;
    std::vector<std::pair<int, int>> keys;
  };
  // Button bit 4 undoes on either screen. Bit 2 acts as cancel, so it undoes after a loss and
  // continues after a win.
  const Case cases[] = {
      {false, 4, {{'z', 0}}},
      {true, 4, {{'z', 0}}},
      {false, 2, {{'z', 0}}},
      {true, 2, {{SDLK_ESCAPE, 0xC0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.won << " " << c.pressed);
    game.keys.clear();
    new WinLoseScreen(c.won, 5, 0, 0);
    topMenu->Mouse(10, 10, 0, 0, c.pressed, 0, 0);
    EXPECT_EQ(SeenKeys(), c.keys);
    EXPECT_EQ(topMenu, nullptr);
    ClearMenus();
  }
}

TEST_F(InLevelMenuTest, RestartOnTheFailedScreenUndoesFirst) {
  WinLoseScreen* screen = new WinLoseScreen(false, 0, 0, 0);
  screen->cursor = 1;
  ASSERT_EQ(screen->entries[1], ItemRestartLevel);
  screen->KeyPressed(SDLK_RETURN, 0);
  // Order matters here: the undo must reach the game before the restart, and one key press on the
  // screen produces both.
  EXPECT_EQ(SeenKeys(), (std::vector<std::pair<int, int>>{{'z', 0}, {'r', 0xC0}}));
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_EQ(closedMenus, screen);
  EXPECT_EQ(screen->next, nullptr);  // closed once only
}

TEST_F(InLevelMenuTest, HelpFromThePauseMenuOpensTheViewerAbove) {
  PauseMenu* menu = new PauseMenu(false, true, false, false);
  // Help is index 3 in a level: resume, restart, options, help. An entry added before it shifts
  // this number.
  menu->cursor = 3;
  menu->KeyPressed(' ', 0);
  EXPECT_EQ(typeid(*topMenu), typeid(HintReview));
  // Escape goes to the viewer because it is on top. It closes only that one, and the pause menu
  // below is open again.
  topMenu->KeyPressed(SDLK_ESCAPE, 0);
  EXPECT_EQ(topMenu, menu);
}

TEST_F(InLevelMenuTest, FailedScreenOpensOverThePlayField) {
  OpenLevelFailedScreen();
  WinLoseScreen* screen = dynamic_cast<WinLoseScreen*>(topMenu);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->won);
  EXPECT_TRUE(screen->showsPlayfield);
  EXPECT_EQ(screen->cursor, 0);  // on "Undo Last Move"
}

}  // namespace
