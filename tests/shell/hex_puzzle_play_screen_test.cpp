// The play screen through the real HexPuzzle: ripple rows, the level-complete rule and banner,
// and the world-map window clamp.
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <vector>

#include "hex_puzzle_fixture.h"
#include "menus/fader.h"
#include "menus/win_lose_screen.h"
#include "progress/save_notice.h"
#include "render/play_screen.h"
#include "render/text_band.h"
#include "resources/font.h"

namespace hex_puzzle_test {
namespace {

using PlayScreenTest = HexPuzzleFixture;

uint32_t PixelAt(SDL_Surface* s, int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }

TEST(RippleTest, EachRowTakesItsStripFromAtOrAboveItselfWithClippedEdges) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(surface, nullptr);
  for (const bool worldMap : {false, true}) {
    for (const double t : {0.0, 0.37, 2.5, 41.9}) {
      SCOPED_TRACE(testing::Message() << (worldMap ? "map" : "level") << " t=" << t);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] = (y << 10) | x;

      RippleRows(surface, t, worldMap);

      for (int i = 0; i < 480; ++i) {
        const int r = 479 - i;
        int dx, dy;
        RippleOffsets(i, t, worldMap, &dx, &dy);
        ASSERT_LE(dy, 0);
        ASSERT_GE(dy, worldMap ? -3 : -5);
        ASSERT_LE(std::abs(dx), worldMap ? 4 : 5);
        for (const int x : {0, 1, 4, 5, 300, 634, 635, 638, 639}) {
          const int sx = x + dx, sy = r + dy;
          const bool copied = sy >= 0 && sx >= 0 && sx < 640;
          const uint32_t expected =
              copied ? static_cast<uint32_t>((sy << 10) | sx) : static_cast<uint32_t>((r << 10) | x);
          ASSERT_EQ(PixelAt(surface, x, r), expected) << "row " << r << " x " << x;
        }
      }
    }
  }
  SDL_FreeSurface(surface);
}

TEST(RippleTest, OffsetsFollowTheWaveFormulas) {
  struct Case {
    int i;
    double t;
    bool worldMap;
  } cases[] = {{0, 0.0, false}, {17, 1.25, false}, {300, 7.5, false}, {0, 0.0, true}, {45, 3.3, true}};
  for (const Case& c : cases) {
    int dx, dy;
    RippleOffsets(c.i, c.t, c.worldMap, &dx, &dy);
    if (c.worldMap) {
      EXPECT_EQ(dx, static_cast<int>(4 * std::sin(0.9 * c.i + 3.7 * c.t) * std::sin(0.3 * c.i + 0.7 * c.t)));
      EXPECT_EQ(dy, static_cast<int>(1.99 * (std::sin(0.3 * c.i - 2.2 * c.t) * std::sin(0.48 * c.i + 0.47 * c.t) - 1)));
    } else {
      EXPECT_EQ(dx, static_cast<int>(5 * std::sin(0.5 * c.i + 6.2 * c.t) * std::sin(0.3 * c.i + 1.05 * c.t)));
      EXPECT_EQ(dy, static_cast<int>(2.5 * (std::sin(0.4 * c.i - 4.3 * c.t) * std::sin(0.08 * c.i + 1.9 * c.t) - 1)));
    }
  }
}

TEST(BannerTest, RisesFromTheBottomEdgeAndSlowsTowardY136) {
  EXPECT_EQ(BannerY(0.0), 480);
  EXPECT_EQ(BannerY(1.0), 179);  // 480 - trunc(344 * 0.875)
  EXPECT_EQ(BannerY(2.0), 136);
  int previous = BannerY(0.0);
  for (double s = 0.1; s <= 2.0; s += 0.1) {
    const int y = BannerY(s);
    EXPECT_LE(y, previous);
    EXPECT_LE(previous - y, 480 - BannerY(0.1));  // it slows down
    previous = y;
  }
}

// Wins the two-step level and returns the end time of the winning move.
double WinTwoStepLevel(HexPuzzleFixture& f, HexPuzzle* game) {
  EXPECT_TRUE(game->LoadLevel(kTwoStepLevel));
  for (int i = 0; i < 50 && fadeState != 0; ++i) {
    game->Update(0.1);
    game->Render();
  }
  game->KeyPressed('d', 0);
  game->KeyReleased('d');
  for (int i = 0; i < 100 && !game->MoveGateOpen(); ++i) {
    game->Update(0.05);
    game->Render();
  }
  game->KeyPressed('d', 0);
  game->KeyReleased('d');
  (void)f;
  EXPECT_TRUE(game->won);
  return game->undoRecords[game->undoCount - 1].endTime;
}

TEST(TextBandTest, TitleBannerShowsThenFadesOut) {
  struct Case {
    double age, opacity;
  };
  const Case cases[] = {{-0.1, 0.0}, {0.0, 1.0}, {1.9, 1.0}, {2.0, 1.0},
                        {2.5, 0.5},  {2.9, 0.1}, {3.0, 0.0}, {9.0, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(TitleBannerOpacity(c.age), c.opacity, 1e-9) << c.age;
}

TEST(TextBandTest, ShadeDarkensOnlyItsClippedRectangle) {
  SDL_Surface* saved = backSurface;
  backSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(backSurface, nullptr);
  SDL_FillRect(backSurface, nullptr, SDL_MapRGB(backSurface->format, 200, 200, 200));
  ShadeRect(600, 10, 100, 20, 128);  // runs off the right edge
  Uint8 r, g, b;
  SDL_GetRGB(PixelAt(backSurface, 639, 20), backSurface->format, &r, &g, &b);
  EXPECT_NEAR(r, 100, 3);
  SDL_GetRGB(PixelAt(backSurface, 599, 20), backSurface->format, &r, &g, &b);
  EXPECT_EQ(r, 200);
  SDL_GetRGB(PixelAt(backSurface, 620, 30), backSurface->format, &r, &g, &b);
  EXPECT_EQ(r, 200);
  SDL_FreeSurface(backSurface);
  backSurface = saved;
}

// The hint marker's pointer sits above the marked cell, or below it when asked (the cell
// straight below Pim), or for a jump high above Pim's head under a shaded "Jump" band (below the
// cell near the top of the screen): the pointer's rows are found only where they belong, and the
// outline is the same.
TEST(AdviceMarkerTest, PointerAboveOrBelowTheCellOrOverPimForAJump) {
  SDL_Surface* saved = backSurface;
  backSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(backSurface, nullptr);
  const Uint32 water = SDL_MapRGB(backSurface->format, 0, 0, 80);

  // The word's letters measure 10 pixels each and are drawn from no picture: only its band shows.
  const char letters[] = "Jump";
  SDL_Rect savedGlyphs[4];
  for (int i = 0; i < 4; ++i) {
    savedGlyphs[i] = glyphRect[int(letters[i])];
    glyphRect[int(letters[i])] = SDL_Rect{0, 0, 11, 20};
  }
  struct Case {
    const char* what;
    int y;  // the cell's centre
    HintPointer pointer;
    int above, under, high;  // pointer rows 22-75 above and 22-40 below the centre, and 66-86 above it
    int wordDy;              // where the "Jump" band is found from the centre; 0: no band
  };
  const Case cases[] = {
      {"above", 240, HintPointer::kAbove, 12, 0, 0, 0},
      {"below", 240, HintPointer::kBelow, 0, 12, 0, 0},
      {"a jump", 240, HintPointer::kJump, 4, 0, 12, -100},
      {"a jump near the top of the screen", 100, HintPointer::kJump, 0, 12, 0, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_FillRect(backSurface, nullptr, water);
    DrawAdviceMarker(320, c.y, 0.0, c.pointer);
    auto drawn = [&](int fromDy, int toDy) {
      int n = 0;
      for (int dy = fromDy; dy <= toDy; ++dy) n += PixelAt(backSurface, 320, c.y + dy) != water ? 1 : 0;
      return n;
    };
    EXPECT_EQ(drawn(-75, -22), c.above);
    EXPECT_EQ(drawn(22, 34 + 6), c.under);
    EXPECT_EQ(drawn(-86, -66), c.high);
    EXPECT_NE(PixelAt(backSurface, 320, c.y - 18), water);  // the outline's top edge
    EXPECT_NE(PixelAt(backSurface, 320, c.y + 18), water);  // and its bottom edge
    // Off the pointer's column: the band is found beside it, and nowhere when there is no word.
    EXPECT_EQ(PixelAt(backSurface, 300, c.y + c.wordDy) != water, c.wordDy != 0);
  }
  for (int i = 0; i < 4; ++i) glyphRect[int(letters[i])] = savedGlyphs[i];
  SDL_FreeSurface(backSurface);
  backSurface = saved;
}

// Lines over one band: it spans the widest line plus its padding, from the first line with
// text to the last, and leaves the rest of the screen as it was.
TEST(TextBandTest, LinesShareOneBandFromTheFirstToTheLastLineWithText) {
  SDL_Surface* saved = backSurface;
  backSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(backSurface, nullptr);
  const SDL_Rect savedGlyph = glyphRect['W'];
  glyphRect['W'] = SDL_Rect{0, 0, 11, 20};  // 10 pixels per letter, drawn from no picture
  struct Case {
    const char* label;
    std::vector<const char*> lines;
    int left, right, top, bottom;  // the band's edges (inclusive); top > bottom: no band
  } cases[] = {
      {"one line", {"WWWW"}, 300 - 20 - 10, 300 + 20 + 9, 100 - 3, 100 + 25 + 2},
      {"two lines, the wider second", {"WW", "WWWWWW"}, 300 - 30 - 10, 300 + 30 + 9, 100 - 3, 100 + 50 + 2},
      {"first line empty", {"", "WW"}, 300 - 10 - 10, 300 + 10 + 9, 125 - 3, 125 + 25 + 2},
      {"second line missing", {"WW", nullptr}, 300 - 10 - 10, 300 + 10 + 9, 100 - 3, 100 + 25 + 2},
      {"nothing to say", {"", nullptr}, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SDL_FillRect(backSurface, nullptr, SDL_MapRGB(backSurface->format, 200, 200, 200));
    PrintLinesOnBand(300, 100, c.lines.data(), static_cast<int>(c.lines.size()));
    auto shaded = [&](int x, int y) {
      Uint8 r, g, b;
      SDL_GetRGB(PixelAt(backSurface, x, y), backSurface->format, &r, &g, &b);
      return r < 150;
    };
    if (c.top > c.bottom) {
      for (int y = 60; y < 200; y += 7) EXPECT_FALSE(shaded(300, y)) << y;
      continue;
    }
    for (const int x : {c.left, 300, c.right})
      for (const int y : {c.top, c.bottom}) EXPECT_TRUE(shaded(x, y)) << x << "," << y;
    EXPECT_FALSE(shaded(c.left - 1, c.top));
    EXPECT_FALSE(shaded(c.right + 1, c.bottom));
    EXPECT_FALSE(shaded(300, c.top - 1));
    EXPECT_FALSE(shaded(300, c.bottom + 1));
  }
  glyphRect['W'] = savedGlyph;
  SDL_FreeSurface(backSurface);
  backSurface = saved;
}

// A level opens with its title in a banner that waits for the fade-in, then fades; the map has
// none. The banner sits at the top, or at the bottom while Pim stands high on the screen.
TEST_F(PlayScreenTest, LevelTitleBannerShowsWhenALevelOpensAndFades) {
  StartGame();
  EXPECT_EQ(game->levelTitle, "Triangular");
  EXPECT_DOUBLE_EQ(game->levelTitleAge, 0.0);  // the fade-in has not ended
  FinishFade();
  const double shownFor = game->levelTitleAge;
  EXPECT_LT(shownFor, 0.2);
  auto bannerRows = [&](int top) {
    // Rows of the banner band differ from the same frame drawn after the banner has gone.
    std::vector<uint32_t> with, without;
    const double age = game->levelTitleAge;
    game->Render();
    for (int x = 0; x < 640; ++x) with.push_back(PixelAt(backSurface, x, top + 18));
    game->levelTitleAge = kTitleBannerSeconds;
    game->Render();
    for (int x = 0; x < 640; ++x) without.push_back(PixelAt(backSurface, x, top + 18));
    game->levelTitleAge = age;
    return with != without;
  };
  const int pimY = HexScreenY(game->playerPos) - scrollY;
  const bool atTop = pimY >= 150;
  EXPECT_TRUE(bannerRows(atTop ? 28 : 390));
  EXPECT_FALSE(bannerRows(atTop ? 390 : 28));
  for (int i = 0; i < 40; ++i) Frame(0.1);
  EXPECT_GE(game->levelTitleAge, kTitleBannerSeconds);
  EXPECT_FALSE(bannerRows(atTop ? 28 : 390));

  WriteSlot("save1.dat", {kFirstLevel}, 3);
  game->KeyPressed(SDLK_ESCAPE, 0xC1);
  ASSERT_TRUE(mapMode);
  EXPECT_TRUE(game->levelTitle.empty());
}

TEST_F(PlayScreenTest, LevelCompleteScreenOpensOnceInTheFirstFrameTwoSecondsAfterTheWinningMove) {
  StartGame();
  FinishFade();
  const double end = WinTwoStepLevel(*this, game);

  while (game->timeNow + 0.1 <= end + 2.0) {
    Frame(0.1);
    EXPECT_EQ(topMenu, nullptr) << "t=" << game->timeNow;
    EXPECT_EQ(game->winShown, 0);
  }
  Frame(0.1);
  ASSERT_GT(game->timeNow, end + 2.0);
  auto* screen = dynamic_cast<WinLoseScreen*>(topMenu);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->won);
  EXPECT_EQ(screen->score, game->score);
  EXPECT_EQ(screen->next, nullptr);
  EXPECT_EQ(game->winShown, 1);
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(topMenu, screen);
  EXPECT_EQ(screen->next, nullptr);

  // The win is recorded with its moves and saved.
  const LevelRecord* record = game->progress.Find(kTwoStepLevel, false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->bestScore, game->score);
  ASSERT_EQ(record->moveLogLength, 2);
  EXPECT_EQ(record->moveLog[0], SouthEast);
  EXPECT_EQ(record->moveLog[1], SouthEast);
  ProgressStore saved;
  FILE* file = std::fopen("save1.dat", "rb");
  ASSERT_NE(file, nullptr);
  saved.Read(file);
  std::fclose(file);
  ASSERT_NE(saved.Find(kTwoStepLevel, false), nullptr);
  ASSERT_NE(saved.Find(kTwoStepLevel, false), nullptr);
  EXPECT_EQ(saved.Find(kTwoStepLevel, false)->bestScore, game->score);
}

// A win whose save the disk refuses: play goes on, the level-complete screen opens as usual,
// and the message with the reason is drawn over it until its time has run out.
TEST_F(PlayScreenTest, AFailedSaveIsShownOverTheLevelCompleteScreen) {
  StartGame();
  FinishFade();
  ResetSaveNotice();
  WinTwoStepLevel(*this, game);
  // From here on the kernel refuses to let any file grow, as a full disk would.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  for (int i = 0; i < 60 && topMenu == nullptr; ++i) Frame(0.1);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  ASSERT_NE(dynamic_cast<WinLoseScreen*>(topMenu), nullptr);
  ASSERT_NE(SaveNoticeText(), nullptr);
  EXPECT_STREQ(SaveNoticeText(), "Progress could not be saved:  disk full");
  EXPECT_EQ(access("save1.dat", F_OK), -1);  // nothing half-written is left
  EXPECT_EQ(access("save1.dat.new", F_OK), -1);
  // The message's panel colour, at the top centre of the frame just drawn.
  const uint8_t* row = static_cast<const uint8_t*>(backSurface->pixels) + 13 * backSurface->pitch;
  const uint32_t drawn = backSurface->format->BytesPerPixel == 2 ? reinterpret_cast<const uint16_t*>(row)[320]
                                                                 : reinterpret_cast<const uint32_t*>(row)[320];
  EXPECT_EQ(drawn, SDL_MapRGB(backSurface->format, 50, 20, 20));

  // The message runs down with the frames although the menu holds the game clock.
  for (double t = 0.0; t < kSaveNoticeSeconds + 0.2; t += 0.1) Frame(0.1);
  EXPECT_EQ(SaveNoticeText(), nullptr);
  ASSERT_NE(dynamic_cast<WinLoseScreen*>(topMenu), nullptr);
  ResetSaveNotice();
}

TEST_F(PlayScreenTest, UndoAfterTheWinLetsALaterWinOpenTheScreenAgain) {
  StartGame();
  FinishFade();
  WinTwoStepLevel(*this, game);
  for (int i = 0; i < 40 && topMenu == nullptr; ++i) Frame(0.1);
  auto* screen = dynamic_cast<WinLoseScreen*>(topMenu);
  ASSERT_NE(screen, nullptr);
  screen->UndoLastMove();
  Frame(0.1);
  ASSERT_EQ(topMenu, nullptr);
  EXPECT_FALSE(game->won);
  EXPECT_EQ(game->winShown, 0);
  for (int i = 0; i < 40 && game->rewindTarget >= 0; ++i) Frame(0.1);
  game->KeyPressed('d', 0);
  game->KeyReleased('d');
  ASSERT_TRUE(game->won);
  for (int i = 0; i < 60 && topMenu == nullptr; ++i) Frame(0.1);
  EXPECT_NE(dynamic_cast<WinLoseScreen*>(topMenu), nullptr);
}

TEST_F(PlayScreenTest, FallingIntoTheWaterOpensTheFailedScreenOnceAndItsUndoGoesBack) {
  StartGame();
  FinishFade();
  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));
  FinishFade();
  game->KeyPressed('d', 0);
  game->KeyReleased('d');
  FinishMove();
  const HexPos onGreen = game->playerPos;
  game->jumpCount = 1;  // a jump in place on Green breaks the tile under Pim
  game->KeyPressed(' ', 0);
  game->KeyReleased(' ');
  ASSERT_TRUE(game->dead);

  for (int i = 0; i < 60 && topMenu == nullptr; ++i) Frame(0.1);
  auto* screen = dynamic_cast<WinLoseScreen*>(topMenu);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->won);
  EXPECT_EQ(screen->next, nullptr);
  screen->UndoLastMove();
  for (int i = 0; i < 30; ++i) Frame(0.1);
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_FALSE(game->dead);
  EXPECT_EQ(game->playerPos, onGreen);
  EXPECT_EQ(game->GetTile(onGreen), Green);
}

TEST_F(PlayScreenTest, TheMapStartsAnEndingOnceAtItsMilestone) {
  const std::vector<std::string> all = {kFirstLevel, kTwoStepLevel, kThirdLevel};
  struct Case {
    const char* label;
    int endingsSeen;
    int parUnlocked;
    int expectedAction;  // 0: no ending
    int endingsAfter;
  } cases[] = {
      {"all completed", 0, 0, Fader::ShowEnding, 1},
      {"first ending seen", 1, 0, 0, 1},
      {"all mastered", 1, 1, Fader::ShowSecondEnding, 2},
      {"mastered before the first ending", 0, 1, Fader::ShowSecondEnding, 2},
      {"both seen", 2, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteSlot("save1.dat", all, 1, c.endingsSeen, c.parUnlocked);
    StartGame();
    ASSERT_TRUE(mapMode);
    for (int i = 0; i < 20 && fadeState != 0; ++i) {
      game->Update(0.1);
      game->Render();
    }
    auto* fader = dynamic_cast<Fader*>(topMenu);
    if (c.expectedAction == 0) {
      EXPECT_EQ(fader, nullptr);
    } else {
      ASSERT_NE(fader, nullptr);
      EXPECT_EQ(fader->action, c.expectedAction);
      EXPECT_EQ(fader->direction, -1);
      EXPECT_EQ(fader->next, nullptr);  // one ending, not two
    }
    EXPECT_EQ(game->progress.endingsSeen, c.endingsAfter);
    ProgressStore saved;
    FILE* file = std::fopen("save1.dat", "rb");
    ASSERT_NE(file, nullptr);
    saved.Read(file);
    std::fclose(file);
    EXPECT_EQ(saved.endingsSeen, c.endingsAfter);
    TearDown();
    SetUp();
  }
}

TEST_F(PlayScreenTest, MapPictureNarrowerThanTheScreenPinsTheViewAtHome) {
  mapPictureWidth = 500;
  WriteSlot("save1.dat", {kFirstLevel}, 3);
  StartGame();
  FinishFade();
  ASSERT_TRUE(mapBackground);
  for (const int push : {0, 37, -80, 900}) {
    SCOPED_TRACE(push);
    scrollX = mapHomeScrollX + push;
    Frame(0.01);
    EXPECT_EQ(scrollX, mapHomeScrollX);
    EXPECT_EQ(savedMapScrollX, mapHomeScrollX);
  }
}

TEST_F(PlayScreenTest, MapWindowStopsAtTheRevealedColumnsAndThePictureEdge) {
  WriteSlot("save1.dat", {kFirstLevel}, 3);
  StartGame();
  FinishFade();
  struct Case {
    int limitX;
    int push;
    int expectedLeft;
  } cases[] = {
      {23, 100, 100},                   // inside: unchanged
      {23, 5000, 46 * 23 + 166 - 640},  // the revealed columns end first
      {30, 5000, 1400 - 640},           // the picture ends first
      {23, -50, 0},                     // never left of the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limitX << " " << c.push);
    mapLimitX = c.limitX;
    scrollX = mapHomeScrollX + c.push;
    EXPECT_EQ(ClampMapScroll(mapPictureWidth), c.expectedLeft);
    EXPECT_EQ(scrollX, mapHomeScrollX + c.expectedLeft);
    EXPECT_EQ(savedMapScrollX, scrollX);
  }
}

}  // namespace
}  // namespace hex_puzzle_test
