// The installed sound player and the silent default.
#include "audio/sound_player.h"

namespace {
NullSoundPlayer silence;
SoundPlayer* installed = &silence;
}  // namespace

SoundPlayer& Sounds() { return *installed; }

void InstallSoundPlayer(SoundPlayer* player) { installed = player != nullptr ? player : &silence; }
