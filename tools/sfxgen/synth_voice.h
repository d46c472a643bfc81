// One voice of a synthesised sound: an oscillator or noise, its envelope, pitch sweep and filters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A value that moves from start to end over the voice's length (exponentially for frequencies,
// so a sweep sounds even); start == end holds it.
struct Sweep {
  double start = 0.0;
  double end = 0.0;
  double At(double f) const;  // f in [0, 1]; both ends must be > 0 unless they are equal
};

// Times are in seconds. The voice sounds from `start` for attack + hold + release; the envelope
// rises linearly, holds at 1 and falls along a squared curve to 0, so it never ends in a click.
struct Voice {
  Wave wave = Wave::Sine;
  Sweep freq{440.0, 440.0};  // Hz; for noise the rate at which a new random value is taken (0: every sample)
  double duty = 0.5;         // square wave's high share
  double start = 0.0;
  double attack = 0.005;
  double hold = 0.0;
  double release = 0.1;
  double gain = 1.0;
  Sweep lowpass{0.0, 0.0};    // Hz, 0 = no low-pass
  Sweep highpass{0.0, 0.0};   // Hz, 0 = no high-pass
  double vibratoRate = 0.0;   // Hz
  double vibratoDepth = 0.0;  // semitones
  int repeat = 1;             // the voice sounds this many times ...
  double repeatGap = 0.0;     // ... this far apart, each repeat `repeatGain` times the one before
  double repeatGain = 1.0;
  double repeatPitch = 1.0;  // and its frequency multiplied by this

  double Length() const { return attack + hold + release; }
  double End() const { return start + (repeat - 1) * repeatGap + Length(); }
};

// Reads "key=value" words into a voice; false with a message in *error for an unknown key or a
// value out of its range. Sweeps are written "from:to".
bool ParseVoice(const std::vector<std::string>& words, Voice* voice, std::string* error);

// Adds the voice into out (mono, `rate` samples per second), growing out as needed. Noise is
// drawn from `seed`, so a voice renders the same samples on every run.
void RenderVoice(const Voice& voice, uint64_t seed, int rate, std::vector<float>& out);
