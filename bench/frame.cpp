// Benchmark: CPU cost of one game frame (Update + Render) headless, on the busiest level and on
// the world map, with its parts: the two timeline passes, the ripple and the status text.
//
// Usage: bench_frame [GAME_DIR] [FRAMES]. GAME_DIR holds levels.dat and graphics/ (default
// ../game, the build's game directory seen from build/bench). Nothing is written there.
// Times are CPU time of this process (the machine may be shared), in microseconds.
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "menus/menu.h"
#include "progress/progress_store.h"
#include "progress/save_slots.h"
#include "progress/world_map.h"
#include "render/fade_render.h"
#include "render/play_screen.h"
#include "render/scroll_render.h"
#include "resources/font.h"
#include "resources/level_archive.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/shell.h"

namespace {

double CpuMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double MicrosecondsPer(int count, const std::function<void()>& work) {
  const double start = CpuMicroseconds();
  for (int i = 0; i < count; ++i) work();
  return (CpuMicroseconds() - start) / count;
}

// Plays the fade-in and any help pages away so the frames measured are plain play.
void Settle(HexPuzzle& game) {
  for (int i = 0; i < 40; ++i) {
    while (topMenu != nullptr) CloseTopMenu();
    game.Update(0.05);
    game.Render();
  }
}

// The level with the most tiles and items, the world map excluded.
std::string BusiestLevel(HexPuzzle& game) {
  std::string best;
  int bestCells = -1;
  for (int i = 0; i < game.archive.count; ++i) {
    const std::string name = LevelArchive::EntryName(game.archive.index[i]);
    if (name == worldMapName || !game.LoadLevel(name.c_str()) || mapMode) continue;
    int cells = 0;
    for (int c = 0; c < kCellCount; ++c) cells += (game.tiles[c] != Empty) + (game.items[c] != NoItem);
    if (cells > bestCells) {
      bestCells = cells;
      best = name;
    }
  }
  std::fprintf(stderr, "busiest level: %s (%d tiles and items)\n", best.c_str(), bestCells);
  return best;
}

// Frames of 1/60 s; with moves, a random direction key every 20 frames and an undo after a
// win or a fall, so that hops, breaking tiles and rewinds are always playing.
double FrameCost(HexPuzzle& game, int frames, bool moves) {
  unsigned seed = 12345;
  static const int keys[6] = {'w', 'e', 'd', 's', 'a', 'q'};
  int frame = 0;
  return MicrosecondsPer(frames, [&] {
    if (moves && ++frame % 20 == 0) {
      if (game.dead || game.won) {
        game.KeyPressed('z', 0);
        game.KeyReleased('z');
      } else {
        seed = seed * 1103515245u + 12345u;
        const int key = keys[(seed >> 16) % 6];
        game.KeyPressed(key, 0);
        game.KeyReleased(key);
      }
    }
    while (topMenu != nullptr) CloseTopMenu();
    game.Update(1.0 / 60);
    game.Render();
  });
}

void Breakdown(HexPuzzle& game, int count) {
  const double t = game.timeNow;
  const double reflection = MicrosecondsPer(count, [&] { game.timeline.DrawTimeline(t, true); });
  const double normal = MicrosecondsPer(count, [&] { game.timeline.DrawTimeline(t, false); });
  const double ripple = MicrosecondsPer(count, [&] { RippleRows(backSurface, t, mapBackground); });
  const double text = MicrosecondsPer(count, [&] {
    Print(0, 455, " Par: %d   Current: %d", 12, 7);
    Print(0, 0, " Anti-Ice: %d", 2);
    PrintCentred(true, 320, 200, "%s", "  Trampoline  Retrieval");
  });
  std::printf(
      "  reflection pass %7.1f us\n  normal pass     %7.1f us\n  ripple          %7.1f us\n"
      "  status texts    %7.1f us (three lines)\n",
      reflection, normal, ripple, text);
}

}  // namespace

int main(int argc, char** argv) {
  const char* gameDir = argc > 1 ? argv[1] : "../game";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 3000;
  if (chdir(gameDir) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", gameDir);
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SetVideoMode();
  // Progress goes to a scratch file, never to the game directory's saves.
  std::snprintf(saveFileName, sizeof saveFileName, "/tmp/pebbleskip_bench_save.dat");
  std::remove(saveFileName);
  // file_open logs every open; keep the figures readable.
  std::fflush(stdout);
  const int realStdout = dup(1);
  FILE* devNull = std::fopen("/dev/null", "w");
  if (devNull != nullptr) dup2(fileno(devNull), 1);
  HexPuzzle* game = new HexPuzzle();
  currentState = game;
  seenHints = 0xFFFFFFFFu;  // no help pages
  const std::string busiest = BusiestLevel(*game);
  std::fflush(stdout);
  dup2(realStdout, 1);

  {
    game->LoadLevel(busiest.c_str());
    Settle(*game);
    const double idle = FrameCost(*game, frames, false);
    const double playing = FrameCost(*game, frames, true);
    std::printf("level frame (Update + Render): %.1f us idle, %.1f us while moving and undoing\n", idle, playing);
    Breakdown(*game, frames);

    game->progress.Find(firstLevelName, true)->bestScore = 1;
    game->LoadLevel(worldMapName);
    Settle(*game);
    std::printf("world map frame (Update + Render): %.1f us\n", FrameCost(*game, frames, false));
    Breakdown(*game, frames);
  }

  std::remove(saveFileName);
  return 0;
}
