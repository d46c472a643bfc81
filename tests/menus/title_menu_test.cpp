// The title menu's slot scan and labels, its delete request, and the two confirmations.
#include <typeinfo>

#include "menu_fixture.h"
#include "menus/delete_confirm_menu.h"
#include "menus/fader.h"
#include "menus/menu_items.h"
#include "menus/quit_confirm_menu.h"
#include "menus/title_menu.h"

namespace {

class TitleMenuTest : public SaveFilesMenuTest {
 protected:
  static std::vector<std::string> EntryTexts(const OptMenu* menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu->count; i++) texts.push_back(itemText[menu->entries[i]]);
    return texts;
  }
  static std::vector<int> Codes(const OptMenu* menu) {
    return std::vector<int>(menu->entries, menu->entries + menu->count);
  }
};

TEST_F(TitleMenuTest, ScanListsExistingSlotsAndFindsTheFreeOne) {
  struct Case {
    std::vector<int> slots;  // slot indexes with a file
    std::vector<int> codes;
    int freeSlot;
    int panelY;
  };
  const Case cases[] = {
      {{}, {ItemStartNewGame, ItemLevelEditor, ItemOptions, ItemQuit}, 0, 240 + 37},
      {{1, 3}, {1, 3, ItemStartNewGame, ItemLevelEditor, ItemOptions, ItemQuit}, 0, 240},
      {{0}, {0, ItemStartNewGame, ItemLevelEditor, ItemOptions, ItemQuit}, 1, 240},
      {{0, 1, 2}, {0, 1, 2, ItemStartNewGame, ItemLevelEditor, ItemOptions, ItemQuit}, 3, 240},
      {{0, 1, 2, 3}, {0, 1, 2, 3, ItemLevelEditor, ItemOptions, ItemQuit}, -1, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots.size());
    files.files.clear();
    for (int slot : c.slots) files.PutSlot(slot, 10 * slot, 0);
    freeSaveSlot = 7;
    TitleMenu* menu = new TitleMenu();
    EXPECT_EQ(Codes(menu), c.codes);
    EXPECT_EQ(freeSaveSlot, c.freeSlot);
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(menu->panel.y, c.panelY);
    EXPECT_EQ(menu->frame.y, c.panelY - 27);
    EXPECT_FALSE(menu->showsPlayfield);
    ClearMenus();
  }
}

TEST_F(TitleMenuTest, SlotEntriesShowTheSlotNumberAndProgress) {
  files.PutSlot(1, 40, 0);
  files.PutSlot(3, 100, 100);
  TitleMenu* menu = new TitleMenu();
  EXPECT_EQ(EntryTexts(menu),
            (std::vector<std::string>{"Continue game 2 (40% complete)", "Continue game 4 (All Clear!)",
                                      "Start New Game", "Level Editor", "Options", "Quit"}));
}

TEST_F(TitleMenuTest, LabelsFollowThePercentagesAndClampHandMadeValues) {
  struct Case {
    int complete, mastered;
    const char* label;
  };
  const Case cases[] = {
      {100, 40, "Continue game 1 (all won, 40% mastered)"},  {100, 100, "Continue game 1 (All Clear!)"},
      {99, 100, "Continue game 1 (99% complete)"},           {0, 0, "Continue game 1 (0% complete)"},
      {-2147483647 - 1, 5, "Continue game 1 (0% complete)"}, {2147483647, -7, "Continue game 1 (all won, 0% mastered)"},
      {100, 2147483647, "Continue game 1 (All Clear!)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    files.files.clear();
    files.PutSlot(0, c.complete, c.mastered);
    TitleMenu* menu = new TitleMenu();
    EXPECT_STREQ(itemText[menu->entries[0]], c.label);
    ClearMenus();
  }
  // The longest label fits its buffer with room to spare.
  char small[12];
  FormatSlotLabel(small, sizeof small, 3, 100, 40);
  EXPECT_STREQ(small, "Continue ga");
}

TEST_F(TitleMenuTest, TitleLayoutIsTheRightHandColumn) {
  files.PutSlot(0, 1, 0);
  TitleMenu* menu = new TitleMenu();
  EXPECT_EQ(menu->frame.x, 210);
  EXPECT_EQ(menu->frame.y, 213);
  EXPECT_EQ(menu->frame.w, 450);
  EXPECT_EQ(menu->frame.h, 480);
  EXPECT_EQ(menu->panel.x, 212);
  EXPECT_EQ(menu->panel.y, 240);
  EXPECT_EQ(menu->panel.w, 446);
  EXPECT_EQ(menu->panel.h, 480);
  // Far below the last entry but inside the panel: the lowest entry.
  menu->Mouse(400, 470, 0, 2, 0, 0, 0);
  EXPECT_EQ(menu->cursor, menu->count - 1);
}

TEST_F(TitleMenuTest, DeleteKeysAskOnlyOnSlotEntries) {
  files.PutSlot(2, 50, 0);
  for (int key : {int(SDLK_BACKSPACE), int(SDLK_DELETE), int(SDLK_F2)}) {
    for (int cursor = 0; cursor < 4; cursor++) {
      SCOPED_TRACE(testing::Message() << "key " << key << " cursor " << cursor);
      TitleMenu* menu = new TitleMenu();  // save3, Start New Game, Options, Quit
      menu->cursor = cursor;
      EXPECT_TRUE(menu->KeyPressed(key, 0));
      if (cursor == 0) {
        DeleteConfirmMenu* ask = dynamic_cast<DeleteConfirmMenu*>(topMenu);
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->slot, 2);
        EXPECT_STREQ(ask->title, "Really delete game 3?");
        EXPECT_EQ(ask->cursor, 1);
        EXPECT_EQ(EntryTexts(ask), (std::vector<std::string>{"Yes, really delete it!", "Don't do it!"}));
        EXPECT_EQ(ask->frame.y, 238);
        EXPECT_EQ(ask->panel.y, 290);
      } else {
        EXPECT_EQ(topMenu, menu);
      }
      ClearMenus();
    }
  }
}

TEST_F(TitleMenuTest, DeletingTheOnlySlotRescansTheTitle) {
  files.PutSlot(0, 30, 0);
  new TitleMenu();
  topMenu->KeyPressed(SDLK_DELETE, 0);
  topMenu->KeyPressed(SDLK_UP, 0);  // onto "Yes, really delete it!"
  topMenu->KeyPressed(SDLK_RETURN, 0);
  EXPECT_TRUE(files.files.empty());
  EXPECT_EQ(StackDepth(), 1);
  TitleMenu* fresh = dynamic_cast<TitleMenu*>(topMenu);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(EntryTexts(fresh), (std::vector<std::string>{"Start New Game", "Level Editor", "Options", "Quit"}));
  EXPECT_EQ(freeSaveSlot, 0);
  HostUpdate(0.01);  // both old menus are destroyed in order
  EXPECT_EQ(closedMenus, nullptr);
}

TEST_F(TitleMenuTest, DeleteAnswersAndCancel) {
  struct Case {
    int key;
    bool removed;
    bool rescanned;  // a fresh title menu replaced the old one
  };
  const Case cases[] = {
      {SDLK_RETURN, false, true},   // cursor starts on "Don't do it!"
      {SDLK_ESCAPE, false, false},  // cancel only closes the question
      {SDLK_BACKSPACE, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    files.files.clear();
    files.PutSlot(1, 30, 0);
    files.PutSlot(3, 60, 0);
    TitleMenu* title = new TitleMenu();
    title->cursor = 1;  // slot 4
    title->KeyPressed(SDLK_F2, 0);
    topMenu->KeyPressed(c.key, 0);
    EXPECT_EQ(files.files.count("save4.dat"), c.removed ? 0u : 1u);
    EXPECT_EQ(files.files.count("save2.dat"), 1u);
    EXPECT_EQ(StackDepth(), 1);
    EXPECT_EQ(topMenu != title, c.rescanned);
    ClearMenus();
  }
}

TEST_F(TitleMenuTest, QuitAsksWithTheCursorOnNo) {
  TitleMenu* title = new TitleMenu();
  title->cursor = title->count - 1;
  ASSERT_EQ(title->entries[title->cursor], ItemQuit);
  title->KeyPressed(SDLK_RETURN, 0);
  QuitConfirmMenu* ask = dynamic_cast<QuitConfirmMenu*>(topMenu);
  ASSERT_NE(ask, nullptr);
  EXPECT_STREQ(ask->title, "Quit: Are you sure?");
  EXPECT_EQ(EntryTexts(ask), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(ask->cursor, 1);
  EXPECT_EQ(ask->frame.y, 238);
  EXPECT_EQ(ask->panel.y, 290);
  ask->KeyPressed(SDLK_RETURN, 0);  // "No"
  EXPECT_EQ(topMenu, title);
  title->KeyPressed(SDLK_RETURN, 0);
  topMenu->KeyPressed(SDLK_UP, 0);
  topMenu->KeyPressed(SDLK_RETURN, 0);  // "Yes"
  Fader* fader = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->action, Fader::Quit);
  EXPECT_FALSE(fader->showsPlayfield);  // the question below hides the play field
}

// Escape, a right click or a middle click on the title asks to quit instead of closing the title
// into a game without a slot: No returns to the same title, Yes quits.
TEST_F(TitleMenuTest, CancellingTheTitleAsksToQuitAndNeverLeavesIt) {
  files.PutSlot(0, 40, 0);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    TitleMenu* title = new TitleMenu();
    if (way == 0) title->KeyPressed(SDLK_ESCAPE, 0);
    if (way == 1) title->Mouse(10, 10, 0, 0, 4, 0, 4);
    if (way == 2) title->Mouse(10, 10, 0, 0, 2, 0, 2);
    QuitConfirmMenu* ask = dynamic_cast<QuitConfirmMenu*>(topMenu);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->next, title);  // the title stays open below the question
    ask->KeyPressed(SDLK_ESCAPE, 0);
    EXPECT_EQ(topMenu, title);
    title->KeyPressed(SDLK_ESCAPE, 0);
    topMenu->KeyPressed(SDLK_UP, 0);
    topMenu->KeyPressed(SDLK_RETURN, 0);  // "Yes"
    Fader* fader = dynamic_cast<Fader*>(topMenu);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->action, Fader::Quit);
    ClearMenus();
  }
}

// Only a missing file frees a slot. A file that is there but cannot be read (whatever the
// reason) is listed as such, is not the free slot, and neither Return, a click nor a delete
// key acts on it.
TEST_F(TitleMenuTest, ASlotThatCannotBeReadIsListedAndCannotBeStartedOrDeleted) {
  const FileStatus faults[] = {FileStatus::kDenied, FileStatus::kIoError, FileStatus::kNotAFile};
  for (FileStatus fault : faults) {
    SCOPED_TRACE(FileStatusText(fault));
    files.files.clear();
    files.readFaults.clear();
    files.PutSlot(0, 40, 0);  // its bytes are there, but reading them fails
    files.readFaults["save1.dat"] = fault;
    files.readFaults["save3.dat"] = fault;  // no bytes at all: still not free
    files.PutSlot(1, 20, 0);
    TitleMenu* menu = new TitleMenu();
    EXPECT_EQ(EntryTexts(menu), (std::vector<std::string>{"Game 1 (cannot be read)", "Continue game 2 (20% complete)",
                                                          "Game 3 (cannot be read)", "Start New Game", "Level Editor",
                                                          "Options", "Quit"}));
    EXPECT_EQ(Codes(menu), (std::vector<int>{0, 1, 2, ItemStartNewGame, ItemLevelEditor, ItemOptions, ItemQuit}));
    EXPECT_EQ(freeSaveSlot, 3);

    for (int cursor : {0, 2}) {
      menu->cursor = cursor;
      for (int key : {int(SDLK_BACKSPACE), int(SDLK_DELETE), int(SDLK_F2), int(SDLK_RETURN)}) {
        EXPECT_TRUE(menu->KeyPressed(key, 0));
        EXPECT_EQ(topMenu, menu) << "key " << key << " cursor " << cursor;
      }
      menu->Mouse(menu->panel.x + 10, menu->panel.y + 8 + OptMenu::kEntryHeight * cursor, 0, 0, 1, 0, 1);
      EXPECT_EQ(menu->cursor, cursor);
      EXPECT_EQ(topMenu, menu) << "click on cursor " << cursor;
    }
    EXPECT_STREQ(saveFileName, "");
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(files.files.count("save1.dat"), 1u);

    // The readable slot beside them still starts.
    menu->cursor = 1;
    menu->KeyPressed(SDLK_RETURN, 0);
    EXPECT_NE(dynamic_cast<Fader*>(topMenu), nullptr);
    EXPECT_STREQ(saveFileName, "save2.dat");
    saveFileName[0] = '\0';
    ClearMenus();
  }
  char small[12];
  FormatUnreadableSlotLabel(small, sizeof small, 3);
  EXPECT_STREQ(small, "Game 4 (can");
}

TEST_F(TitleMenuTest, ScanningSetsTheLiveHintMaskFromTheLastFileRead) {
  files.PutSlot(0, 10, 0, 0xC0000005u);
  files.PutSlot(2, 10, 0, 0xC0000001u);
  seenHints = 0;
  new TitleMenu();
  EXPECT_EQ(seenHints, 0xC0000001u);
}

}  // namespace
