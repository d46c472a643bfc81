// The screen fader: covers or uncovers the screen, then performs a follow-up action.
#pragma once

#include "menus/menu.h"

// A fader sits on top of the stack and takes all input while it runs; it draws the menu
// below it and the fade pattern over that. When the fade is done (time 0.5) it closes
// itself and performs its action in the same Update.
class Fader : public Menu {
 public:
  enum Action {
    ReturnToTitle = -1,
    Quit = -2,  // never closes; asks the shell to quit after 0.7 s
    NoAction = -3,
    StartGame = -4,
    ShowEnding = -5,
    LeaveEnding = -6,
    ShowSecondEnding = -7,
    NoFollowUp = 0,  // no action either; used after the ending actions
  };

  static constexpr double kFadeLength = 0.5;
  static constexpr double kQuitDelay = 0.7;

  // -1: fading out (the pattern grows), +1: fading in (the pattern shrinks away).
  int direction;
  // Factor applied to elapsed time: the fade lasts kFadeLength / speed seconds.
  double speed;
  int action;

  Fader(int direction, int action, double speed);

  void Update(double seconds) override;
  void Render() override;

 private:
  void PerformAction();
};
