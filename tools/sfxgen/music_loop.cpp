// Reads and composes the music loop.
#include "music_loop.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "effect_list.h"

namespace {

// "A4" = 440 Hz; letter, optional # or b, octave 0..8.
bool NoteFrequency(const std::string& name, double* hz) {
  // Indexed by letter from A, but octave numbers change at C, so A and B are the highest notes of
  // their octave.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  // The index moves on only past an accidental, so the next test finds the octave digit in both
  // "A4" and "Bb3".
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // The digit must be the last character, which refuses "A44" and a bare "Bb".
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
  // A4 gives 12 * (4 + 1) + 9 = 69, the note the formula below maps to 440 Hz. Cb4 gives 59, the
  // same as B3.
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  *hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// splitmix64 again, so the melody is the same on every run.
struct MelodyRng {
  uint64_t state;
  double Unit() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The top 53 bits fit a double exactly, so the result lies in [0, 1) and a step drawn from it
    // stays below 5.
    return double((z ^ (z >> 31)) >> 11) * (1.0 / 9007199254740992.0);
  }
};

}  // namespace

// Lines may come in any order. Each chord line adds a chord, while a second scale or number line
// replaces the first. *music is changed as lines are read, so it is partly filled after a failure.
bool ReadMusicLoop(const std::string& path, MusicLoop* music, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    *error = path + ": line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.size() > 4096) return fail("line too long");
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words_in(line);
    std::vector<std::string> words;
    for (std::string w; words_in >> w;) words.push_back(w);
    if (words.empty()) continue;
    const std::string& key = words[0];
    // False for a missing or extra word, trailing text or a value out of range. The key's branch
    // is then skipped and the chain ends in the "cannot read" error.
    auto number = [&](double lo, double hi, double* out) {
      char* end = nullptr;
      if (words.size() != 2) return false;
      *out = std::strtod(words[1].c_str(), &end);
      return !*end && *out >= lo && *out <= hi;
    };
    double n = 0;
    if (key == "chord" || key == "scale") {
      std::vector<double> notes;
      for (size_t i = 1; i < words.size(); ++i) {
        double hz;
        if (!NoteFrequency(words[i], &hz)) return fail("bad note \"" + words[i] + "\"");
        notes.push_back(hz);
      }
      // RenderMusicLoop takes a chord's first note for the bass, so no chord may be empty.
      if (notes.empty()) return fail(key + " needs notes");
      if (key == "chord")
        music->chords.push_back(notes);
      else
        music->scale = notes;
    } else if (key == "pad" || key == "bass" || key == "bell") {
      // ParseVoice changes only the settings it is given, so a second line for the same voice adds
      // to the first.
      Voice& v = key == "pad" ? music->pad : key == "bass" ? music->bass : music->bell;
      std::string why;
      if (!ParseVoice(std::vector<std::string>(words.begin() + 1, words.end()), &v, &why)) return fail(why);
    } else if (key == "tempo" && number(20, 240, &n)) {
      music->tempo = n;
    } else if (key == "beats_per_chord" && number(1, 64, &n) && n == std::floor(n)) {
      music->beatsPerChord = int(n);
    } else if (key == "bell_chance" && number(0, 1, &n)) {
      music->bellChance = n;
    } else if (key == "seed" && number(0, 1e15, &n) && n == std::floor(n)) {
      // Whole numbers up to 1e15 are exact in a double, so the seed arrives unchanged.
      music->seed = uint64_t(n);
    } else if (key == "peak" && number(0.01, 0.95, &n)) {
      music->peak = n;
    } else {
      return fail("cannot read \"" + line + "\"");
    }
  }
  if (music->chords.empty() || music->scale.empty()) return fail("the loop needs chords and a scale");
  return true;
}

// Needs at least one chord and a scale, as ReadMusicLoop ensures. At tempo 60 with 8 beats per
// chord, four chords make a loop of 32 seconds.
std::vector<float> RenderMusicLoop(const MusicLoop& music, int rate) {
  const double beat = 60.0 / music.tempo;
  const double chordLength = beat * music.beatsPerChord;
  const double loopLength = chordLength * double(music.chords.size());
  const size_t loopSamples = size_t(std::lround(loopLength * rate));
  std::vector<float> out;
  uint64_t voiceSeed = music.seed;
  for (size_t c = 0; c < music.chords.size(); ++c) {
    const double at = c * chordLength;
    for (size_t k = 0; k < music.chords[c].size(); ++k) {
      // Two pad voices a few cents apart beat slowly against each other: a soft chorus.
      for (double detune : {0.997, 1.003}) {
        Voice v = music.pad;
        v.freq = Sweep{music.chords[c][k] * detune, music.chords[c][k] * detune};
        v.start = at;
        // Attack and hold together fill the chord, so the release rings into the next one and the
        // chords blend. An attack longer than the chord leaves no hold.
        v.hold = std::max(0.0, chordLength - v.attack);
        RenderVoice(v, ++voiceSeed, rate, out);
      }
    }
    Voice b = music.bass;
    b.freq = Sweep{music.chords[c][0], music.chords[c][0]};
    b.start = at;
    b.hold = std::max(0.0, chordLength - b.attack);
    RenderVoice(b, ++voiceSeed, rate, out);
  }
  // The melody has its own generator, so the number of pad and bass voices does not alter it.
  MelodyRng rng{music.seed};
  int note = int(music.scale.size() / 2);
  bool rested = true;
  const int beats = music.beatsPerChord * int(music.chords.size());
  for (int i = 0; i < beats; ++i) {
    // Both numbers are drawn on every beat, even a silent one, so changing bell_chance does not
    // shift the draws of later beats.
    const double roll = rng.Unit();
    const double step = rng.Unit();
    if (!rested || roll >= music.bellChance) {
      rested = true;
      continue;
    }
    rested = false;
    // A step of -2..+2 along the scale, turned back at its ends.
    note += int(std::floor(step * 5.0)) - 2;
    if (note < 0) note = -note;
    // With 5 notes, index 5 turns back to 2 * 4 - 5 = 3.
    if (note >= int(music.scale.size())) note = 2 * (int(music.scale.size()) - 1) - note;
    // In a scale of one or two notes the turn above can overshoot below 0: with 2 notes, index 3
    // becomes -1.
    if (note < 0) note = 0;
    for (int partial = 1; partial <= 2; ++partial) {
      Voice v = music.bell;
      v.freq = Sweep{music.scale[note] * partial, music.scale[note] * partial};
      v.start = i * beat;
      v.gain *= partial == 1 ? 1.0 : 0.2;  // a quiet octave gives the bell its shine
      // The octave also fades in half the time, leaving the plain note to ring.
      v.release /= partial;
      RenderVoice(v, ++voiceSeed, rate, out);
    }
  }
  // Fold the tails that ring past the end onto the start.
  if (out.size() < loopSamples) out.resize(loopSamples, 0.0f);
  // The modulo lets a tail longer than the whole loop wrap round more than once.
  for (size_t i = loopSamples; i < out.size(); ++i) out[i % loopSamples] += out[i];
  out.resize(loopSamples);
  // The fold can raise the loudest sample, so scaling has to follow it.
  Normalise(out, music.peak);
  return out;
}
