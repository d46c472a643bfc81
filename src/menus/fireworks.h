// The ending's firework particles: rockets launched from below, bursts and their sparks.
#pragma once

constexpr int kParticleCount = 1000;

// Particle kinds; a kind is also the number of the tile-sheet sprite drawn for the particle.
enum ParticleKind {
  FreeParticle = 0,
  Rocket = 2,         // bursts once when its life runs out
  DoubleRocket = 3,   // bursts, becomes a Rocket and bursts again one second later
  FallingSpark = 36,  // bounces on the floor and becomes BouncedSpark
  BouncedSpark = 37,  // bounces and becomes LastSpark
  LastSpark = 38,     // removed when it reaches the floor
  RadialSpark = 45,   // becomes FadingSpark below 0.3 s of life
  FadingSpark = 46,   // becomes DyingSpark below 0.1 s of life
  DyingSpark = 47,
};

// The floor line sparks bounce on, in screen pixels.
constexpr double kFloorY = 480.0;

struct Particle {
  double x, y;    // screen position, pixels
  double vx, vy;  // pixels per second
  double ax, ay;  // pixels per second squared
  double life;    // seconds until the next event (burst or end)
  int kind;       // FreeParticle or one of the kinds above
};

// Index of the particle handed out last, shared by every ending.
extern int nextParticle;

// A free particle of the current ending, or (all in use) a random one to be overwritten.
// Null only when no ending exists.
Particle* AllocParticle();
// Starts a rocket of the kind at x below the screen, rising until it stops and bursts.
void LaunchRocket(Particle* p, int kind, double x);
// Starts a spark of the kind at (x, y) flying out in a random direction.
void SpawnSpark(Particle* p, int kind, double x, double y);
// Advances the particle by dt seconds (backwards when negative): motion, sprite changes,
// bounces and bursts. Drawing is separate (DrawParticle).
void StepParticle(Particle* p, double dt);
// Draws the particle's sprite at its screen position; nothing for a free particle.
void DrawParticle(const Particle& p);
