// The full-screen ending: scrolling congratulations and credits with fireworks.
#pragma once

#include "menus/credit_lines.h"
#include "menus/fireworks.h"
#include "menus/menu.h"

// Opened by a fader once the screen is dark; leaves through a fade on Escape, a middle or
// right click, or once the text has scrolled away. Ctrl+R restarts it. Left Shift held runs
// it five times as fast; "0" held runs it backwards (never before its start).
class Ending : public Menu {
 public:
  // Text scroll speed, pixels per second of ending time.
  static constexpr double kScrollSpeed = 50.0;
  // Seconds between rocket groups, and the time before the first one.
  static constexpr double kGroupInterval = 2.5;
  static constexpr double kQuietStart = 4.0;
  // Line spacing of the text, pixels.
  static constexpr int kLineHeight = 25;
  // The scroll at which the last line ("Thanks for playing!") reaches the top of the screen.
  // The milestones below keep fixed distances from it, so the sequence ends the same way
  // however many lines the credits have: "The End" 6 seconds later, the last rockets 3.5
  // seconds after that, and the leaving fade 5 seconds after those.
  static constexpr double kLastLineAtTopScroll = 480.0 + kLineHeight * (kCreditLineCount - 1);
  // Scroll beyond which "The End" shows, no rockets go up, and the ending leaves.
  static constexpr double kTheEndScroll = kLastLineAtTopScroll + 300.0;
  static constexpr double kLastRocketScroll = kLastLineAtTopScroll + 475.0;
  static constexpr double kLeaveScroll = kLastLineAtTopScroll + 725.0;

  Particle particles[kParticleCount];
  // How far the text has scrolled up, pixels (time x 50).
  double scroll;
  // The time step of the current frame, used to advance the particles when drawing.
  double step;
  bool secondEnding;

  explicit Ending(bool secondEnding);
  ~Ending() override;

  bool KeyPressed(int key, int modifiers) override;
  void Cancel() override;
  void Update(double seconds) override;
  void Render() override;

  // Advances every particle by `step`, in order; Render does this once per frame.
  void StepParticles();
  // Sends up one group of one to three rockets side by side.
  void LaunchGroup();

 private:
  void DrawLine(const char* line, int y);
};

// The ending most recently constructed (the particle allocator works on it); null when none.
extern Ending* currentEnding;
