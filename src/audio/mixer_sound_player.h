// Sound through SDL_mixer: the effects and the music loop read from the data folder's sounds/.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "audio/sound_player.h"

// Opens the audio device when constructed and closes it when destroyed. Without a device (a
// server, SDL_AUDIODRIVER=dummy with no mixer output, a busy sound card) or without a file, the
// game simply stays silent: nothing here is an error the player must see.
class MixerSoundPlayer : public SoundPlayer {
 public:
  MixerSoundPlayer(bool soundOn, bool musicOn);
  ~MixerSoundPlayer() override;
  MixerSoundPlayer(const MixerSoundPlayer&) = delete;
  MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

  void Play(SoundId id) override;
  void SetSoundOn(bool on) override;
  void SetMusicOn(bool on) override;
  void CutLevelSounds() override;
  bool HasMusic() const override { return music != nullptr; }
  void LoadLateSounds() override;

  // True when the audio device is open.
  bool IsOpen() const { return open; }

 private:
  bool open = false;
  bool soundOn;
  bool musicOn;
  Mix_Chunk* chunks[kSoundCount] = {};
  Mix_Music* music = nullptr;
  // The music file's bytes, which the music reads while it plays.
  std::vector<uint8_t> musicBytes;
};
