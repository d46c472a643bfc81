// Benchmark: CPU cost of one game frame (Update + Render) headless, on the busiest level and on
// the world map, with its parts: the two timeline passes, the ripple and the status text.
//
// Then the sound's cost: the game's side of it (the mixer's calls) on the main thread, and the
// mixing thread's, per 1/60 s of audio mixed, with SDL's disk driver standing in for a sound
// card; the runs with and without sound make the same moves.
//
// Usage: bench_frame [GAME_DIR] [FRAMES]. GAME_DIR holds levels.dat and graphics/ (default
// ../game, the build's game directory seen from build/bench). Nothing is written there.
// Times are CPU time of this process (the machine may be shared), in microseconds.
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "audio/mixer_sound_player.h"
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

// One frame of 1/60 s; with moves, a random direction key every 20 frames and an undo after a
// win or a fall, so that hops, breaking tiles and rewinds are always playing.
void PlayFrame(HexPuzzle& game, int frame, unsigned& seed, bool moves) {
  static const int keys[6] = {'w', 'e', 'd', 's', 'a', 'q'};
  if (moves && frame % 20 == 0) {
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
}

double FrameCost(HexPuzzle& game, int frames, bool moves) {
  unsigned seed = 12345;
  int frame = 0;
  return MicrosecondsPer(frames, [&] { PlayFrame(game, ++frame, seed, moves); });
}

double ThreadMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// CPU of the main thread and of the whole process over `frames` moving frames played at 60 a
// second of real time, so the mixer (if one is installed) mixes alongside as it would in play.
// Every run starts the level afresh with the same key seed, so runs with and without sound make
// the same moves and hear the same events.
struct RealTimeCost {
  double mainThread = 0;  // us
  double process = 0;     // us
};
RealTimeCost RealTimeFrames(HexPuzzle& game, const std::string& level, int frames) {
  game.LoadLevel(level.c_str());
  Settle(game);
  RealTimeCost cost;
  const double process0 = CpuMicroseconds();
  double mainThread = 0;
  const Uint32 start = SDL_GetTicks();
  unsigned seed = 12345;
  for (int i = 0; i < frames; ++i) {
    const double t0 = ThreadMicroseconds();
    PlayFrame(game, i + 1, seed, true);
    mainThread += ThreadMicroseconds() - t0;
    const Uint32 due = start + Uint32((i + 1) * 1000 / 60);
    const Uint32 now = SDL_GetTicks();
    if (due > now) SDL_Delay(due - now);
  }
  cost.mainThread = mainThread;
  cost.process = CpuMicroseconds() - process0;
  return cost;
}

// Passes every call on to the mixer and adds up the main thread's CPU time spent in them: the
// game's side of the sound (the cues are scheduled whether or not a player is installed).
class TimedSoundPlayer : public SoundPlayer {
 public:
  explicit TimedSoundPlayer(SoundPlayer& inner) : inner(inner) {}
  void Play(SoundId id) override {
    const double t0 = ThreadMicroseconds();
    inner.Play(id);
    microseconds += ThreadMicroseconds() - t0;
    ++plays;
  }
  void SetSoundOn(bool on) override { inner.SetSoundOn(on); }
  void SetMusicOn(bool on) override { inner.SetMusicOn(on); }
  bool HasMusic() const override { return inner.HasMusic(); }
  void CutLevelSounds() override {
    const double t0 = ThreadMicroseconds();
    inner.CutLevelSounds();
    microseconds += ThreadMicroseconds() - t0;
  }
  SoundPlayer& inner;
  double microseconds = 0;
  int plays = 0;
};

// One run with the mixer open (effects and music on).
struct SoundRun {
  RealTimeCost cost;
  double callMicroseconds = 0;  // the main thread's, in the mixer's calls
  int plays = 0;                // effects started
  double audioSeconds = 0;      // written by the disk driver; it may run ahead of real time
};
SoundRun SoundFrames(HexPuzzle& game, const std::string& level, int frames, const std::string& file) {
  SoundRun run;
  {
    MixerSoundPlayer mixer(true, true);
    if (!mixer.IsOpen()) return run;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    TimedSoundPlayer timed(mixer);
    InstallSoundPlayer(&timed);
    run.cost = RealTimeFrames(game, level, frames);
    InstallSoundPlayer(nullptr);
    run.callMicroseconds = timed.microseconds;
    run.plays = timed.plays;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f != nullptr) {
      std::fseek(f, 0, SEEK_END);
      run.audioSeconds = double(std::ftell(f)) / (rate * channels * ((format & 0xFF) / 8));
      std::fclose(f);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Silent and sounding runs taken in turns, so a change in the machine's load falls on both.
// The game's side is the main thread's time in the mixer's calls (the difference of whole frames
// between two runs varies by more than it under a shared machine's load); the mixing thread's,
// with the disk driver's writing, is the process's CPU beyond the main thread's, less the silent
// run's, per 1/60 s of audio produced. The lost-position warning is off: its search caches
// what it has proven, so a second run would search less than the first.
void AudioCost(HexPuzzle& game, const std::string& level, int frames, int pairs) {
  const std::string file = "/tmp/pebbleskip_bench_audio.raw";
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const bool warning = displayOptions.lostWarning;
  displayOptions.lostWarning = false;
  std::vector<double> gameSide, perPlay, mixing;
  std::vector<int> plays;
  double audioSeconds = 0;
  for (int i = 0; i < pairs; ++i) {
    const RealTimeCost silent = RealTimeFrames(game, level, frames);
    const SoundRun sound = SoundFrames(game, level, frames, file);
    if (sound.audioSeconds <= 0) {
      std::printf("sound: no audio device (%s)\n", SDL_GetError());
      break;
    }
    audioSeconds = sound.audioSeconds;
    plays.push_back(sound.plays);
    gameSide.push_back(sound.callMicroseconds / frames);
    perPlay.push_back(sound.plays > 0 ? sound.callMicroseconds / sound.plays : 0);
    mixing.push_back(((sound.cost.process - sound.cost.mainThread) - (silent.process - silent.mainThread)) /
                     (sound.audioSeconds * 60));
  }
  displayOptions.lostWarning = warning;
  std::remove(file.c_str());
  if (gameSide.empty()) return;
  std::printf("sound (effects and music on, median of %d pairs of %d frames in real time, %d effects started):\n",
              int(gameSide.size()), frames, plays[0]);
  if (std::count(plays.begin(), plays.end(), plays[0]) != int(plays.size()))
    std::printf("  (the runs started different numbers of effects: the moves were not the same)\n");
  std::printf("  game side (the mixer's calls)  %6.2f us per frame, %.1f us per effect started\n", Median(gameSide),
              Median(perPlay));
  std::printf("  mixing thread                  %6.1f us per 1/60 s of audio (%.1f s mixed per run)\n", Median(mixing),
              audioSeconds);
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

    // In real time: three pairs of at most 10 s of play each.
    AudioCost(*game, busiest, frames < 600 ? frames : 600, 3);

    game->progress.Find(firstLevelName, true)->bestScore = 1;
    game->LoadLevel(worldMapName);
    Settle(*game);
    std::printf("world map frame (Update + Render): %.1f us\n", FrameCost(*game, frames, false));
    Breakdown(*game, frames);
  }

  std::remove(saveFileName);
  return 0;
}
