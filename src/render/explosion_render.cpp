// Drawing of particle bursts: laser debris and the splash that ends a lost level.
#include "render/explosion_render.h"

#include <cstdlib>

#include "render/projection.h"
#include "render/sprite_drawing.h"

// Draws bursts whose particles are recomputed each frame from a stored seed and local time. Mode 0
// gives debris that thins out; other modes give a splash whose drops leave rings where they land.
// Render also calls this hook once, when a mode 1 splash passes its delay.
FailedScreenOpener openFailedScreen = nullptr;

ExplosionRender::ExplosionRender(int x, int y, int power, int mode)
    : pos{x, y}, seed(rand()), power(power), mode(mode) {}

namespace {

// The last particles, which the shrinking n removes first, change sprite earliest.
int DebrisSprite(int i, int n, double t) {
  if (i >= n - 10 && t >= 0.6) return 47;
  if (i >= n - 20 && t >= 0.3) return 46;
  return 45;
}

int SplashRingSprite(double t, double landed) {
  if (t < landed + 0.06) return 49;
  if (t < landed + 0.12) return 17;
  if (t < landed + 0.18) return 18;
  return 19;
}

}  // namespace

void ExplosionRender::Render(const StageList&, double t, bool reflection) {
  if (mode == 1 && t > kFailScreenDelay) {
    // The failed screen opens once: the mode change survives every later frame.
    mode = -1;
    if (openFailedScreen != nullptr) openFailedScreen();
  }
  if (t > 3) return;
  srand(static_cast<unsigned>(seed));
  // Debris runs out at t = 10/7, where n reaches 0; a splash keeps 50 particles until the cut-off
  // at 3.
  int n = 50 - static_cast<int>(35 * t);
  if (power != 0) n *= 2;
  if (mode != 0) n = 50;
  const int bx = HexScreenX(pos);
  const int by = HexScreenY(pos);
  for (int i = 0; i < n; ++i) {
    const int y0 = by + (rand() & 31) - 16;
    int vx = (rand() & 63) - 32;
    int vy = (-10 - (rand() & 127)) * (power + 1);
    if (mode != 0) {
      vy *= 2;
      vx /= 2;
    }
    const int px = bx + static_cast<int>(vx * ((power + 2) * t + 1));
    // Negative h is above the start height; a particle is back there at t = -vy / 128, so vy = -96
    // lands at 0.75.
    const int h = static_cast<int>(128 * t * t + vy * t);
    const int py = reflection ? y0 - h : y0 + h;
    if (mode == 0) {
      if (h <= 0) DrawSprite(reflection, DebrisSprite(i, n, t), px, py, -1);
    } else if (h <= 0) {
      DrawSprite(reflection, t - 0.003 * i < 0.2 ? 49 : 48, px, py, -1);
    } else if (!reflection && vy < -60) {
      const double landed = -vy / 128.0;
      if (t < landed + 0.24) {
        // The ring stays where the drop landed, hence landed instead of t.
        const int ringX = bx + static_cast<int>(vx * ((power + 2) * landed + 1));
        DrawSprite(false, SplashRingSprite(t, landed), ringX, y0, -1);
      }
    }
  }
}
