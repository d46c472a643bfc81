// Opens SDL_mixer, loads the effects and the music loop, and plays them.
#include "audio/mixer_sound_player.h"

#include <SDL.h>

#include <string>

#include "resources/game_folders.h"

namespace {

// The generated files are mono at 22050 Hz; the device runs at that rate so nothing is
// resampled. 512 frames are 23 ms: short enough that an effect starts with the stage it
// belongs to.
constexpr int kRate = 22050;
constexpr int kBufferFrames = 512;
// Enough channels for a laser volley with its hits and a splash at once; the oldest is
// taken over when all are busy.
constexpr int kChannels = 16;
// The music sits well under the effects and never tires: about a third of full volume.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 3 / 8;

std::string SoundPath(const char* name) { return DataPath((std::string("sounds/") + name + ".wav").c_str()); }

}  // namespace

MixerSoundPlayer::MixerSoundPlayer(bool soundOn, bool musicOn) : soundOn(soundOn), musicOn(musicOn) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) return;
  open = true;
  Mix_AllocateChannels(kChannels);
  for (int i = 0; i < kSoundCount; ++i) chunks[i] = Mix_LoadWAV(SoundPath(SoundFileName(SoundId(i))).c_str());
  music = Mix_LoadMUS(SoundPath(kMusicFileName).c_str());
  Mix_VolumeMusic(kMusicVolume);
  SetMusicOn(musicOn);
}

MixerSoundPlayer::~MixerSoundPlayer() {
  if (!open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music != nullptr) Mix_FreeMusic(music);
  for (Mix_Chunk* chunk : chunks)
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

void MixerSoundPlayer::Play(SoundId id) {
  const int i = int(id);
  if (!open || !soundOn || i < 0 || i >= kSoundCount || chunks[i] == nullptr) return;
  if (Mix_PlayChannel(-1, chunks[i], 0) < 0) {
    // Every channel busy: the one that started first gives way.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      Mix_PlayChannel(oldest, chunks[i], 0);
    }
  }
}

void MixerSoundPlayer::SetSoundOn(bool on) {
  soundOn = on;
  if (open && !on) Mix_HaltChannel(-1);
}

void MixerSoundPlayer::SetMusicOn(bool on) {
  musicOn = on;
  if (!open || music == nullptr) return;
  if (on && !Mix_PlayingMusic()) {
    Mix_PlayMusic(music, -1);
  } else if (!on) {
    Mix_HaltMusic();
  }
}
