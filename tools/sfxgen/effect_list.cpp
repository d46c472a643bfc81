// Reads the effect list and renders each effect from its voices.
#include "effect_list.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Entries go straight into *effects while the lines are read, so after a failure the map still
// holds what came before the bad line. It should be empty on entry, as a name already in it counts
// as a repeat.
bool ReadEffectList(const std::string& path, std::map<std::string, Effect>* effects, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line, current;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    *error = path + ": line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // An effect ends only at the next header or at the end of the file, so both places ask this. The
  // empty test comes first because operator[] would otherwise create an effect with no name.
  auto finished = [&]() { return current.empty() || !(*effects)[current].voices.empty(); };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.size() > 4096) return fail("line too long");
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream in_words(line);
    std::vector<std::string> words;
    for (std::string w; in_words >> w;) words.push_back(w);
    if (words.empty()) continue;
    if (words[0].front() == '[') {
      if (!finished()) return fail("effect \"" + current + "\" has no voice");
      if (words[0].size() < 3 || words[0].back() != ']') return fail("an effect name is written [name]");
      current = words[0].substr(1, words[0].size() - 2);
      // This must come before operator[] below, which creates the entry.
      if (effects->count(current)) return fail("effect \"" + current + "\" appears twice");
      Effect& e = (*effects)[current];
      for (size_t i = 1; i < words.size(); ++i) {
        char* end = nullptr;
        if (words[i].rfind("peak=", 0) != 0) return fail("unknown effect setting \"" + words[i] + "\"");
        e.peak = std::strtod(words[i].c_str() + 5, &end);
        // Text left after the number, as in "0.5x", stops *end from being 0. The range is tested
        // through a negation so that NaN is refused too.
        if (*end || !(e.peak > 0.0 && e.peak <= 0.95)) return fail("peak must lie in (0, 0.95]");
      }
      continue;
    }
    if (current.empty()) return fail("a voice before the first [name]");
    Voice voice;
    std::string why;
    if (!ParseVoice(words, &voice, &why)) return fail(why);
    (*effects)[current].voices.push_back(voice);
  }
  if (!finished()) return fail("effect \"" + current + "\" has no voice");
  return true;
}

uint64_t NameSeed(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

void Normalise(std::vector<float>& samples, double peak) {
  double top = 0.0;
  for (float s : samples) top = std::max(top, double(std::fabs(s)));
  // Silence has no peak to scale from, and dividing by it would fail.
  if (top <= 0.0) return;
  const double scale = peak / top;
  for (float& s : samples) s = float(s * scale);
}

std::vector<float> RenderEffect(const std::string& name, const Effect& effect, int rate) {
  std::vector<float> out;
  // RenderVoice adds into out and lengthens it as needed, so voices overlap according to their
  // start times.
  for (size_t i = 0; i < effect.voices.size(); ++i) RenderVoice(effect.voices[i], NameSeed(name) + i, rate, out);
  // Ten quiet milliseconds at the end, so back-to-back plays of one effect never touch.
  out.resize(out.size() + size_t(rate / 100), 0.0f);
  // Scaling waits until all voices are summed, so their gains set only the balance between them.
  Normalise(out, effect.peak);
  return out;
}
