// The art generator's own seeded random numbers, so every run draws the same pictures.
#pragma once

#include <cstdint>

// A small 64-bit generator (splitmix64): the same seed gives the same sequence on every
// machine, independent of the C library's rand().
class ArtRng {
 public:
  explicit ArtRng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }

 private:
  uint64_t state_;
};

// A smooth value noise in [0, 1] over the plane, repeatable for a seed.
double ValueNoise(double x, double y, uint32_t seed);
// Several octaves of ValueNoise, in [0, 1].
double FractalNoise(double x, double y, uint32_t seed, int octaves);
