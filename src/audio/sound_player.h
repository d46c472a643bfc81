// The narrow interface through which the game plays sounds, with a silent implementation.
#pragma once

#include "audio/sound_id.h"

// Plays effects at once (mixing with those already sounding) and the music loop. The game
// reaches its player through Sounds(); until the shell installs a real one it is silent, so the
// tests, the solver and the tools never open an audio device.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts the effect now; nothing while effects are off or the effect could not be loaded.
  virtual void Play(SoundId id) = 0;
  // Effects on or off; turning them off also silences the effects still sounding.
  virtual void SetSoundOn(bool on) = 0;
  // The music loop on (it starts from its beginning) or off (it stops).
  virtual void SetMusicOn(bool on) = 0;
  // Stops the level's effects still sounding (IsLevelSound), when the level restarts or is
  // left; the menus' effects and the music play on.
  virtual void CutLevelSounds() = 0;
  // True when there is a music loop to play; the options offer the Music switch only then (a
  // data folder without the loop has none, and without an audio device nothing plays).
  virtual bool HasMusic() const = 0;
  // Loads the effects and the music loop that were missing when the player started and are
  // there now (the browser fetches them after the game has started); the music then plays if
  // it is on.
  virtual void LoadLateSounds() {}
};

class NullSoundPlayer : public SoundPlayer {
 public:
  void Play(SoundId) override {}
  void SetSoundOn(bool) override {}
  void SetMusicOn(bool) override {}
  void CutLevelSounds() override {}
  bool HasMusic() const override { return false; }
};

// The player the game's sounds go to: a shared NullSoundPlayer until one is installed.
SoundPlayer& Sounds();
// Installs a player (not owned; it must stay alive while installed); null goes back to silence.
void InstallSoundPlayer(SoundPlayer* player);
