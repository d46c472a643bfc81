// The screen fader: timing, the play field below it, swallowed input and every follow-up.
#include <typeinfo>

#include "menu_fixture.h"
#include "menus/ending.h"
#include "menus/fader.h"
#include "menus/menu_items.h"
#include "menus/pause_menu.h"
#include "menus/title_menu.h"

namespace {

// Runs fades frame by frame and checks how long they last, what they let through and what follows
// them. A Fader goes on top of the menu already there and holds it in next; HostUpdate moves its
// time until it closes and its action takes effect, except for Quit, which stays. The menu below
// therefore has to be made first. After each close the tests read topMenu afresh, because the
// follow-up may have put a new fader there.
class FaderTest : public SaveFilesMenuTest {
 protected:
  // Frames of `seconds` until the fader on top is gone (or the limit is reached).
  int FramesUntilClosed(Fader* fader, double seconds, int limit = 1000) {
    int frames = 0;
    // Only the pointer is compared, so the loop also ends when the follow-up has put another menu
    // on top. The limit stops a fader that never closes.
    while (topMenu == fader && frames < limit) {
      HostUpdate(seconds);
      frames++;
    }
    return frames;
  }
};

TEST_F(FaderTest, FadeLastsHalfASecondOverTheSpeed) {
  struct Case {
    double speed;
    // The count is 0.5 / speed / 0.01: at speed 0.3 the fade takes 1.667 s, or 167 frames.
    int frames;  // frames of 0.01 s until done
  };
  // Done at the first frame whose scaled time reaches 0.5 (a small margin for rounding).
  const Case cases[] = {{1.0, 50}, {0.3, 167}, {2.0, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Fader* fader = new Fader(1, Fader::NoAction, c.speed);
    const int frames = FramesUntilClosed(fader, 0.01);
    EXPECT_GE(frames, c.frames - 1);
    EXPECT_LE(frames, c.frames + 1);
    EXPECT_EQ(topMenu, nullptr);
    ClearMenus();
  }
}

TEST_F(FaderTest, PlayFieldShowsExactlyWhenTheMenuBelowShowsIt) {
  Fader* alone = new Fader(-1, Fader::NoAction, 1.0);
  // With no menu below, the play field shows.
  EXPECT_TRUE(alone->showsPlayfield);
  ClearMenus();
  new PauseMenu(true, true, false, false);
  EXPECT_TRUE((new Fader(-1, Fader::NoAction, 1.0))->showsPlayfield);
  ClearMenus();
  new TitleMenu();
  EXPECT_FALSE((new Fader(1, Fader::NoAction, 1.0))->showsPlayfield);
}

TEST_F(FaderTest, InputDuringAFadeIsSwallowed) {
  PauseMenu* pause = new PauseMenu(false, true, false, false);
  Fader* fader = new Fader(-1, Fader::NoAction, 1.0);
  // Puts the fade at 0.2 s, so that the input below arrives in the middle of it.
  HostUpdate(0.2);
  EXPECT_TRUE(fader->KeyPressed(SDLK_ESCAPE, 0));
  EXPECT_TRUE(fader->KeyPressed(SDLK_RETURN, 0));
  // An ordinary key is reported as not taken, yet it does not disturb the fade either.
  EXPECT_FALSE(fader->KeyPressed('x', 0));
  fader->Mouse(300, 200, 0, 0, 4, 0, 0);
  fader->Mouse(300, 200, 0, 0, 1, 0, 0);
  EXPECT_EQ(topMenu, fader);
  EXPECT_DOUBLE_EQ(fader->time, 0.2);
  // From 0.2 s three frames of 0.1 s reach the 0.5 s end: the input neither shortened nor
  // restarted the fade.
  EXPECT_EQ(FramesUntilClosed(fader, 0.1), 3);
  EXPECT_EQ(topMenu, pause);
  EXPECT_TRUE(game.keys.empty());
}

TEST_F(FaderTest, StartGameClosesTheTitleAndStartsTheChosenSlot) {
  // Slots count from 0 and file names from 1, so slot 1 is save2.dat.
  files.PutSlot(1, 10, 0);
  TitleMenu* title = new TitleMenu();
  title->KeyPressed(SDLK_RETURN, 0);  // "Continue game 2"
  EXPECT_STREQ(saveFileName, "save2.dat");
  Fader* fader = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->action, Fader::StartGame);
  FramesUntilClosed(fader, 0.1);
  // Both the fader and the title are gone.
  EXPECT_EQ(topMenu, nullptr);
  ASSERT_EQ(game.keys.size(), 1u);
  EXPECT_EQ(game.keys[0].key, SDLK_ESCAPE);
  EXPECT_EQ(game.keys[0].modifiers, 0xC3);
  // The menus were closed before the key was sent, so it reached the game and not a menu.
  EXPECT_FALSE(game.keys[0].menuOpen);
}

TEST_F(FaderTest, StartNewGameUsesTheLowestFreeSlot) {
  files.PutSlot(0, 10, 0);
  // Slots 0 and 2 are taken, which leaves slot 1, save2.dat, as the lowest free one.
  files.PutSlot(2, 10, 0);
  TitleMenu* title = new TitleMenu();
  title->cursor = 2;
  // The rows depend on the saved slots, so the row is checked before it is selected.
  ASSERT_EQ(title->entries[2], ItemStartNewGame);
  title->Select();
  EXPECT_STREQ(saveFileName, "save2.dat");
}

TEST_F(FaderTest, ReturnToTitleOpensAFreshTitleThatFadesIn) {
  PauseMenu* pause = new PauseMenu(true, true, false, false);
  // Returning to the title is the last entry, whatever the flags above add.
  pause->cursor = pause->count - 1;
  pause->Select();
  Fader* out = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(out, nullptr);
  FramesUntilClosed(out, 0.1);
  // The first fader's action has already put up a second one, which uncovers the title.
  Fader* in = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->direction, 1);
  EXPECT_EQ(in->action, Fader::NoAction);
  EXPECT_DOUBLE_EQ(in->speed, 1.0);
  EXPECT_FALSE(in->showsPlayfield);
  ASSERT_NE(in->next, nullptr);
  EXPECT_EQ(typeid(*in->next), typeid(TitleMenu));
  // Nothing lies under the new title: the pause menu is gone.
  EXPECT_EQ(in->next->next, nullptr);
  FramesUntilClosed(in, 0.1);
  EXPECT_EQ(typeid(*topMenu), typeid(TitleMenu));
}

TEST_F(FaderTest, QuitWaitsFor0_7SecondsAndNeverCloses) {
  Fader* fader = new Fader(-1, Fader::Quit, 1.0);
  for (int frame = 0; frame < 7; frame++) {
    HostUpdate(0.1);
    EXPECT_EQ(topMenu, fader);
  }
  EXPECT_FALSE(quitRequested);  // 0.7 s is not past 0.7 s
  HostUpdate(0.05);
  EXPECT_TRUE(quitRequested);
  // It stays on top even after the request, so no menu below comes back.
  EXPECT_EQ(topMenu, fader);
}

TEST_F(FaderTest, CreditsFromThePauseMenuReturnToIt) {
  PauseMenu* pause = new PauseMenu(true, true, true, true);
  pause->cursor = 3;
  ASSERT_EQ(pause->entries[3], ItemViewSecondCredits);
  pause->Select();
  Fader* out = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->action, Fader::ShowSecondEnding);
  const int outFrames = FramesUntilClosed(out, 0.1);
  // At speed 0.3 the fade takes 1.667 s, 17 frames of 0.1 s; one fewer is allowed for rounding.
  EXPECT_GE(outFrames, 16);
  EXPECT_LE(outFrames, 17);
  Fader* in = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->direction, 1);
  EXPECT_EQ(in->action, Fader::NoFollowUp);
  EXPECT_DOUBLE_EQ(in->speed, 0.3);
  Ending* ending = dynamic_cast<Ending*>(in->next);
  ASSERT_NE(ending, nullptr);
  EXPECT_TRUE(ending->secondEnding);
  EXPECT_FALSE(in->showsPlayfield);
  // The pause menu is kept under the ending, which is how leaving finds its way back.
  EXPECT_EQ(ending->next, pause);
  FramesUntilClosed(in, 0.1);
  EXPECT_EQ(topMenu, ending);

  ending->KeyPressed(SDLK_ESCAPE, 0);  // leave
  Fader* leave = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(leave->action, Fader::LeaveEnding);
  EXPECT_DOUBLE_EQ(leave->speed, 0.3);
  FramesUntilClosed(leave, 0.1);
  Fader* back = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->next, pause);
  // The pause menu is below again, and it shows the play field.
  EXPECT_TRUE(back->showsPlayfield);
  FramesUntilClosed(back, 0.1);
  EXPECT_EQ(topMenu, pause);
  // One more update of no length gives the host a turn without moving any time.
  HostUpdate(0.0);
  EXPECT_EQ(currentEnding, nullptr);  // the destroyed ending is no longer the current one
}

TEST_F(FaderTest, FirstEndingFromItsAction) {
  Fader* out = new Fader(-1, Fader::ShowEnding, 0.3);
  FramesUntilClosed(out, 0.1);
  ASSERT_NE(topMenu, nullptr);
  // The top is the fader that uncovers the ending, so the ending is the menu below it.
  Ending* ending = dynamic_cast<Ending*>(topMenu->next);
  ASSERT_NE(ending, nullptr);
  EXPECT_FALSE(ending->secondEnding);
  EXPECT_EQ(currentEnding, ending);
}

TEST_F(FaderTest, RenderDrawsTheMenuBelowFirst) {
  ScratchScreen screen;
  // A bare menu that counts how often it is drawn.
  struct Probe : Menu {
    void Render() override { renders++; }
    int renders = 0;
  };
  Probe* below = new Probe();
  Fader* fader = new Fader(-1, Fader::NoAction, 1.0);
  fader->Render();
  // One Render of the fader draws the menu below exactly once.
  EXPECT_EQ(below->renders, 1);
}

}  // namespace
