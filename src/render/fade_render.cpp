// Drawing of the fade cover between levels, and the fade state it keeps.
#include "render/fade_render.h"

#include <cstdlib>

#include "render/sprite_drawing.h"

int fadeState = 0;

FadeRender::FadeRender(int strength) : seed(rand()), strength(strength) { fadeState = strength; }

void FadeRender::Render(const StageList&, double t, bool reflection) {
  if (reflection) return;
  if (t <= 0.5) DrawFadePattern(t, strength, static_cast<unsigned>(seed));
}

void FadeRender::Settle(double t) {
  if (t > 0.5 && strength == 1) {
    strength = 0;
    fadeState = 0;
  }
}
