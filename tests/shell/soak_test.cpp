// A long random session through the real game: moves, undos, restarts, menus and level loads,
// every frame updated and drawn, with the tile counters and the process's memory watched.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hex_puzzle_fixture.h"

namespace hex_puzzle_test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kCtrlKey = KMOD_LCTRL;
constexpr int kActions = 12000;
constexpr int kWarmUpActions = 1500;
constexpr const char* kMixedLevel = "Levels\\0_green\\triangular.lev";
constexpr const char* kSecondMixedLevel = "Levels\\0_green\\asymmetrix.lev";

// Resident memory of this process in KiB, from /proc; 0 when it cannot be read.
long ResidentKiB() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kib;
}

// A 13x13 field of every tile type and both pickups, drawn from the generator, with the player
// on Floor in the middle: lasers, ice, boats, lifts, builders and spinners all get stepped on.
std::vector<unsigned char> MixedLevel(std::mt19937& random) {
  Puzzle p;
  p.ClearLevel();
  std::uniform_int_distribution<int> type(0, kTileTypeCount + 7);
  std::uniform_int_distribution<int> item(0, 19);
  for (int x = 8; x <= 20; ++x) {
    for (int y = 8; y <= 20; ++y) {
      const int t = type(random);
      const int i = CellIndex(HexPos{x, y});
      p.tiles[i] = t < kTileTypeCount ? t : Floor;  // extra weight on plain floor
      const int it = item(random);
      p.items[i] = it == 0 ? AntiIce : it == 1 ? JumpPickup : NoItem;
    }
  }
  p.tiles[CellIndex(HexPos{14, 14})] = Floor;
  p.items[CellIndex(HexPos{14, 14})] = NoItem;
  p.playerPos = HexPos{14, 14};
  p.par = 40;
  const std::vector<uint8_t> bytes = WriteLevelToMemory(p);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

class SoakTest : public HexPuzzleFixture {
 protected:
  void SetUp() override {
    HexPuzzleFixture::SetUp();
    if (HasFatalFailure()) return;
    // The fixture's map and two-step level, and two mixed levels in place of the open fields.
    std::mt19937 levelRandom(20261215);
    ArchiveWriter archive;
    ASSERT_TRUE(archive.Add(kMixedLevel, MixedLevel(levelRandom)));
    ASSERT_TRUE(archive.Add(kTwoStepLevel, TwoStepLevel()));
    ASSERT_TRUE(archive.Add(kSecondMixedLevel, MixedLevel(levelRandom)));
    ASSERT_TRUE(archive.Add(kMap, MapLevel()));
    ASSERT_TRUE(archive.WriteFile("levels.dat"));
  }

  // tileCount equals a count of the grid, and a level being played has its player on a cell.
  void CheckLevel(const char* after, int action) {
    int counted[kTileTypeCount] = {};
    for (int i = 0; i < kCellCount; ++i) {
      ASSERT_TRUE(game->tiles[i] >= 0 && game->tiles[i] < kTileTypeCount) << after << " at action " << action;
      ++counted[game->tiles[i]];
    }
    for (int t = 0; t < kTileTypeCount; ++t) {
      ASSERT_EQ(game->tileCount[t], counted[t]) << "tile type " << t << " after " << after << " at action " << action;
    }
    if (!mapMode) {
      ASSERT_TRUE(IsInGrid(game->playerPos)) << after << " at action " << action;
    }
  }

  void Press(int key, int modifiers = 0) {
    game->KeyPressed(key, modifiers);
    game->KeyReleased(key);
  }
};

TEST_F(SoakTest, TwelveThousandRandomActionsKeepTheLevelConsistentAndMemoryFlat) {
  StartGame();
  ASSERT_NE(game, nullptr);
  // The advice keeps searching in every frame, but on a clock that ends its slices after a few
  // readings, so that the soak's thousands of frames do not each spend a real slice.
  double adviceClock = 0.0;
  game->levelAdvice.clock = [&adviceClock] { return adviceClock += 0.0005; };
  // Past the title menu, into the mixed level.
  CloseAllMenus();
  ASSERT_TRUE(game->LoadLevel(kMixedLevel));

  std::mt19937 random(7);
  const char* const levels[] = {kMixedLevel, kTwoStepLevel, kSecondMixedLevel, kMap};
  const int moveKeys[] = {'w', 'e', 'd', 's', 'a', 'q', SDLK_SPACE};
  const int menuKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_ESCAPE};
  const double frameTimes[] = {0.01, 0.02, 0.05, 0.1, 0.3, 0.5};
  int moves = 0, undos = 0, restarts = 0, menuOpenings = 0, menuKeysPressed = 0, loads = 0, mapReturns = 0;
  int frames = 0, menuActions = 0, acceptedMoves = 0;
  long residentAfterWarmUp = 0;

  for (int action = 0; action < kActions; ++action) {
    if (action == kWarmUpActions) residentAfterWarmUp = ResidentKiB();
    const char* what = "";
    if (topMenu != nullptr) {
      // Menus (pause, results, title, endings) get random navigation until they close; one that
      // keeps the input too long is closed as the player would by leaving it.
      what = "a menu key";
      if (++menuActions > 40) {
        CloseAllMenus();
        menuActions = 0;
      } else {
        Press(menuKeys[random() % 5]);
        ++menuKeysPressed;
      }
      quitRequested = false;  // a quit chosen on the title menu must not end the soak
    } else {
      menuActions = 0;
      const int roll = int(random() % 100);
      if (roll < 62) {
        what = "a move";
        const int scoreBefore = game->score;
        Press(moveKeys[random() % 7]);
        ++moves;
        if (game->score > scoreBefore) ++acceptedMoves;
      } else if (roll < 77) {
        what = "an undo";
        Press('z');
        ++undos;
      } else if (roll < 83) {
        what = "a restart";
        Press('r', kCtrlKey);
        ++restarts;
      } else if (roll < 89) {
        what = "the pause menu";
        Press(SDLK_ESCAPE);
        ++menuOpenings;
      } else if (roll < 97) {
        what = "a level load";
        game->LoadLevel(levels[random() % 4]);
        ++loads;
      } else {
        what = "a return to the map";
        Press(SDLK_ESCAPE, kCtrlKey);
        ++mapReturns;
      }
    }
    CheckLevel(what, action);
    if (HasFatalFailure()) return;
    const int framesNow = 1 + int(random() % 2);
    for (int f = 0; f < framesNow; ++f) {
      Frame(frameTimes[random() % 6]);
      ++frames;
    }
    DestroyClosedMenus();
  }
  const long residentAtEnd = ResidentKiB();

  std::printf(
      "soak: %d actions (%d moves of which %d accepted, %d undos, %d restarts, %d pause menus, %d menu keys, %d level "
      "loads, "
      "%d returns to the map), %d frames\n",
      kActions, moves, acceptedMoves, undos, restarts, menuOpenings, menuKeysPressed, loads, mapReturns, frames);
  std::printf("soak: resident memory after warm-up %ld KiB, at the end %ld KiB (%+ld KiB)%s\n", residentAfterWarmUp,
              residentAtEnd, residentAtEnd - residentAfterWarmUp,
              kSanitized ? " [AddressSanitizer build: its quarantine holds freed memory]" : "");
  EXPECT_GE(moves + undos + restarts + menuOpenings + loads + mapReturns + menuKeysPressed, 10000);
  EXPECT_GT(moves, 5000);
  // The levels really get played, not just refused moves on water or on the map.
  EXPECT_GT(acceptedMoves, 1000);
  ASSERT_GT(residentAfterWarmUp, 0);
  // A generous bound: a leak of one stage per frame would pass it, one level per load would not.
  if (!kSanitized) {
    EXPECT_LT(residentAtEnd - residentAfterWarmUp, 32 * 1024);
  }
}

}  // namespace
}  // namespace hex_puzzle_test
