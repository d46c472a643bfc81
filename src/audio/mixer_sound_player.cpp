// Opens SDL_mixer, loads the effects and the music loop, and plays them.
#include "audio/mixer_sound_player.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "resources/file_access.h"

#include "resources/game_folders.h"

namespace {

// The generated files are mono at 22050 Hz; the device runs at that rate so nothing is
// resampled. 512 frames are 23 ms: short enough that an effect starts with the stage it
// belongs to.
constexpr int kRate = 22050;
constexpr int kBufferFrames = 512;
// The level's effects have channels of their own, enough for a laser volley with its hits and a
// splash at once, so a restart can halt them all and a menu's click never takes one over; in
// each group the oldest effect gives way when all are busy.
constexpr int kLevelChannels = 12;
constexpr int kMenuChannels = 4;
constexpr int kLevelGroup = 1;
constexpr int kMenuGroup = 2;
// The music sits well under the effects and never tires: about a third of full volume.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 3 / 8;

// The music loop's file is sfxgen's WAV; the browser's build packs it as Ogg Vorbis instead (a
// tenth of the download) and names that extension (web/web.mk).
#ifndef PEBBLESKIP_MUSIC_EXTENSION
#define PEBBLESKIP_MUSIC_EXTENSION ".wav"
#endif

// Largest sound file read: the music loop is a few megabytes; anything far larger is not ours.
constexpr size_t kMaxSoundFileSize = 64u * 1024u * 1024u;

std::string SoundPath(const char* name, const char* extension = ".wav") {
  return DataPath((std::string("sounds/") + name + extension).c_str());
}

// An effect decoded from the file's bytes, read by the game's own file access (a FIFO or a
// device under the name can neither hang nor feed the game); null when it cannot be had.
Mix_Chunk* LoadChunk(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path.c_str(), kMaxSoundFileSize, &bytes) != FileStatus::kOk || bytes.empty()) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The chunk holds its own decoded copy; the bytes may go.
  return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

}  // namespace

MixerSoundPlayer::MixerSoundPlayer(bool soundOn, bool musicOn) : soundOn(soundOn), musicOn(musicOn) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) return;
  open = true;
  Mix_AllocateChannels(kLevelChannels + kMenuChannels);
  Mix_GroupChannels(0, kLevelChannels - 1, kLevelGroup);
  Mix_GroupChannels(kLevelChannels, kLevelChannels + kMenuChannels - 1, kMenuGroup);
  Mix_VolumeMusic(kMusicVolume);
  LoadLateSounds();
}

void MixerSoundPlayer::LoadLateSounds() {
  if (!open) return;
  for (int i = 0; i < kSoundCount; ++i) {
    if (chunks[i] == nullptr) chunks[i] = LoadChunk(SoundPath(SoundFileName(SoundId(i))));
  }
  if (music != nullptr) return;
  // The music streams from memory while it plays: its bytes live as long as it does.
  if (ReadWholeFile(SoundPath(kMusicFileName, PEBBLESKIP_MUSIC_EXTENSION).c_str(), kMaxSoundFileSize, &musicBytes) ==
          FileStatus::kOk &&
      !musicBytes.empty()) {
    SDL_RWops* stream = SDL_RWFromConstMem(musicBytes.data(), int(musicBytes.size()));
    if (stream) music = Mix_LoadMUSType_RW(stream, MUS_NONE, 1);
  }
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
  const int group = IsLevelSound(id) ? kLevelGroup : kMenuGroup;
  int channel = Mix_GroupAvailable(group);
  if (channel < 0) {
    channel = Mix_GroupOldest(group);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  Mix_PlayChannel(channel, chunks[i], 0);
}

void MixerSoundPlayer::CutLevelSounds() {
  if (open) Mix_HaltGroup(kLevelGroup);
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
