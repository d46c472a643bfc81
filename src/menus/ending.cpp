// The ending: its clock (fast forward, rewind, restart), rocket groups, the text and leaving.
#include "menus/ending.h"

#include <cstdlib>

#include "menus/credit_lines.h"
#include "menus/fader.h"
#include "menus/menu_host.h"
#include "render/projection.h"
#include "render/sprite_drawing.h"
#include "resources/font.h"
#include "resources/platform.h"

// Plays the ending from a single clock: Update turns held keys into a signed time step, derives
// the scroll from the time, launches rockets and finally starts the leaving fade. Render then
// moves the particles by that same step and draws them beneath the text. The constructor registers
// the ending here for the particle allocator, and the destructor takes it out again.
Ending* currentEnding = nullptr;

namespace {

constexpr int kFastForwardKey = SDLK_LSHIFT;
constexpr int kRewindKey = '0';

void ClearParticles(Particle* particles) {
  for (int i = 0; i < kParticleCount; i++) particles[i] = Particle{};
}

}  // namespace

Ending::Ending(bool secondEnding) : particles(), scroll(0.0), step(0.0), secondEnding(secondEnding) {
  ClearParticles(particles);
  currentEnding = this;
  showsPlayfield = false;
}

Ending::~Ending() {
  // The allocator must never hand out particles of a destroyed ending.
  if (currentEnding == this) currentEnding = nullptr;
}

// Only the time and the particles are reset; the scroll follows from the time at the next Update.
bool Ending::KeyPressed(int key, int modifiers) {
  if (key == 'r' && (modifiers & kCtrlModifiers)) {
    time = 0.0;
    ClearParticles(particles);
    return true;
  }
  return Menu::KeyPressed(key, modifiers);
}

void Ending::Cancel() { new Fader(-1, Fader::LeaveEnding, 0.3); }

void Ending::LaunchGroup() {
  const int r = rand() % 640;
  // Gives 0 to 479, leaving room for the offsets of the group: r = 320 gives 240, and two rockets
  // then start at 368 and 304.
  const int base = (6 * r + 1) / 8;
  const int n = rand() % 3 + 1;
  for (int j = n; j >= 1; j--) {
    const int kind = (rand() & 1) ? Rocket : DoubleRocket;
    LaunchRocket(AllocParticle(), kind, 64 * j + base);
  }
}

void Ending::Update(double seconds) {
  HidePointer();  // no pointer drawn over the ending
  const double t0 = time;
  step = seconds;
  if (IsKeyHeld(kFastForwardKey)) step = 5 * seconds;
  // Tested after fast forward, so rewinding wins when both keys are held.
  if (IsKeyHeld(kRewindKey)) {
    step = -5 * seconds;
    if (step < -time) step = -time;  // never before the start
  }
  Menu::Update(step);
  scroll = time * kScrollSpeed;
  if (t0 > kQuietStart && time > kQuietStart) {
    if (scroll < kLastRocketScroll) {
      // Launches one group for each multiple of 2.5 seconds passed in this frame: from 4.9 to 5.1
      // the quotient goes from 1 to 2, so one goes up. A long frame can launch several, and
      // rewinding launches none.
      for (int k = static_cast<int>(t0 / kGroupInterval); static_cast<int>(time / kGroupInterval) > k; k++)
        LaunchGroup();
    }
    // Leaving opens a fader on top, so this Update is not called again.
    if (scroll > kLeaveScroll) Cancel();
  }
}

void Ending::StepParticles() {
  for (int i = 0; i < kParticleCount; i++) StepParticle(&particles[i], step);
}

void Ending::DrawLine(const char* line, int y) {
  switch (line[0]) {
    case '\0': break;
    case '<': Print(128, y + 25, "%s", line + 1); break;
    case '>': PrintRight(512, y, "%s", line + 1); break;
    case '*': {
      // "*15,4" draws sprite 15 on the left and 4 on the right. Without a comma the second number
      // is 0.
      char* rest = nullptr;
      const long a = strtol(line + 1, &rest, 10);
      const long b = (rest && *rest == ',') ? strtol(rest + 1, nullptr, 10) : 0;
      DrawSprite(false, static_cast<int>(a), 224 + scrollX, y + 12 + scrollY, -1);
      DrawSprite(false, static_cast<int>(b), 416 + scrollX, y + 12 + scrollY, -1);
      break;
    }
    default: PrintCentred(false, 320, y, "%s", line); break;
  }
}

void Ending::Render() {
  SDL_Rect all = {0, 0, 640, 480};
  SDL_FillRect(backSurface, &all, SDL_MapRGB(backSurface->format, 10, 25, 25));
  // The particles move here and not in Update, so Render should run once for each Update; a second
  // call would move them by the same step again.
  StepParticles();
  for (int i = 0; i < kParticleCount; i++) DrawParticle(particles[i]);
  // The first line starts just below the screen, at y = 480, and rises as the scroll grows. Lines
  // well outside the screen are skipped, but y still advances past them.
  int y = 480 - static_cast<int>(scroll);
  for (int i = 0; i < kCreditLineCount; i++) {
    if (y > -50 && y < 505) DrawLine(EndingLine(i, secondEnding), y);
    y += kLineHeight;
  }
  if (scroll > kTheEndScroll) PrintCentred(true, 320, 228, "The End");
}
