// The options menu: full screen or a window, the window's size, sound and music.
#pragma once

#include "menus/opt_menu.h"

// Whether the options offer the window's size: not in the browser, where the page fits the
// picture to its window itself (web/shell.js). Each window choice the page makes instead (the
// picture's size, how it fills the window) is offered only where this is true.
#ifdef __EMSCRIPTEN__
constexpr bool kWindowSizeOffered = false;
#else
constexpr bool kWindowSizeOffered = true;
#endif

// Opened by "Options" on the title and pause menus; a standard box with "Toggle Fullscreen",
// "Window Size: Nx|Largest" and "Picture: Fill screen|Sharp pixels" (where kWindowSizeOffered),
// "Assists (sign, hints): On|Off", "Undo: Classic (3)|Unlimited", "Sound: On|Off", "Music:
// On|Off" and "OK". All but "OK" act at once and leave it open; "OK" and Cancel close it.
class OptionsMenu : public OptMenu {
 public:
  OptionsMenu();

  // Over a menu that covers the whole screen (the title) the box is drawn on the title
  // picture instead of the play field.
  void Render() override;
};

// Writes "Window Size: Nx" for the current window scale, or "Window Size: Largest", into
// windowSizeItemText.
void LabelWindowSize();
// Writes "Picture: Fill screen" or "Picture: Sharp pixels" into pictureItemText.
void LabelPicture();
// Writes "Assists (sign, hints): On" or "Off" into lostWarningItemText.
void LabelLostWarning();
// Writes "Undo: Classic (3)" or "Undo: Unlimited" into undoDepthItemText.
void LabelUndoDepth();
// Writes "Sound: On|Off" and "Music: On|Off" into soundItemText and musicItemText.
void LabelSoundSwitches();
