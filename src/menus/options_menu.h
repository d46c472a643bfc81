// The options menu: full screen or a window, and the window's size.
#pragma once

#include "menus/opt_menu.h"

// Opened by "Options" on the title and pause menus; a standard box with "Toggle Fullscreen",
// "Window Size: Nx", "Lost-position warning: On/Off" and "OK". The first three act at once and
// leave it open; "OK" and Cancel close it.
class OptionsMenu : public OptMenu {
 public:
  OptionsMenu();

  // Over a menu that covers the whole screen (the title) the box is drawn on the title
  // picture instead of the play field.
  void Render() override;
};

// Writes "Window Size: Nx" for the current window scale into windowSizeItemText.
void LabelWindowSize();
// Writes "Lost-position warning: On" or "Off" into lostWarningItemText.
void LabelLostWarning();
