// The music loop: a slow chord pad, a soft bass and a sparse bell melody, from content/sounds/music.txt.
#pragma once

#include <string>
#include <vector>

#include "synth_voice.h"

// The loop's sources. Each chord lasts beatsPerChord beats; the pad plays all its notes, the
// bass its first. On each beat a bell plays with bellChance, walking the scale by small steps
// from a seeded random sequence (never on two beats in a row, so the melody keeps room to breathe).
struct MusicLoop {
  double tempo = 60.0;  // beats per minute
  int beatsPerChord = 8;
  std::vector<std::vector<double>> chords;  // note frequencies, Hz
  std::vector<double> scale;                // the bells' notes, Hz, low to high
  double bellChance = 0.3;
  uint64_t seed = 1;
  double peak = 0.3;
  Voice pad, bass, bell;  // templates: the loop fills in freq, start and hold
};

// Lines: "tempo N", "beats_per_chord N", "chord NOTE...", "scale NOTE...", "bell_chance P",
// "seed N", "peak P", and "pad|bass|bell key=value..." (synth_voice.h). Notes are written
// like A2, C#4 or Bb3. False with "line N: ..." in *error for anything it cannot read.
bool ReadMusicLoop(const std::string& path, MusicLoop* music, std::string* error);

// The loop's samples at `rate`. Notes that ring past the end are folded back onto its start,
// so it repeats without a seam.
std::vector<float> RenderMusicLoop(const MusicLoop& music, int rate);
