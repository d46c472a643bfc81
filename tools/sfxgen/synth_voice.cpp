// Renders one voice: oscillator or sample-and-hold noise, envelope, vibrato, biquad filters.
#include "synth_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: the same seed gives the same noise on every machine.
class NoiseSource {
 public:
  explicit NoiseSource(uint64_t seed) : state_(seed) {}
  double Next() {  // uniform in [-1, 1)
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 53 random bits scaled to [0, 2), then moved down by 1.
    return double(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
  }

 private:
  uint64_t state_;
};

// A second-order filter (the common "cookbook" low-pass and high-pass, Q = 1/sqrt 2).
class Biquad {
 public:
  // Replaces only the coefficients and keeps the past samples, so RenderVoice can move the cutoff
  // in mid-sound without restarting the filter.
  void Set(bool highPass, double cutoff, int rate) {
    // The cutoff must stay below half the sample rate. At 22050 Hz it is held to 9922.5 Hz, though
    // a sweep may ask for up to 20000.
    const double w = 2.0 * kPi * std::min(cutoff, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * 0.70710678118654752);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    if (highPass) {
      b0_ = (1.0 + c) / 2.0 / a0;
      b1_ = -(1.0 + c) / a0;
    } else {
      b0_ = (1.0 - c) / 2.0 / a0;
      b1_ = (1.0 - c) / a0;
    }
    // The outer two input weights are equal in both filter shapes.
    b2_ = b0_;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value is moved along before the newer one is overwritten; swapping the lines would
    // lose a sample of history.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  // These defaults pass the input through unchanged until Set is called.
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The level at t seconds into one repeat, with each finished stage taken off t. For attack 0.1,
// hold 0.2 and release 0.4, t = 0.5 is 0.2 into the release, so half is left and the level is
// 0.25.
double Envelope(const Voice& v, double t) {
  if (t < 0.0) return 0.0;
  if (t < v.attack) return t / v.attack;
  t -= v.attack;
  if (t < v.hold) return 1.0;
  t -= v.hold;
  if (t >= v.release) return 0.0;
  const double left = 1.0 - t / v.release;
  return left * left;
}

// Expects phase in [0, 1), which RenderVoice keeps by wrapping it. Noise does not come through
// here, as RenderVoice makes it itself.
double Oscillator(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Sine: return std::sin(2.0 * kPi * phase);
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Square: return phase < duty ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * phase - 1.0;
    case Wave::Noise: break;
  }
  return 0.0;
}

bool ParseNumber(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // The whole text must be a number, and "inf" and "nan", which strtod accepts, are refused.
  return end == text.c_str() + text.size() && std::isfinite(*value);
}

bool ParseSweep(const std::string& text, Sweep* sweep) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    if (!ParseNumber(text, &sweep->start)) return false;
    // A single number is a sweep that stays put.
    sweep->end = sweep->start;
  } else if (!ParseNumber(text.substr(0, colon), &sweep->start) || !ParseNumber(text.substr(colon + 1), &sweep->end)) {
    return false;
  }
  // 0 is allowed at both ends together: for a filter it means off, and for noise a new value on
  // every sample.
  if (sweep->start < 0.0 || sweep->end < 0.0 || sweep->start > 20000.0 || sweep->end > 20000.0) return false;
  // An exponential sweep cannot start or end at 0.
  return sweep->start == sweep->end || (sweep->start > 0.0 && sweep->end > 0.0);
}

}  // namespace

// f runs from 0 to 1, and equal steps of f multiply the value by equal ratios: 800:200 is at 400
// halfway. The early return also keeps a 0:0 sweep from dividing by zero.
double Sweep::At(double f) const {
  if (start == end) return start;
  return start * std::pow(end / start, f);
}

// Settings not named keep the value *voice already had, and the last of a repeated key wins. Words
// before a bad one have already been applied when it returns false.
bool ParseVoice(const std::vector<std::string>& words, Voice* voice, std::string* error) {
  static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                     {"triangle", Wave::Triangle},
                                                     {"square", Wave::Square},
                                                     {"saw", Wave::Saw},
                                                     {"noise", Wave::Noise}};
  // Plain numbers: the key, where it is stored and its allowed range.
  struct NumberKey {
    // A pointer to member, so one table entry can both check a setting and store it.
    double Voice::*field;
    double lo, hi;
  };
  static const std::map<std::string, NumberKey> kNumbers = {{"duty", {&Voice::duty, 0.01, 0.99}},
                                                            {"start", {&Voice::start, 0.0, 30.0}},
                                                            {"attack", {&Voice::attack, 0.0005, 10.0}},
                                                            {"hold", {&Voice::hold, 0.0, 30.0}},
                                                            {"release", {&Voice::release, 0.001, 30.0}},
                                                            {"gain", {&Voice::gain, 0.0, 4.0}},
                                                            {"vibrato_rate", {&Voice::vibratoRate, 0.0, 50.0}},
                                                            {"vibrato_depth", {&Voice::vibratoDepth, 0.0, 12.0}},
                                                            {"gap", {&Voice::repeatGap, 0.0, 10.0}},
                                                            {"decay", {&Voice::repeatGain, 0.0, 1.0}},
                                                            {"step", {&Voice::repeatPitch, 0.25, 4.0}}};
  static const std::map<std::string, Sweep Voice::*> kSweeps = {
      {"freq", &Voice::freq}, {"lowpass", &Voice::lowpass}, {"highpass", &Voice::highpass}};
  for (const std::string& word : words) {
    const size_t eq = word.find('=');
    // Without '=' the whole word becomes the key and the value stays empty, which every known key
    // refuses.
    const std::string key = word.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    bool ok = false;
    if (key == "wave") {
      auto it = kWaves.find(value);
      if ((ok = it != kWaves.end())) voice->wave = it->second;
    } else if (key == "repeat") {
      double n;
      ok = ParseNumber(value, &n) && n >= 1 && n <= 64 && n == std::floor(n);
      if (ok) voice->repeat = int(n);
    } else if (auto sweep = kSweeps.find(key); sweep != kSweeps.end()) {
      ok = ParseSweep(value, &(voice->*(sweep->second)));
    } else if (auto number = kNumbers.find(key); number != kNumbers.end()) {
      double n;
      ok = ParseNumber(value, &n) && n >= number->second.lo && n <= number->second.hi;
      // Stored only once it is in range, so a refused number leaves the old one in place.
      if (ok) voice->*(number->second.field) = n;
    } else {
      *error = "unknown setting \"" + key + "\"";
      return false;
    }
    if (!ok) {
      *error = "bad value in \"" + word + "\"";
      return false;
    }
  }
  return true;
}

// Adds to what out already holds and only ever lengthens it, which is how callers mix voices.
void RenderVoice(const Voice& voice, uint64_t seed, int rate, std::vector<float>& out) {
  // Shared by all repeats, so each one continues the sequence with fresh noise.
  NoiseSource noise(seed);
  for (int r = 0; r < voice.repeat; ++r) {
    // Repeat 0 plays at full gain and pitch. A decay of 0.5 gives 1, 0.5, 0.25 and so on, each
    // times the voice's gain.
    const double gain = voice.gain * std::pow(voice.repeatGain, r);
    const double pitch = std::pow(voice.repeatPitch, r);
    const size_t first = size_t(std::lround((voice.start + r * voice.repeatGap) * rate));
    const size_t count = size_t(std::ceil(voice.Length() * rate));
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    // Filters and phases are made anew for each repeat, so nothing carries over from the one
    // before.
    Biquad low, high;
    double phase = 0.0, held = noise.Next(), holdPhase = 0.0;
    for (size_t i = 0; i < count; ++i) {
      const double t = double(i) / rate;
      // The share of this repeat that has passed, so every repeat runs through the full sweeps.
      const double f = t / voice.Length();
      // Filters follow their sweeps in steps of 32 samples (about 1.5 ms), fine enough to be smooth.
      if (i % 32 == 0) {
        // Testing the start alone is enough, since ParseSweep refuses a sweep with 0 at just one
        // end.
        if (voice.lowpass.start > 0) low.Set(false, voice.lowpass.At(f), rate);
        if (voice.highpass.start > 0) high.Set(true, voice.highpass.At(f), rate);
      }
      // The step between repeats moves the pitch but leaves the filter cutoffs where they are.
      double freq = voice.freq.At(f) * pitch;
      // Depth is in semitones each way, so 12 swings a full octave up and down.
      if (voice.vibratoDepth > 0)
        freq *= std::pow(2.0, voice.vibratoDepth / 12.0 * std::sin(2.0 * kPi * voice.vibratoRate * t));
      double s;
      if (voice.wave == Wave::Noise) {
        // Sample-and-hold: a lower rate gives a darker, grainier noise.
        holdPhase += freq > 0 ? freq / rate : 1.0;
        // At 2205 Hz and a rate of 22050, a new value is drawn about every 10 samples. Above the
        // sample rate it is still one draw per sample.
        if (holdPhase >= 1.0) {
          holdPhase -= std::floor(holdPhase);
          held = noise.Next();
        }
        s = held;
      } else {
        s = Oscillator(voice.wave, phase, voice.duty);
        // Adding up the phase, rather than multiplying frequency by time, keeps the wave unbroken
        // while the frequency changes.
        phase += freq / rate;
        phase -= std::floor(phase);
      }
      if (voice.lowpass.start > 0) s = low.Run(s);
      if (voice.highpass.start > 0) s = high.Run(s);
      // The envelope comes after the filters, so its fade also silences their ringing.
      out[first + i] += float(s * Envelope(voice, t) * gain);
    }
  }
}
