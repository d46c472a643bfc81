// The full-screen ending: scrolling congratulations and credits with fireworks.
#pragma once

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
  // Scroll beyond which no rockets go up, and beyond which the ending leaves.
  static constexpr double kLastRocketScroll = 2680.0;
  static constexpr double kLeaveScroll = 2930.0;
  static constexpr double kTheEndScroll = 2505.0;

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
