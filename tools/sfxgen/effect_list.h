// The sound effects' sources: content/sounds/effects.txt read into named lists of voices.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "synth_voice.h"

struct Effect {
  double peak = 0.5;  // the loudest sample after rendering, as a share of full scale
  std::vector<Voice> voices;
};

// The file: "[name] peak=P" opens an effect, each following line is one voice of "key=value"
// words (synth_voice.h); '#' starts a comment. False with "line N: ..." in *error when a line
// cannot be read, an effect has no voice or a name repeats.
bool ReadEffectList(const std::string& path, std::map<std::string, Effect>* effects, std::string* error);

// Renders an effect at `rate`: its voices summed, then scaled so the loudest sample is `peak`.
// The noise of voice i is seeded from the name and i, so each effect has its own noise.
std::vector<float> RenderEffect(const std::string& name, const Effect& effect, int rate);

// Scales samples so the largest magnitude is peak (nothing for silence).
void Normalise(std::vector<float>& samples, double peak);
// A seed from a name (FNV-1a), the same on every machine.
uint64_t NameSeed(const std::string& name);
