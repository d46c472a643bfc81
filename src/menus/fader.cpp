// The screen fader and the follow-up actions it performs once the screen is covered.
#include "menus/fader.h"

#include <cstdint>

#include "menus/ending.h"
#include "menus/menu_host.h"
#include "menus/title_menu.h"
#include "render/sprite_drawing.h"

Fader::Fader(int direction, int action, double speed) : direction(direction), speed(speed), action(action) {
  // The host draws the play field exactly when the covered menu wants it.
  showsPlayfield = next ? next->showsPlayfield : true;
}

void Fader::Update(double seconds) {
  time += speed * seconds;
  if (action == Quit) {
    if (time > kQuitDelay) RequestQuit();
    return;
  }
  if (time >= kFadeLength) {
    CloseTopMenu();
    PerformAction();
  }
}

void Fader::PerformAction() {
  // This fader is closed but stays valid until the host destroys it, so its fields can
  // still be read here.
  switch (action) {
    case ReturnToTitle:
      new TitleMenu();
      new Fader(1, NoAction, 1.0);
      break;
    case StartGame:
      CloseTopMenu();  // the title menu under this fader
      InjectKey(SDLK_ESCAPE, kCtrlModifiers | kShiftModifiers);
      break;
    case ShowEnding:
      new Ending(false);
      new Fader(1, NoFollowUp, speed);
      break;
    case ShowSecondEnding:
      new Ending(true);
      new Fader(1, NoFollowUp, speed);
      break;
    case LeaveEnding:
      CloseTopMenu();  // the ending under this fader
      new Fader(1, NoFollowUp, speed);
      break;
    default: break;
  }
}

void Fader::Render() {
  if (next) next->Render();
  // The seed stays fixed for this fader's life and differs between faders.
  DrawFadePattern(time, direction, static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
}
