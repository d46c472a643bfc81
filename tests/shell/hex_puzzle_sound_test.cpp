// The game's sounds in time with its clock: cues sound as their stages start, never while an undo
// plays back, never after a restart; and the real mixer under SDL's disk audio driver.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/mixer_sound_player.h"
#include "hex_puzzle_fixture.h"
#include "support/recording_sound_player.h"

namespace hex_puzzle_test {
namespace {

class SoundTimingTest : public HexPuzzleFixture {
 protected:
  // Starts on the open field with nothing heard yet.
  void StartInLevel() {
    StartGame();
    FinishFade();
    ASSERT_EQ(game->GetTile(game->playerPos), Floor);
    sounds.played.clear();
    sounds.cuts.clear();
  }
  void Step(int key, int modifiers = 0) {
    game->KeyPressed(key, modifiers);
    game->KeyReleased(key);
  }
  RecordingSoundPlayer sounds;
};

// Each cue sounds in the first frame whose clock reaches its time, and in no frame before.
TEST_F(SoundTimingTest, EachSoundStartsInTheFrameItsStageStarts) {
  StartInLevel();
  Step('s');
  const std::vector<SoundCue> cues = game->timeline.sounds.Pending();
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].id, SoundId::Hop);
  EXPECT_EQ(cues[1].id, SoundId::LandFloor);
  // The cues are the hop's stage and its end.
  const StageList& players = game->timeline.playerList;
  const double hopStart = players.StartTimeAt(players.count - 1);
  EXPECT_DOUBLE_EQ(cues[0].time, hopStart);
  EXPECT_GT(cues[1].time, hopStart + 0.3);

  size_t next = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frame(0.03);
    std::vector<SoundId> expected;
    for (const SoundCue& c : cues)
      if (c.time <= game->timeNow) expected.push_back(c.id);
    EXPECT_EQ(sounds.played, expected) << "clock " << game->timeNow;
    next = expected.size();
  }
  EXPECT_EQ(next, cues.size());
}

// A pressed undo with nothing left to take back is heard as its own short sound (a key or a right
// click); a held key repeating it stays quiet, and an undo that takes a move back is not it.
TEST_F(SoundTimingTest, AnUndoWithNothingLeftIsHeardOncePerPress) {
  StartInLevel();
  Step('z');
  EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::UndoEmpty});
  game->Mouse(320, 240, 0, 0, 4, 0, 4);
  game->Mouse(320, 240, 0, 0, 0, 4, 0);
  EXPECT_EQ(sounds.played, (std::vector<SoundId>{SoundId::UndoEmpty, SoundId::UndoEmpty}));
  sounds.played.clear();
  game->KeyPressed('u', 0);
  for (int i = 0; i < 10; ++i) Frame(0.05);  // held: the repeats find nothing and say nothing
  game->KeyReleased('u');
  EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::UndoEmpty});
  sounds.played.clear();
  Step('s');
  for (int i = 0; i < 40; ++i) Frame(0.05);
  sounds.played.clear();
  Step('z');
  Frame(0.01);
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundId::UndoEmpty), 0);
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundId::Undo), 1);
}

TEST_F(SoundTimingTest, AnUndoIsHeardOnceAndThePlaybackIsSilent) {
  struct Case {
    const char* what;
    int framesBeforeUndo;  // frames of 0.05 s between the move and the undo
  };
  const Case cases[] = {{"after the move has played", 30}, {"halfway through the hop", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartInLevel();
    Step('s');
    for (int i = 0; i < c.framesBeforeUndo; ++i) Frame(0.05);
    sounds.played.clear();
    Step('z');
    ASSERT_GE(game->rewindTarget, 0.0);
    for (int i = 0; i < 60; ++i) Frame(0.05);
    EXPECT_LT(game->rewindTarget, 0.0) << "the playback has ended";
    EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::Undo});
    EXPECT_TRUE(game->timeline.sounds.Pending().empty()) << "the taken-back move's sounds are gone";
    TearDown();
    SetUp();
  }
}

TEST_F(SoundTimingTest, RestartingOrLeavingCutsTheLevelsPendingSounds) {
  struct Case {
    const char* what;
    bool restart;  // else back to the map
  };
  const Case cases[] = {{"Ctrl+R", true}, {"to the map", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartInLevel();
    Step('s');
    Frame(0.05);
    ASSERT_EQ(sounds.played, std::vector<SoundId>{SoundId::Hop});
    ASSERT_TRUE(sounds.cuts.empty());
    if (c.restart)
      Step('r', KMOD_LCTRL);
    else
      ASSERT_TRUE(game->LoadLevel(kMap));
    // The hop still sounding is cut at once, and the landing to come never sounds.
    EXPECT_EQ(sounds.cuts, std::vector<size_t>{1});
    for (int i = 0; i < 40; ++i) Frame(0.05);
    EXPECT_EQ(sounds.Count(SoundId::LandFloor), 0);
    EXPECT_EQ(sounds.cuts.size(), 1u);
    TearDown();
    SetUp();
  }
}

TEST_F(SoundTimingTest, TheWinIsHeardWhenTheWinningMoveHasPlayed) {
  StartInLevel();
  ASSERT_TRUE(game->LoadLevel(kTwoStepLevel));
  FinishFade();
  Step('d');
  FinishMove();
  Step('d');
  ASSERT_TRUE(game->won);
  const double end = game->undoRecords[game->undoCount - 1].endTime;
  // Cued once, with the winning move, at its end.
  int winCues = 0;
  for (const SoundCue& cue : game->timeline.sounds.Pending()) {
    if (cue.id != SoundId::Win) continue;
    ++winCues;
    EXPECT_DOUBLE_EQ(cue.time, end);
  }
  EXPECT_EQ(winCues, 1);
  sounds.played.clear();
  while (game->timeNow + 0.05 < end) {
    Frame(0.05);
    EXPECT_EQ(sounds.Count(SoundId::Win), 0) << "clock " << game->timeNow;
  }
  for (int i = 0; i < 30; ++i) Frame(0.05);
  EXPECT_EQ(sounds.Count(SoundId::Win), 1);
}

off_t FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// The real mixer with the generated sounds, its output written by SDL's disk audio driver.
class MixerOutputTest : public HexPuzzleFixture {
 protected:
  // Plays a level for about a second of real time and returns the bytes the driver wrote.
  std::vector<unsigned char> Output(bool soundOn, bool musicOn, bool move) {
    const std::string file = directory + "/audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::vector<unsigned char> bytes;
    {
      MixerSoundPlayer mixer(soundOn, musicOn);
      EXPECT_TRUE(mixer.IsOpen()) << SDL_GetError();
      InstallSoundPlayer(&mixer);
      StartGame();
      FinishFade();
      if (move) {
        game->KeyPressed('s', 0);
        game->KeyReleased('s');
      }
      for (int i = 0; i < 40; ++i) {
        Frame(0.025);
        SDL_Delay(25);
      }
      InstallSoundPlayer(nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
  }
};

TEST_F(MixerOutputTest, AMoveIsHeardAndNothingWhenSoundIsOff) {
  const std::string sounds = std::string(PEBBLESKIP_GAME_DIR) + "/sounds";
  ASSERT_EQ(symlink(sounds.c_str(), "sounds"), 0);
  struct Case {
    const char* what;
    bool soundOn, musicOn, move, heard;
  };
  const Case cases[] = {{"a move with sound on", true, false, true, true},
                        {"a move with sound off", false, false, true, false},
                        {"music alone", false, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> bytes = Output(c.soundOn, c.musicOn, c.move);
    // About a second of 16-bit stereo at 22050 Hz; the driver may have written a little less.
    ASSERT_GT(bytes.size(), 22050u);
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      loudest = std::max(loudest, std::abs(int(int16_t(bytes[i] | bytes[i + 1] << 8))));
    if (c.heard)
      EXPECT_GT(loudest, 1000);
    else
      EXPECT_EQ(loudest, 0);
    delete game;
    game = nullptr;
    currentState = nullptr;
  }
}

// The restart's cut on the real mixer: the level's effect stops at once, a menu's plays on. Each
// effect is started straight after the device opens and the driver's output is read from the
// effect's first sound on.
TEST_F(MixerOutputTest, ACutHaltsTheLevelsEffectsAndNotTheMenus) {
  const std::string sounds = std::string(PEBBLESKIP_GAME_DIR) + "/sounds";
  ASSERT_EQ(symlink(sounds.c_str(), "sounds"), 0);
  struct Case {
    const char* what;
    SoundId id;
    bool cut, heardAfterCut;
  };
  // The win lasts over a second and the fireworks half a second, both loud at 0.1 to 0.25 s.
  const Case cases[] = {{"the win, not cut", SoundId::Win, false, true},
                        {"the win, cut", SoundId::Win, true, false},
                        {"the fireworks, cut", SoundId::Firework, true, true}};
  const std::string file = directory + "/audio.raw";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
      MixerSoundPlayer mixer(true, false);
      EXPECT_TRUE(mixer.IsOpen()) << SDL_GetError();
      mixer.Play(c.id);
      if (c.cut) mixer.CutLevelSounds();
      // Until the driver has written half a second past the effect's start (a loaded machine
      // may hold its thread back), at most ten seconds.
      const off_t wanted = FileSize(file) + 22050 * 4 / 2;
      for (int waited = 0; waited < 10000 && FileSize(file) < wanted; waited += 20) SDL_Delay(20);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 16-bit stereo at 22050 Hz.
    std::vector<int> samples;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) samples.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
    size_t onset = 0;
    while (onset < samples.size() && samples[onset] == 0) ++onset;
    const size_t from = onset + 2 * 2205, to = onset + 2 * 5512;
    if (c.heardAfterCut) {
      ASSERT_GE(samples.size(), to) << "the effect was never heard";
    }
    int loudest = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) loudest = std::max(loudest, std::abs(samples[i]));
    if (c.heardAfterCut)
      EXPECT_GT(loudest, 1000);
    else
      EXPECT_EQ(loudest, 0);
  }
}

}  // namespace
}  // namespace hex_puzzle_test
