// A sound player that only writes down what it was asked to play, installed for one test.
#pragma once

#include <algorithm>
#include <vector>

#include "audio/sound_player.h"

class RecordingSoundPlayer : public SoundPlayer {
 public:
  RecordingSoundPlayer() { InstallSoundPlayer(this); }
  ~RecordingSoundPlayer() override { InstallSoundPlayer(nullptr); }
  RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
  RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

  void Play(SoundId id) override { played.push_back(id); }
  void SetSoundOn(bool on) override { soundOn = on; }
  void SetMusicOn(bool on) override { musicOn = on; }
  // Written down as the number of effects played before the cut.
  void CutLevelSounds() override { cuts.push_back(played.size()); }

  bool HasMusic() const override { return hasMusic; }

  int Count(SoundId id) const { return int(std::count(played.begin(), played.end(), id)); }

  std::vector<SoundId> played;
  std::vector<size_t> cuts;
  bool soundOn = true;
  bool musicOn = true;
  bool hasMusic = true;
};
