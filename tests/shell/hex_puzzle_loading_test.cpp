// Level loading and the transitions between levels, through the real HexPuzzle.
#include <cstring>
#include <string>

#include "hex_puzzle_fixture.h"
#include "menus/fader.h"
#include "menus/title_menu.h"
#include "render/player_render.h"
#include "render/tile_render.h"

namespace hex_puzzle_test {
namespace {

using LoadingTest = HexPuzzleFixture;

// With nothing on screen to fade away, a load at clock 0 goes straight to the fade-in, unlike the
// later loads tested below.
TEST_F(LoadingTest, StartsOnTheFirstLevelBehindTheFadingInTitleMenuWithoutFadeOut) {
  slotFile = "";
  StartGame();

  EXPECT_STREQ(game->currentLevelName, kFirstLevel);
  EXPECT_EQ(game->timeNow, 0.0);
  Fader* fader = dynamic_cast<Fader*>(topMenu);
  // A fatal check, because the following lines read through the pointer.
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->direction, 1);
  EXPECT_NE(dynamic_cast<TitleMenu*>(fader->next), nullptr);

  const auto fades = EffectStages<FadeRender>();
  // Exactly one fade stage may exist. Strength 1 is the fade-in; a stage of strength -1 would be a
  // fade-out and would raise the count to two.
  ASSERT_EQ(fades.size(), 1u);
  EXPECT_EQ(fades[0].first->strength, 1);
  EXPECT_EQ(fades[0].second, 0.0);
  const auto scrolls = EffectStages<ScrollRender>();
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].second, 0.0);
}

TEST_F(LoadingTest, LoadAtALaterTimeFadesOutFirstAndShowsTheNewSceneHalfASecondLater) {
  StartGame();
  FinishFade();
  while (game->timeNow < 2.0) Frame(0.25);
  const double t = game->timeNow;

  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));

  // Loading only schedules stages; the clock itself does not move here.
  EXPECT_EQ(game->timeNow, t);
  int fadeOuts = 0, fadeIns = 0;
  // The list can still hold the fade-in from StartGame, so a fade-in counts only when it starts
  // after t. With t = 2.0 the fade-out starts at 2.0 and the new fade-in at 2.5.
  for (const auto& [fade, start] : EffectStages<FadeRender>()) {
    if (fade->strength == -1) {
      ++fadeOuts;
      EXPECT_EQ(start, t);
    } else if (start > t) {
      ++fadeIns;
      EXPECT_EQ(start, t + 0.5);
    }
  }
  EXPECT_EQ(fadeOuts, 1);
  EXPECT_EQ(fadeIns, 1);
  const auto scrolls = EffectStages<ScrollRender>();
  ASSERT_FALSE(scrolls.empty());
  // Scroll, tiles and player must all change at the same moment, or parts of the new level would
  // show while the old one is still fading out.
  EXPECT_EQ(scrolls.back().second, t + 0.5);
  StageList& tiles = game->timeline.ListFor(game->playerPos, false);
  EXPECT_EQ(tiles.EndTime(), t + 0.5);
  EXPECT_EQ(game->timeline.playerList.EndTime(), t + 0.5);
}

TEST_F(LoadingTest, LoadDuringAFadeSchedulesNoSecondFadeOut) {
  StartGame();
  FinishFade();
  while (game->timeNow < 2.0) Frame(0.25);
  const double first = game->timeNow;
  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));
  Frame(0.2);
  // The second load has to arrive with the fade still running, otherwise it would be an ordinary
  // load with its own fade-out.
  ASSERT_NE(fadeState, 0);
  const double second = game->timeNow;

  ASSERT_TRUE(game->LoadLevel(kThirdLevel));

  for (const auto& [fade, start] : EffectStages<FadeRender>()) {
    if (fade->strength == -1) {
      EXPECT_EQ(start, first);
    }
  }
  EXPECT_EQ(EffectStages<ScrollRender>().back().second, second);
  EXPECT_EQ(game->timeline.ListFor(game->playerPos, false).EndTime(), second);
  // The clock is set back instead of the scene being put later. With first = 2.0 and second = 2.2,
  // it reads 1.7 after the load while the new scene still starts at 2.2, half a second ahead.
  EXPECT_EQ(game->timeNow, second - 0.5);
}

// The advice starts on a level while it fades in, so that the level's survey is made before
// it takes keys; nothing of it is drawn until the fade is over.
TEST_F(LoadingTest, AdviceStartsWhileTheLevelFadesIn) {
  displayOptions.lostWarning = true;  // the assists, off by default
  StartGame();
  FinishFade();
  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));
  Frame(0.2);
  ASSERT_NE(fadeState, 0);
  EXPECT_TRUE(game->levelAdvice.Searcher().Asked());
  // The loop stops at whichever comes first, the end of the fade or of the survey, and after 2000
  // frames of a millisecond at the latest. The check on fadeState after it tells the two apart.
  for (int i = 0; i < 2000 && fadeState != 0 && !game->levelAdvice.Searcher().SurveyComplete(); ++i) Frame(0.001);
  EXPECT_NE(fadeState, 0);
  EXPECT_TRUE(game->levelAdvice.Searcher().SurveyComplete());
}

TEST_F(LoadingTest, WorldMapOpensAtHomeFirstAndAtItsSavedScrollAfterwards) {
  // The slot is written before StartGame, which then opens the map instead of the first level.
  WriteSlot("save1.dat", {kFirstLevel}, 3);
  StartGame();
  ASSERT_STREQ(game->currentLevelName, kMap);
  ASSERT_TRUE(mapMode);
  EXPECT_EQ(EffectStages<ScrollRender>().back().first->newScrollX, mapHomeScrollX);
  FinishFade();
  EXPECT_EQ(scrollX, mapHomeScrollX);

  // Scroll as the edge scrolling would, within a map whose markers reach the last column.
  mapLimitX = 23;
  // With the limit at 23 the view may move 46 * 23 + 166 - 640 = 584 pixels right of home, so 120
  // is not clamped.
  scrollX += 120;
  // A frame has to run before savedMapScrollX takes over the new scroll.
  Frame(0.01);
  const int left = savedMapScrollX;
  EXPECT_EQ(left, mapHomeScrollX + 120);

  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));
  FinishFade();
  ASSERT_FALSE(mapMode);
  game->EnterWorld();
  ASSERT_TRUE(mapMode);
  EXPECT_EQ(EffectStages<ScrollRender>().back().first->newScrollX, left);
  mapLimitX = 23;  // the reload's scan computed the test map's own, much nearer limit
  FinishFade();
  EXPECT_EQ(scrollX, left);
}

TEST_F(LoadingTest, WorldMapHidesThePlayerAndDrawsNoTiles) {
  WriteSlot("save1.dat", {kFirstLevel}, 3);
  StartGame();
  ASSERT_TRUE(mapMode);
  // A time before clock 0 must still yield a stage, so the player is hidden from the very first
  // frame.
  auto* player = dynamic_cast<PlayerRender*>(game->timeline.playerList.StageAt(-1.0));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->toPos, (HexPos{-100, -100}));
  EXPECT_TRUE(player->dead);
  auto* tile = dynamic_cast<TileRender*>(game->timeline.ListFor(HexPos{22, 12}, false).StageAt(-1.0));
  ASSERT_NE(tile, nullptr);
  // The grid keeps its Floor here; only the drawn stage is Empty.
  EXPECT_EQ(game->GetTile(HexPos{22, 12}), Floor);
  EXPECT_EQ(tile->type, Empty);
}

TEST_F(LoadingTest, RefusedNamesLeaveTheLevelAsItWas) {
  StartGame();
  const HexPos player = game->playerPos;
  const int floors = game->CountOf(Floor);
  // The prefix is 7 characters, so 993 more make the name one byte too long.
  const std::string tooLong = std::string("Levels\\") + std::string(993, 'x');  // 1000 bytes
  struct Case {
    const char* label;
    const char* name;
    // Whether the refused name still leaves a progress record behind, as the unknown one does.
    bool recordCreated;
  } cases[] = {
      {"null", nullptr, false},
      {"unknown", "Levels\\nowhere.lev", true},
      {"longer than 999 bytes", tooLong.c_str(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(game->Open(c.name));
    EXPECT_STREQ(game->currentLevelName, kFirstLevel);
    EXPECT_EQ(game->playerPos, player);
    EXPECT_EQ(game->CountOf(Floor), floors);
    // Null cannot be looked up, so its recordCreated goes unchecked.
    if (c.name != nullptr) {
      EXPECT_EQ(game->progress.Find(c.name, false) != nullptr, c.recordCreated);
    }
  }
  // A valid name still opens after the refusals.
  EXPECT_TRUE(game->Open(kTwoStepLevel));
  EXPECT_STREQ(game->currentLevelName, kTwoStepLevel);
}

TEST_F(LoadingTest, RestartingWithCtrlRReloadsTheCurrentLevel) {
  StartGame();
  FinishFade();
  const HexPos start = game->playerPos;
  game->KeyPressed('d', 0);
  // Makes sure there is a move for the restart to wipe out.
  ASSERT_EQ(game->score, 1);
  FinishMove();
  EXPECT_TRUE(game->KeyPressed('r', 0x0040));
  EXPECT_STREQ(game->currentLevelName, kFirstLevel);
  EXPECT_EQ(game->playerPos, start);
  EXPECT_EQ(game->score, 0);
  // The undo history goes too, so no undo can reach back past the restart.
  EXPECT_EQ(game->undoCount, 0);
}

}  // namespace
}  // namespace hex_puzzle_test
