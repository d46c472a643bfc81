// Writes mono 16-bit PCM WAV files, the form SDL_mixer and SDL_LoadWAV both read.
#pragma once

#include <string>
#include <vector>

// Samples in [-1, 1] (clamped, rounded to the nearest step); false when the file cannot be
// written completely.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);
