// Repeatable value noise for textures, maps and clouds.
#include "art_rng.h"

#include <cmath>

namespace {

double Lattice(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps, so negative coordinates hash as well as positive ones.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// The slope is zero at 0 and 1, which hides creases where lattice cells meet.
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
  // Floor, not a plain cast, keeps cells even below zero: -0.25 falls in cell -1 at 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const double tx = Smooth(x - fx), ty = Smooth(y - fy);
  const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double FractalNoise(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, weight = 0, amp = 1, freq = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x * freq, y * freq, seed + uint32_t(o) * 101u);
    weight += amp;
    amp *= 0.5;
    freq *= 2.0;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the result in [0, 1].
  return sum / weight;
}
