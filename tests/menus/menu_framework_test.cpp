// The menu stack, the key map, the option list's pointer rules, layout and item actions.
#include <typeinfo>

#include "menu_fixture.h"
#include "menus/fader.h"
#include "menus/hint_review.h"
#include "menus/menu_items.h"
#include "menus/opt_menu.h"
#include "menus/quit_confirm_menu.h"
#include "support/recording_sound_player.h"

namespace {

// An option menu listing the given codes in the standard box.
class ListMenu : public OptMenu {
 public:
  // The entries must be appended before PlaceBox, which derives the box height from their count.
  explicit ListMenu(std::vector<int> codes) : OptMenu("List") {
    for (int code : codes) Append(code);
    PlaceBox();
  }
};

// Counts the calls the key map makes.
class CountingMenu : public Menu {
 public:
  // Overrides only the three actions and leaves KeyPressed as inherited, so the tests exercise the
  // key map of Menu itself. Deltas are kept in a list rather than summed, so two calls that cancel
  // out would still show.
  void MoveCursor(int delta) override { moves.push_back(delta); }
  void Select() override { selects++; }
  void Cancel() override { cancels++; }
  void Render() override {}
  std::vector<int> moves;
  int selects = 0;
  int cancels = 0;
};

// Adds nothing to the shared fixture. Its tests mostly use ListMenu with chosen item codes, so
// stack, layout and actions can be checked without a particular game menu.
class MenuFrameworkTest : public MenuTest {};

TEST_F(MenuFrameworkTest, KeyMapMovesSelectsAndCancels) {
  struct Case {
    int key;
    int move;  // expected MoveCursor delta, 0 for none
    int selects;
    int cancels;
    bool handled;
    bool hidesPointer;  // sets mouseOutside
  };
  // The upper row q w e and keypad 7 8 9 move up, the lower row a s d and keypad 1 2 3 move down.
  // Moving and selecting hide the pointer, cancelling does not. The left arrow is unhandled.
  const Case cases[] = {
      {'w', -1, 0, 0, true, true},
      {SDLK_UP, -1, 0, 0, true, true},
      {SDLK_KP8, -1, 0, 0, true, true},
      {'q', -1, 0, 0, true, true},
      {'e', -1, 0, 0, true, true},
      {SDLK_KP7, -1, 0, 0, true, true},
      {SDLK_KP9, -1, 0, 0, true, true},
      {'s', 1, 0, 0, true, true},
      {SDLK_DOWN, 1, 0, 0, true, true},
      {SDLK_KP2, 1, 0, 0, true, true},
      {'a', 1, 0, 0, true, true},
      {'d', 1, 0, 0, true, true},
      {SDLK_KP1, 1, 0, 0, true, true},
      {SDLK_KP3, 1, 0, 0, true, true},
      {' ', 0, 1, 0, true, true},
      {SDLK_RETURN, 0, 1, 0, true, true},
      {SDLK_KP_ENTER, 0, 1, 0, true, true},
      {SDLK_ESCAPE, 0, 0, 1, true, false},
      {SDLK_BACKSPACE, 0, 0, 1, true, false},
      {SDLK_KP_PERIOD, 0, 0, 1, true, false},
      {SDLK_DELETE, 0, 0, 1, true, false},
      {'x', 0, 0, 0, false, false},
      {SDLK_LEFT, 0, 0, 0, false, false},
      {SDLK_F2, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CountingMenu* menu = new CountingMenu();
    // mouseOutside is a global that a handled key may set, so it is cleared for each case.
    // Otherwise an earlier key would make a cancel key seem to hide the pointer.
    mouseOutside = false;
    // Control is held in every case, which shows that the map looks at the key alone and ignores
    // modifiers.
    EXPECT_EQ(menu->KeyPressed(c.key, KMOD_LCTRL), c.handled);
    if (c.move)
      EXPECT_EQ(menu->moves, std::vector<int>{c.move});
    else
      EXPECT_TRUE(menu->moves.empty());
    EXPECT_EQ(menu->selects, c.selects);
    EXPECT_EQ(menu->cancels, c.cancels);
    EXPECT_EQ(mouseOutside, c.hidesPointer);
    ClearMenus();
  }
}

TEST_F(MenuFrameworkTest, UnknownKeyLeavesOptionMenuUnchanged) {
  ListMenu* menu = new ListMenu({ItemResume, ItemOptions, ItemHelp});
  menu->cursor = 1;
  EXPECT_FALSE(menu->KeyPressed('x', 0));
  EXPECT_EQ(menu->cursor, 1);
  EXPECT_EQ(topMenu, menu);
  EXPECT_TRUE(game.keys.empty());
}

TEST_F(MenuFrameworkTest, CursorWrapsAtBothEnds) {
  ListMenu* menu = new ListMenu({ItemResume, ItemOptions, ItemHelp});
  // The cursor starts at 0, so one step back lands on 2, the last of three entries, and the next
  // step forward returns to 0.
  menu->MoveCursor(-1);
  EXPECT_EQ(menu->cursor, 2);
  menu->MoveCursor(1);
  EXPECT_EQ(menu->cursor, 0);
  menu->MoveCursor(1);
  EXPECT_EQ(menu->cursor, 1);
}

// The cursor ticks when it moves, by key or pointer, and an entry chosen has its own sound.
TEST_F(MenuFrameworkTest, CursorMovesAndChoicesAreHeard) {
  RecordingSoundPlayer sounds;
  ListMenu* menu = new ListMenu({ItemOptions, ItemHelp, ItemOptions});
  struct Step {
    const char* what;
    void (*act)(ListMenu* menu);
    std::vector<SoundId> heard;
  };
  // The steps share one menu and build on each other. The key moves the cursor from 0 to 1, y =
  // 205 is entry 1 again and stays silent, and y = 242 is entry 2 and ticks.
  const Step steps[] = {
      {"a key moves the cursor", [](ListMenu* m) { m->MoveCursor(1); }, {SoundId::MenuMove}},
      {"the pointer over the same entry", [](ListMenu* m) { m->Mouse(300, 160 + 8 + 37, 0, 1, 0, 0, 0); }, {}},
      {"the pointer onto another entry",
       [](ListMenu* m) { m->Mouse(300, 160 + 8 + 74, 0, 1, 0, 0, 0); },
       {SoundId::MenuMove}},
      {"outside the panel", [](ListMenu* m) { m->Mouse(10, 10, 0, 1, 0, 0, 0); }, {}},
      {"select",
       [](ListMenu* m) {
         // Writing the field directly bypasses MoveCursor and its tick, so the sound of the choice
         // is the only one expected.
         m->cursor = 1;
         m->Select();
       },
       {SoundId::MenuSelect}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    sounds.played.clear();
    s.act(menu);
    EXPECT_EQ(sounds.played, s.heard);
  }
}

TEST_F(MenuFrameworkTest, PlaceBoxCentresTheStandardBox) {
  // With three entries the panel is 123 high and ends at y = 283, and the frame is 152 high and
  // ends at 285. The frame thus shows 2 pixels at the sides and bottom and 27 at the top for the
  // title bar.
  for (int n = 1; n <= 6; n++) {
    std::vector<int> codes(n, ItemOptions);
    ListMenu* menu = new ListMenu(codes);
    EXPECT_EQ(menu->panel.x, 160);
    EXPECT_EQ(menu->panel.y, 160);
    EXPECT_EQ(menu->panel.w, 320);
    EXPECT_EQ(menu->panel.h, 37 * n + 12);
    EXPECT_EQ(menu->frame.x, 158);
    EXPECT_EQ(menu->frame.y, 133);
    EXPECT_EQ(menu->frame.w, 324);
    EXPECT_EQ(menu->frame.h, 37 * n + 41);
    ClearMenus();
  }
}

// Rows are 37 pixels high and start 8 below the panel's top. So y = 204 is still entry 0 and y =
// 205 is entry 1. Inside the panel, a position above the first row or below the last is clamped: y
// = 160 gives 0 and y = 283 gives 2. Outside the panel the cursor stays where it was.
TEST_F(MenuFrameworkTest, PointerPicksTheEntryUnderIt) {
  struct Case {
    int x, y;
    int cursor;  // expected cursor (the menu starts at 1)
  };
  // Panel of three entries: (160, 160, 320, 123); both edges belong to it.
  const Case cases[] = {
      {300, 160 + 8 + 37 * 0, 0},
      {300, 160 + 8 + 37 * 1, 1},
      {300, 160 + 8 + 37 * 2, 2},
      {300, 160 + 8 + 37 - 1, 0},
      {300, 160, 0},
      {300, 160 + 123, 2},
      {160, 210, 1},
      {480, 250, 2},
      {159, 250, 1},
      {481, 250, 1},
      {300, 159, 1},
      {300, 160 + 124, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ListMenu* menu = new ListMenu({ItemOptions, ItemOptions, ItemOptions});
    menu->cursor = 1;
    // A pointer resting there (the frame's report) leaves the cursor alone; moving there takes it.
    menu->Mouse(c.x, c.y, 0, 0, 0, 0, 0);
    EXPECT_EQ(menu->cursor, 1);
    // The third argument is motion since the last report. Any nonzero motion lets the pointer take
    // the cursor, which keeps a resting mouse from overriding the keyboard.
    menu->Mouse(c.x, c.y, 1, 0, 0, 0, 0);
    EXPECT_EQ(menu->cursor, c.cursor);
    EXPECT_EQ(topMenu, menu);
    ClearMenus();
  }
}

TEST_F(MenuFrameworkTest, ButtonsSelectOrCancel) {
  struct Case {
    // pressed is a bit mask: 1 is the left button, 2 the middle and 4 the right.
    int x, y, pressed;
    bool selected;
    bool closed;
  };
  const Case cases[] = {
      {300, 170, 1, true, false},                               // left click on the entry selects it
      {10, 10, 1, false, false},                                // left click outside does nothing
      {300, 170, 2, false, true},                               // middle click cancels, inside
      {10, 10, 2, false, true},                                 // and outside
      {300, 170, 4, false, true},                               // right click cancels
      {10, 10, 4, false, true},   {300, 170, 0, false, false},  // a bare report only moves the cursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " pressed " << c.pressed);
    // "Options" under the pointer would stay open when selected; use a counting probe.
    struct Probe : ListMenu {
      Probe() : ListMenu({ItemOptions, ItemOptions}) {}
      // Only records the call, so no item action can open or close a menu and blur the result.
      void Select() override { selected = true; }
      // Closes the probe, which is alone on the stack, so a cancel shows up as a null topMenu.
      void Cancel() override { CloseTopMenu(); }
      bool selected = false;
    };
    Probe* menu = new Probe();
    menu->Mouse(c.x, c.y, 0, 0, c.pressed, 0, 0);
    // Reading the probe after a cancel is valid, because a closed menu is not destroyed until the
    // closed list is emptied.
    EXPECT_EQ(menu->selected, c.selected);
    EXPECT_EQ(topMenu == nullptr, c.closed);
    ClearMenus();
  }
}

TEST_F(MenuFrameworkTest, ClosedMenuStaysValidUntilTheHostUpdates) {
  ListMenu* below = new ListMenu({ItemResume});
  ListMenu* above = new ListMenu({ItemResume, ItemNo});
  EXPECT_EQ(above->next, below);
  CloseTopMenu();
  EXPECT_EQ(topMenu, below);
  EXPECT_EQ(closedMenus, above);
  EXPECT_EQ(above->count, 2);  // still readable
  CloseTopMenu();              // a second close takes the menu below too
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_EQ(closedMenus, below);
  // next serves both lists. While open it points to the menu below, and once closed it points to
  // the menu closed before. The closed list therefore runs from the latest closed to the earliest.
  EXPECT_EQ(below->next, above);
  CloseTopMenu();  // empty stack: nothing
  EXPECT_EQ(closedMenus, below);
  // The host empties the closed list before it updates the top menu. Neither pointer may be used
  // after this.
  HostUpdate(0.1);
  EXPECT_EQ(closedMenus, nullptr);
}

TEST_F(MenuFrameworkTest, DestroyingAMenuOutOfOrderIsFatal) {
  // gtest runs the statement in a child process, so the exit and the half-destroyed stack do not
  // touch this one. The text is matched against the child's error output.
  EXPECT_EXIT(
      {
        Menu* open = new ListMenu({ItemResume});
        delete open;  // still on the open stack, not the head of the closed list
      },
      ::testing::ExitedWithCode(1), "Fatal error");
}

TEST_F(MenuFrameworkTest, MenuOpenedInAHandlerReceivesTheNextEvent) {
  ListMenu* title = new ListMenu({ItemQuit});
  // The handler of the title list opens the new menu while it is still running. The list stays on
  // the stack beneath it, so callers must read topMenu again for each event instead of keeping a
  // pointer.
  EXPECT_TRUE(title->KeyPressed(SDLK_RETURN, 0));
  ASSERT_NE(topMenu, title);
  EXPECT_EQ(typeid(*topMenu), typeid(QuitConfirmMenu));
  EXPECT_EQ(topMenu->next, title);
  topMenu->KeyPressed(SDLK_ESCAPE, 0);
  EXPECT_EQ(topMenu, title);
}

TEST_F(MenuFrameworkTest, InjectedKeyNeverCountsAsHeld) {
  for (int before : {0, 1, 2}) {
    // Whatever value the entry had, up or down, must be back in place once the injected key has
    // been handled.
    keyState['z'] = before;
    InjectKey('z', 0);
    ASSERT_FALSE(game.keys.empty());
    EXPECT_EQ(keyState['z'], before);
  }
  InjectKey(400, 0);  // beyond the key table: delivered, nothing restored out of bounds
  EXPECT_EQ(game.keys.back().key, 400);
}

// What selecting an entry does: the keys the game sees, what is on top afterwards.
TEST_F(MenuFrameworkTest, EveryItemCodeHasItsAction) {
  struct Case {
    int code;
    std::vector<std::pair<int, int>> keys;  // injected (key, modifiers)
    int depthAfter;                         // open menus afterwards (probe menu included)
    // The value 1 marks cases without a fader, so it works only as long as no action expected here
    // has that value.
    int faderAction;                        // action of the fader on top, 1 for none
    double faderSpeed;
    const char* saveFile;  // saveFileName afterwards
  };
  const int ctrl = 0xC0;
  // The depth tells what became of the probe menu. 0 means it closed, 2 means something opened
  // above it, and 1 is either a fader that replaced it or the probe left open on its own.
  const Case cases[] = {
      {ItemSlot1, {}, 2, Fader::StartGame, 1.0, "save1.dat"},
      {ItemSlot4, {}, 2, Fader::StartGame, 1.0, "save4.dat"},
      {ItemResume, {}, 0, 1, 0, ""},
      {ItemRestartLevel, {{'r', ctrl}}, 0, 1, 0, ""},
      {ItemReturnToMap, {{SDLK_ESCAPE, ctrl}}, 0, 1, 0, ""},
      {ItemContinue, {{SDLK_ESCAPE, ctrl}}, 0, 1, 0, ""},
      {ItemOptions, {}, 2, 1, 0, ""},  // the options menu opens on top
      {ItemYes, {}, 2, Fader::Quit, 1.0, ""},
      {ItemNo, {}, 0, 1, 0, ""},
      {ItemReturnToTitle, {}, 1, Fader::ReturnToTitle, 1.0, ""},
      {ItemStartNewGame, {}, 2, Fader::StartGame, 1.0, "save3.dat"},
      {ItemReallyDelete, {}, 1, 1, 0, ""},
      {ItemDontDelete, {}, 1, 1, 0, ""},
      {ItemUndoLastMove, {{'z', 0}}, 0, 1, 0, ""},
      {ItemOk, {}, 0, 1, 0, ""},
      {ItemViewCredits, {}, 2, Fader::ShowEnding, 0.3, ""},
      {ItemViewSecondCredits, {}, 2, Fader::ShowSecondEnding, 0.3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(itemText[c.code]);
    // The previous case may have left its list, a fader or the options menu open, which would
    // spoil the depth count.
    ClearMenus();
    game.keys.clear();
    saveFileName[0] = '\0';
    // Slots count from 0 and file names from 1, so free slot 2 must lead to save3.dat.
    freeSaveSlot = 2;
    ListMenu* menu = new ListMenu({c.code});
    menu->Select();
    std::vector<std::pair<int, int>> seen;
    for (const SeenKey& k : game.keys) seen.push_back({k.key, k.modifiers});
    EXPECT_EQ(seen, c.keys);
    EXPECT_EQ(StackDepth(), c.depthAfter);
    // For an empty stack the cast of a null pointer gives null, so cases that close everything
    // pass through the same check.
    Fader* fader = dynamic_cast<Fader*>(topMenu);
    if (c.faderAction == 1) {
      EXPECT_EQ(fader, nullptr);
    } else {
      // Stops the test on null, since the next lines read through the pointer.
      ASSERT_NE(fader, nullptr);
      EXPECT_EQ(fader->action, c.faderAction);
      EXPECT_EQ(fader->direction, -1);
      EXPECT_DOUBLE_EQ(fader->speed, c.faderSpeed);
    }
    EXPECT_STREQ(saveFileName, c.saveFile);
  }
}

TEST_F(MenuFrameworkTest, QuitAndHelpOpenTheirMenusOnTop) {
  ListMenu* menu = new ListMenu({ItemQuit, ItemHelp});
  menu->Select();
  EXPECT_EQ(typeid(*topMenu), typeid(QuitConfirmMenu));
  EXPECT_EQ(topMenu->next, menu);
  ClearMenus();
  // ClearMenus destroyed the first list, so the second choice needs a new one.
  menu = new ListMenu({ItemQuit, ItemHelp});
  menu->cursor = 1;
  menu->Select();
  EXPECT_EQ(typeid(*topMenu), typeid(HintReview));
  EXPECT_EQ(topMenu->next, menu);
}

TEST_F(MenuFrameworkTest, StartNewGameWithoutAFreeSlotDoesNothing) {
  // -1 stands for no free slot. The entry must then neither open a fader nor write a file name.
  freeSaveSlot = -1;
  ListMenu* menu = new ListMenu({ItemStartNewGame});
  menu->Select();
  EXPECT_EQ(topMenu, menu);
  EXPECT_STREQ(saveFileName, "");
}

TEST_F(MenuFrameworkTest, SelectWithTheCursorOutsideTheEntriesDoesNothing) {
  // With one entry only index 0 is valid: the values try below the range, just past its end and
  // far beyond it.
  for (int cursor : {-1, 1, 9}) {
    ListMenu* menu = new ListMenu({ItemResume});
    menu->cursor = cursor;
    menu->Select();
    EXPECT_EQ(topMenu, menu);
    ClearMenus();
  }
}

TEST_F(MenuFrameworkTest, ItemTextsOfTheTable) {
  EXPECT_STREQ(itemText[ItemResume], "Resume");
  EXPECT_STREQ(itemText[ItemReallyDelete], "Yes, really delete it!");
  EXPECT_STREQ(itemText[ItemDontDelete], "Don't do it!");
  EXPECT_STREQ(itemText[ItemViewCredits], itemText[ItemViewSecondCredits]);
  // This compares addresses, not text. The first four table entries must point at the slot texts
  // themselves, so that a change to a slot's text shows in the menu without touching the table.
  for (int slot = 0; slot < 4; slot++) EXPECT_EQ(itemText[slot], slotItemText[slot]);
}

}  // namespace
