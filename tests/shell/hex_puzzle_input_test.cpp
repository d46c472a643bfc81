// Keys, held keys, pointer clicks and the map cursor, through the real HexPuzzle.
#include "hex_puzzle_fixture.h"
#include "menus/assist_offer_menu.h"
#include "menus/menu_items.h"
#include "menus/pause_menu.h"
#include "render/render_stage.h"
#include "shell/gamepad.h"

namespace hex_puzzle_test {
namespace {

constexpr int kCtrl = 0x0040;       // left Ctrl
constexpr int kCtrlShift = 0x0041;  // left Ctrl and left Shift

class InputTest : public HexPuzzleFixture {
 protected:
  // The open-field first level, its fade-in over.
  void StartInLevel() {
    StartGame();
    FinishFade();
    ASSERT_FALSE(mapMode);
    start = game->playerPos;
  }
  // The world map of a slot whose first level is completed, its fade-in over.
  void StartOnMap() {
    WriteSlot("save1.dat", {kFirstLevel}, 3);
    StartGame();
    FinishFade();
    ASSERT_TRUE(mapMode);
  }
  // A fresh game in the first level, for each case of a table.
  void Restart() {
    delete game;
    game = nullptr;
    ResetProcessValues();
    StartInLevel();
  }
  HexPos start;
};

TEST_F(InputTest, AHeldKeyRepeatsOnlyOnceTheLastMoveHasPlayed) {
  StartInLevel();
  EXPECT_TRUE(game->KeyPressed('d', 0));
  ASSERT_EQ(game->score, 1);
  const double firstEnd = game->undoRecords[0].endTime;

  for (int i = 0; i < 200 && game->score < 2; ++i) {
    Frame(0.05);
    if (game->score < 2) {
      EXPECT_LT(game->timeNow - 0.05, firstEnd + 1e-9);
    }
  }
  ASSERT_EQ(game->score, 2);
  EXPECT_GE(game->undoRecords[1].startTime, firstEnd);
  EXPECT_EQ(game->playerPos, Step(Step(start, SouthEast), SouthEast));

  game->KeyReleased('d');
  for (int i = 0; i < 40; ++i) Frame(0.05);
  EXPECT_EQ(game->score, 2);
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameMovesOnce) {
  StartInLevel();
  game->KeyPressed('s', 0);
  game->KeyReleased('s');
  for (int i = 0; i < 40; ++i) Frame(0.05);
  EXPECT_EQ(game->score, 1);
  EXPECT_EQ(game->playerPos, Step(start, South));
}

TEST_F(InputTest, ArrowKeysActOnlyThroughTheHeldKeyStepAndSingleKeysComeFirst) {
  StartInLevel();
  EXPECT_FALSE(game->KeyPressed(SDLK_UP, 0));
  EXPECT_EQ(game->score, 0);
  EXPECT_TRUE(game->KeyPressed('q', 0));
  EXPECT_EQ(game->playerPos, Step(start, NorthWest));
  FinishMove();
  for (int i = 0; i < 40 && game->score < 2; ++i) Frame(0.05);
  // With 'q' and Up both held, 'q' wins.
  EXPECT_EQ(game->playerPos, Step(Step(start, NorthWest), NorthWest));
}

TEST_F(InputTest, TwoArrowDiagonalLatchesOutOneStraightStep) {
  StartInLevel();
  game->KeyPressed(SDLK_UP, 0);
  game->KeyPressed(SDLK_LEFT, 0);
  game->Update(0.01);
  ASSERT_EQ(game->score, 1);
  EXPECT_EQ(game->playerPos, Step(start, NorthWest));

  game->KeyReleased(SDLK_LEFT);
  // This update still finds the gate closed; it only plays the hop to its end.
  game->Update(game->undoRecords[0].endTime - game->timeNow + 0.01);
  ASSERT_TRUE(game->MoveGateOpen());
  game->Update(0.01);  // the first open poll only clears the latch
  EXPECT_EQ(game->score, 1);
  game->Update(0.01);
  EXPECT_EQ(game->score, 2);
  EXPECT_EQ(game->playerPos, Step(Step(start, NorthWest), North));
}

// Two arrows pressed a little apart make a diagonal: a lone Up or Down waits 80 ms for its
// partner, measured between the key events' times whatever the frame length. A frame starts at
// a multiple of its length: the keys of the time since the last frame come first, each at its
// own millisecond, then the frame's update runs.
TEST_F(InputTest, ALoneUpOrDownArrowWaitsEightyMillisecondsForItsPartner) {
  struct Case {
    const char* what;
    int first;
    int partner;    // 0 = none
    int partnerMs;  // when the partner goes down
    int releaseMs;  // when the first arrow is let go; -1 = held throughout
    HexDir dir;
  };
  const Case cases[] = {
      {"Up, then Left 40 ms later", SDLK_UP, SDLK_LEFT, 40, -1, NorthWest},
      {"Up, then Right 60 ms later", SDLK_UP, SDLK_RIGHT, 60, -1, NorthEast},
      {"Down, then Right 70 ms later", SDLK_DOWN, SDLK_RIGHT, 70, -1, SouthEast},
      {"Down, then Left 79 ms later", SDLK_DOWN, SDLK_LEFT, 79, -1, SouthWest},
      {"Up, then Left 81 ms later is too late", SDLK_UP, SDLK_LEFT, 81, -1, North},
      {"Down, then Right 81 ms later is too late", SDLK_DOWN, SDLK_RIGHT, 81, -1, South},
      {"both at once", SDLK_UP, SDLK_RIGHT, 0, -1, NorthEast},
      {"Up alone steps straight after the wait", SDLK_UP, 0, 0, -1, North},
      {"Down alone, tapped for 30 ms", SDLK_DOWN, 0, 0, 30, South},
      {"Up tapped for 20 ms, Left 60 ms after it", SDLK_UP, SDLK_LEFT, 60, 20, North},
  };
  StartInLevel();
  displayOptions.assistsOffered = true;  // the many restarts below bring no offer
  for (int frameMs : {10, 16, 20, 33, 50}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", frames of " + std::to_string(frameMs) + " ms");
      // The level entered again, every key up.
      ClearKeyState();
      game->LoadLevel(game->currentLevelName);
      FinishFade();
      ASSERT_EQ(game->score, 0);
      ASSERT_EQ(game->playerPos, start);
      const unsigned int base = 1000;  // the clock does not start at 0
      inputClockMs = base;
      game->KeyPressed(c.first, 0);
      if (c.partner != 0 && c.partnerMs == 0) game->KeyPressed(c.partner, 0);
      int steppedAt = -1;
      int lastFrame = 0;
      for (int ms = 1; ms <= 200 && steppedAt < 0; ++ms) {
        inputClockMs = base + ms;
        if (c.partner != 0 && ms == c.partnerMs) game->KeyPressed(c.partner, 0);
        if (ms == c.releaseMs) game->KeyReleased(c.first);
        if (ms % frameMs != 0) continue;
        game->Update((ms - lastFrame) / 1000.0);
        lastFrame = ms;
        if (game->score > 0) steppedAt = ms;
      }
      ASSERT_GT(steppedAt, 0);
      EXPECT_EQ(game->score, 1);
      EXPECT_EQ(game->playerPos, Step(start, c.dir));
      // A straight step from a held arrow never comes before its wait is over.
      if ((c.dir == North || c.dir == South) && c.releaseMs < 0) {
        EXPECT_GE(steppedAt, 80);
      }
      // And a tapped arrow or a diagonal is not held back past the frame after it.
      if (c.releaseMs > 0) {
        EXPECT_LT(steppedAt, c.releaseMs + frameMs);
      }
      if (c.partner != 0 && c.partnerMs <= 79 && c.releaseMs < 0) {
        EXPECT_LT(steppedAt, c.partnerMs + frameMs + 1);
      }
    }
  }
}

TEST_F(InputTest, LetterAndKeypadKeysStepAtOnce) {
  for (int key : {int('w'), int(SDLK_KP2)}) {
    SCOPED_TRACE(key);
    Restart();
    EXPECT_TRUE(game->KeyPressed(key, 0));
    EXPECT_EQ(game->score, 1);
    game->KeyReleased(key);
  }
}

// A modern pad in play: the held stick keeps walking like a held key, East undoes, Start pauses.
TEST_F(InputTest, ModernPadWalksWhileTheStickIsHeldAndUndoesWithEast) {
  const PadLayout savedLayout = padLayout;
  padLayout = PadLayout::Modern;
  ResetPad();
  StartInLevel();
  PadAxis(1, 32767);  // straight down
  EXPECT_EQ(game->score, 1);
  for (int i = 0; i < 200 && game->score < 3; ++i) Frame(0.05);
  EXPECT_EQ(game->score, 3);
  PadAxis(1, 0);
  FinishMove();
  for (int i = 0; i < 20; ++i) Frame(0.05);
  EXPECT_EQ(game->score, 3);
  EXPECT_EQ(game->playerPos, Step(Step(Step(start, South), South), South));

  PadButton(kPadEast, true);
  PadButton(kPadEast, false);
  EXPECT_EQ(game->undoCount, 2);
  for (int i = 0; i < 60; ++i) Frame(0.05);
  PadButton(kPadStart, true);
  PadButton(kPadStart, false);
  EXPECT_NE(dynamic_cast<PauseMenu*>(topMenu), nullptr);
  ResetPad();
  padLayout = savedLayout;
}

TEST_F(InputTest, KeysDuringAFadeAreNoCommandsButStillActWhenHeld) {
  StartGame();
  ASSERT_NE(fadeState, 0);
  start = game->playerPos;
  EXPECT_FALSE(game->KeyPressed('d', 0));
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(topMenu, nullptr);
  game->Update(0.01);
  EXPECT_EQ(game->score, 1);
  EXPECT_EQ(game->playerPos, Step(start, SouthEast));
}

TEST_F(InputTest, PointerIsIgnoredDuringAFade) {
  StartGame();
  ASSERT_NE(fadeState, 0);
  game->Mouse(100, 100, 0, 0, 2, 0, 2);
  EXPECT_EQ(topMenu, nullptr);
}

TEST_F(InputTest, RightButtonUndoesInALevelAndPausesOnTheMapMiddleButtonAlwaysPauses) {
  struct Case {
    const char* label;
    bool onMap;
    int button;
    bool pauses;
  } cases[] = {
      {"level, right", false, 4, false},
      {"level, middle", false, 2, true},
      {"map, right", true, 4, true},
      {"map, middle", true, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.onMap) {
      StartOnMap();
    } else {
      StartInLevel();
      game->KeyPressed('d', 0);
      game->KeyReleased('d');
      FinishMove();
      ASSERT_EQ(game->undoCount, 1);
    }
    game->Mouse(320, 240, 0, 0, c.button, 0, c.button);
    EXPECT_EQ(dynamic_cast<PauseMenu*>(topMenu) != nullptr, c.pauses);
    EXPECT_EQ(keyState[SDLK_ESCAPE], 0);
    if (!c.onMap) {
      EXPECT_EQ(game->undoCount, c.pauses ? 1 : 0);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(InputTest, ClicksMoveAlongTheSixLinesThroughTheCharacterOnly) {
  struct Case {
    int dx, dy;
    HexDir expected;  // None: no move
  } cases[] = {
      {0, -2, North}, {0, 3, South}, {-2, 0, NorthWest}, {3, 0, SouthEast}, {2, -2, NorthEast}, {-1, 1, SouthWest},
      {1, 1, None},   {2, -1, None}, {-3, 1, None},      {0, 0, None},  // the own cell: a jump, refused without a
                                                                        // pickup
  };
  StartInLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.dx << "," << c.dy);
    ASSERT_TRUE(game->LoadLevel(kFirstLevel));
    FinishFade();
    const HexPos target{start.x + c.dx, start.y + c.dy};
    game->Mouse(HexScreenX(target) - scrollX, HexScreenY(target) - scrollY, 0, 0, 1, 0, 1);
    EXPECT_EQ(hoverCell, target);
    if (c.expected == None) {
      EXPECT_EQ(game->score, 0);
      EXPECT_EQ(game->playerPos, start);
    } else {
      EXPECT_EQ(game->score, 1);
      EXPECT_EQ(game->playerPos, Step(start, c.expected));
    }
  }
}

TEST_F(InputTest, HoldingTheLeftButtonWalksOnWhenTheGateOpensButNeverRepeatsAJump) {
  StartInLevel();
  const HexPos target{start.x, start.y - 3};
  const int sx = HexScreenX(target) - scrollX, sy = HexScreenY(target) - scrollY;
  game->Mouse(sx, sy, 0, 0, 1, 0, 1);
  ASSERT_EQ(game->score, 1);
  game->Mouse(sx, sy, 0, 0, 0, 0, 1);  // gate closed: nothing
  EXPECT_EQ(game->score, 1);
  FinishMove();
  game->Mouse(sx, sy, 0, 0, 0, 0, 1);
  EXPECT_EQ(game->score, 2);
  EXPECT_EQ(game->playerPos, (HexPos{start.x, start.y - 2}));

  game->jumpCount = 2;
  FinishMove();
  const HexPos own = game->playerPos;
  game->Mouse(HexScreenX(own) - scrollX, HexScreenY(own) - scrollY, 0, 0, 0, 0, 1);
  EXPECT_EQ(game->jumpCount, 2);
}

TEST_F(InputTest, MapCursorMovesOncePerPressClampsAndZigzags) {
  StartOnMap();
  struct Case {
    HexPos from;
    int key;
    int limit;
    HexPos to;
  } cases[] = {
      {{4, 20}, 'q', 23, {3, 20}},          {{3, 18}, 'q', 23, {3, 18}},         {{4, 17}, 'w', 23, {4, 16}},
      {{4, 16}, SDLK_UP, 23, {4, 16}},      {{9, 18}, 's', 23, {9, 18}},         {{5, 16}, 'e', 23, {6, 15}},
      {{6, 15}, 'a', 23, {5, 16}},          {{8, 15}, 'd', 8, {8, 15}},          {{10, 15}, SDLK_RIGHT, 23, {11, 15}},
      {{11, 15}, SDLK_RIGHT, 23, {12, 14}}, {{12, 14}, SDLK_LEFT, 23, {11, 15}}, {{11, 15}, SDLK_LEFT, 23, {10, 15}},
      {{23, 10}, SDLK_RIGHT, 23, {23, 10}}, {{22, 10}, SDLK_KP9, 23, {23, 9}},   {{21, 14}, SDLK_DOWN, 23, {21, 15}},
      {{21, 15}, SDLK_KP2, 23, {21, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << " key " << c.key);
    mapCursor = c.from;
    mapLimitX = c.limit;
    mouseOutside = false;
    game->KeyPressed(c.key, 0);
    game->KeyReleased(c.key);  // released before the frame: still one step
    game->Update(0.01);
    EXPECT_EQ(mapCursor, c.to);
    EXPECT_TRUE(mouseOutside);
    game->Update(0.01);  // no repeat without a new press
    EXPECT_EQ(mapCursor, c.to);
  }
}

TEST_F(InputTest, MapSelectKeyEntersTheLevelUnderTheCursor) {
  StartOnMap();
  mapCursor = kMapSecondMarker;
  game->KeyPressed(SDLK_RETURN, 0);
  game->Update(0.01);
  EXPECT_STREQ(game->currentLevelName, kTwoStepLevel);
  EXPECT_FALSE(mapMode);
}

// Entering a level from the map remembers its cell for the slot; starting the slot again puts
// the map cursor back there, even with the pointer resting elsewhere in the window. A new game
// in the slot forgets it.
TEST_F(InputTest, MapCursorResumesOnTheLevelEnteredLast) {
  const DisplayOptions savedOptions = displayOptions;
  StartOnMap();
  mapCursor = kMapSecondMarker;
  game->KeyPressed(SDLK_RETURN, 0);
  game->Update(0.01);
  ASSERT_STREQ(game->currentLevelName, kTwoStepLevel);
  EXPECT_EQ(displayOptions.lastEntered[0].x, kMapSecondMarker.x);
  EXPECT_EQ(displayOptions.lastEntered[0].y, kMapSecondMarker.y);

  struct Case {
    bool newGame;
    HexPos cursor;
  };
  const Case cases[] = {{false, kMapSecondMarker}, {true, HexPos{4, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newGame);
    mapCursor = HexPos{4, 20};
    mouseOutside = false;  // a pointer resting in the window
    if (c.newGame) std::remove("save1.dat");
    std::snprintf(saveFileName, sizeof saveFileName, "save1.dat");
    game->KeyPressed(SDLK_ESCAPE, kCtrlShift);
    EXPECT_EQ(mapCursor, c.cursor);
    if (!c.newGame) {
      EXPECT_TRUE(mouseOutside);
      ASSERT_TRUE(mapMode);
      for (int i = 0; i < 5; ++i) Frame(0.05);
      EXPECT_EQ(mapCursor, c.cursor);
    }
  }
  EXPECT_EQ(displayOptions.lastEntered[0].x, -1);
  displayOptions = savedOptions;
}

TEST_F(InputTest, CtrlEscapeReturnsToTheMapWithoutPauseMenu) {
  StartOnMap();
  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));
  FinishFade();
  EXPECT_FALSE(game->KeyPressed(SDLK_ESCAPE, kCtrl));
  EXPECT_STREQ(game->currentLevelName, kMap);
  EXPECT_EQ(topMenu, nullptr);
  // Plain Escape opens the pause menu.
  FinishFade();
  game->KeyPressed(SDLK_ESCAPE, 0);
  EXPECT_NE(dynamic_cast<PauseMenu*>(topMenu), nullptr);
}

TEST_F(InputTest, CtrlShiftEscapeStartsTheChosenSlotFromACleanClock) {
  slotFile = "";
  StartGame();
  ASSERT_NE(topMenu, nullptr);
  for (int i = 0; i < 10; ++i) Frame(0.1);
  WriteSlot("save2.dat", {kFirstLevel}, 4);
  // What the title menu's fader does once the screen is dark.
  CloseAllMenus();
  std::snprintf(saveFileName, sizeof saveFileName, "save2.dat");

  EXPECT_FALSE(game->KeyPressed(SDLK_ESCAPE, kCtrlShift));

  EXPECT_STREQ(game->currentLevelName, kMap);
  EXPECT_EQ(game->timeNow, 0.0);
  ASSERT_NE(game->progress.Find(kFirstLevel, false), nullptr);
  ASSERT_NE(game->progress.Find(kFirstLevel, false), nullptr);
  EXPECT_EQ(game->progress.Find(kFirstLevel, false)->bestScore, 4);
  for (const auto& [fade, start] : EffectStages<FadeRender>()) {
    EXPECT_EQ(fade->strength, 1);
    EXPECT_EQ(start, 0.0);
  }
  EXPECT_EQ(topMenu, nullptr);
}

// With "Undo: Unlimited" every move of the attempt comes back; switched back to classic in the
// level, only the newest three stay.
TEST_F(InputTest, UnlimitedUndoTakesTheWholeAttemptBack) {
  StartInLevel();
  displayOptions.unlimitedUndo = true;
  Frame(0.01);
  for (int i = 0; i < 8; ++i) {
    game->KeyPressed(i % 2 == 0 ? 's' : 'w', 0);
    game->KeyReleased(i % 2 == 0 ? 's' : 'w');
    FinishMove();
  }
  ASSERT_EQ(game->score, 8);
  EXPECT_EQ(game->undoCount, 8);
  for (int i = 0; i < 7; ++i) {
    game->KeyPressed('z', 0);
    game->KeyReleased('z');
    for (int f = 0; f < 100 && game->rewindTarget >= 0.0; ++f) Frame(0.05);
  }
  EXPECT_EQ(game->score, 1);
  EXPECT_EQ(game->playerPos, Step(start, South));
  displayOptions.unlimitedUndo = false;
  Frame(0.01);
  EXPECT_EQ(game->undoCount, 1);
  for (int i = 0; i < 5; ++i) {
    game->KeyPressed('s', 0);
    game->KeyReleased('s');
    FinishMove();
    game->KeyPressed('w', 0);
    game->KeyReleased('w');
    FinishMove();
  }
  EXPECT_EQ(game->undoCount, kUndoDepth);
}

// The third restart of a level offers the assists, once: the answer is kept, and no later
// restart asks again. The assists stay off until the player says yes.
TEST_F(InputTest, TheThirdRestartOffersTheAssistsOnce) {
  StartInLevel();
  ASSERT_FALSE(displayOptions.lostWarning);
  for (int restart = 1; restart <= 3; ++restart) {
    SCOPED_TRACE(restart);
    EXPECT_EQ(topMenu, nullptr);
    game->KeyPressed('r', kCtrl);
    FinishFade();
    Frame(0.01);
  }
  AssistOfferMenu* offer = dynamic_cast<AssistOfferMenu*>(topMenu);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(displayOptions.assistsOffered);
  EXPECT_FALSE(displayOptions.lostWarning);
  EXPECT_EQ(offer->entries[offer->cursor], ItemNo) << "Return alone changes nothing";
  offer->cursor = 0;
  game->KeyPressed(SDLK_RETURN, 0);
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_TRUE(displayOptions.lostWarning);
  EXPECT_FALSE(displayOptions.unlimitedUndo);
  displayOptions.lostWarning = false;
  for (int restart = 0; restart < 4; ++restart) {
    game->KeyPressed('r', kCtrl);
    FinishFade();
    Frame(0.01);
    EXPECT_EQ(topMenu, nullptr);
  }
}

TEST_F(InputTest, ClockStandsStillUnderAMenu) {
  StartInLevel();
  const double t = game->timeNow;
  game->KeyPressed('p', 0);
  ASSERT_NE(dynamic_cast<PauseMenu*>(topMenu), nullptr);
  game->Update(0.3);
  EXPECT_EQ(game->timeNow, t);
  // Keys go to the menu; once it closes nothing counts as held.
  game->KeyPressed(SDLK_ESCAPE, 0);
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_EQ(keyState[SDLK_ESCAPE], 0);
  game->Update(0.3);
  EXPECT_DOUBLE_EQ(game->timeNow, t + 0.3);
}

TEST_F(InputTest, UndoRunsTheClockBackwardsAtThreeTimesSpeedOrFaster) {
  StartInLevel();
  game->KeyPressed('d', 0);
  game->KeyReleased('d');
  const UndoRecord move = game->undoRecords[0];
  for (int i = 0; i < 30; ++i) Frame(0.1);
  ASSERT_GT(game->timeNow, move.endTime);

  game->KeyPressed('z', 0);
  game->KeyReleased('z');
  EXPECT_EQ(game->timeNow, move.endTime);
  EXPECT_EQ(game->rewindTarget, move.startTime);
  EXPECT_EQ(game->playerPos, start);

  double before = game->timeNow;
  game->Update(0.02);
  const double rate = std::max(3.0, (before - move.startTime) / 2.0);
  EXPECT_DOUBLE_EQ(game->timeNow, before - 0.02 * rate);
  for (int i = 0; i < 100 && game->rewindTarget >= 0; ++i) game->Update(0.02);
  EXPECT_LT(game->rewindTarget, 0.0);
  EXPECT_EQ(game->timeNow, move.startTime);
  before = game->timeNow;
  game->Update(0.02);
  EXPECT_DOUBLE_EQ(game->timeNow, before + 0.02);
}

TEST_F(InputTest, StagesStayBoundedOverManyMovesAndUndos) {
  StartInLevel();
  auto walk = [&](int moves) {
    for (int i = 0; i < moves; ++i) {
      const int key = (i % 7 == 6) ? 'z' : (i % 2 == 0 ? 'd' : 'q');  // back and forth
      game->KeyPressed(key, 0);
      game->KeyReleased(key);
      for (int f = 0; f < 30 && !(game->MoveGateOpen() && game->rewindTarget < 0); ++f) Frame(0.05);
      Frame(0.05);
    }
  };
  walk(40);
  const int settled = RenderStage::LiveCount();
  walk(300);
  // Every move adds a hop and turns; only the last few moves' stages may remain.
  EXPECT_LE(RenderStage::LiveCount(), settled + 60);
  EXPECT_GT(game->score, 0);
}

}  // namespace
}  // namespace hex_puzzle_test
