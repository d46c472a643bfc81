// Firework particles: allocation from the current ending, rockets, sparks and their motion.
#include "menus/fireworks.h"

#include <cmath>
#include <cstdlib>

#include "audio/sound_player.h"
#include "menus/ending.h"
#include "render/projection.h"
#include "render/sprite_drawing.h"

int nextParticle = 0;

namespace {

constexpr int kSparksPerBurst = 40;

void Bounce(Particle* p, int nextKind) {
  p->ax = 0.0;
  p->vy = p->vy / -2.0;
  p->y = kFloorY;
  p->kind = nextKind;
  p->life += (rand() % 100) * 0.01;
}

void Burst(const Particle& rocket) {
  Sounds().Play(SoundId::Firework);
  for (int i = 0; i < kSparksPerBurst; i++) SpawnSpark(AllocParticle(), RadialSpark, rocket.x, rocket.y);
  for (int i = 0; i < kSparksPerBurst; i++) {
    const int kind = rand() % 3 + FallingSpark;
    const double px = rocket.x + 32 - rand() % 63;
    const double py = rocket.y + 20 - rand() % 40;
    SpawnSpark(AllocParticle(), kind, px, py);
  }
}

}  // namespace

Particle* AllocParticle() {
  if (!currentEnding) return nullptr;
  Particle* particles = currentEnding->particles;
  for (int i = 0; i < kParticleCount; i++) {
    nextParticle++;
    if (nextParticle >= kParticleCount) nextParticle = 0;
    if (particles[nextParticle].kind == FreeParticle) return &particles[nextParticle];
  }
  return &particles[rand() % kParticleCount];
}

void LaunchRocket(Particle* p, int kind, double x) {
  if (!p) return;
  p->x = x;
  p->kind = kind;
  p->ax = 0.0;
  p->ay = 400.0;
  p->vx = rand() % 100 - 50;
  p->vy = -400 - rand() % 200;
  p->y = 500.0;
  p->life = p->vy / -p->ay;  // until the rocket stops rising
}

void SpawnSpark(Particle* p, int kind, double x, double y) {
  if (!p) return;
  p->kind = kind;
  p->x = x;
  p->y = y;
  p->ax = 0.0;
  p->ay = -100.0;
  const double angle = (rand() % 2000) * M_PI / 1000;
  const double speed = rand() % 50 + 250;
  p->vx = sin(angle) * speed;
  p->vy = cos(angle) * speed;
  p->life = (rand() & 255) / 255.0 + 1;
  const bool falls = kind == FallingSpark || kind == BouncedSpark;
  if (falls) p->life = 2.0;
  // Decelerate to rest at the end of the spark's life.
  p->ax = -p->vx / p->life;
  p->ay = -p->vy / p->life;
  if (falls) {
    p->ay = (p->ay + 500) / 2;
    p->ax /= 2;
    p->vx /= 2;
    p->vy /= 2;
  }
}

void StepParticle(Particle* p, double dt) {
  if (!p || p->kind == FreeParticle) return;
  p->life -= dt;
  p->x += p->vx * dt;
  p->y += p->vy * dt;
  p->vx += p->ax * dt;
  p->vy += p->ay * dt;
  if (p->kind == RadialSpark && p->life < 0.3) p->kind = FadingSpark;
  if (p->kind == FadingSpark && p->life < 0.1) p->kind = DyingSpark;
  // Each floor contact is one bounce: a bounce puts the spark back on the floor line, so a
  // spark that just bounced is not below it and does not bounce again in the same step.
  if (p->kind == FallingSpark && p->y > kFloorY) Bounce(p, BouncedSpark);
  if (p->kind == BouncedSpark && p->y > kFloorY) Bounce(p, LastSpark);
  if (p->kind == LastSpark && p->y > kFloorY) p->kind = FreeParticle;
  if (p->life <= 0) {
    if (p->kind != FreeParticle && p->kind < 10) Burst(*p);
    if (p->kind == DoubleRocket) {
      p->kind = Rocket;
      p->life += 1;  // the second burst follows a second later
    } else {
      p->kind = FreeParticle;
    }
  }
}

void DrawParticle(const Particle& p) {
  if (p.kind == FreeParticle) return;
  // DrawSprite takes world pixels; adding the view scroll lands the sprite on these
  // screen coordinates.
  DrawSprite(false, p.kind, static_cast<int>(p.x) + scrollX, static_cast<int>(p.y) + scrollY, -1);
}
