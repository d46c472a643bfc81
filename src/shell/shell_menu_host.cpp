// The shell's menu host: each request acts on the shell's own values and keeps a changed choice.
#include "shell/shell_menu_host.h"

#include "audio/sound_player.h"
#include "resources/platform.h"
#include "shell/display_scaler.h"
#include "shell/hex_puzzle_input.h"
#include "shell/options_file.h"
#include "shell/shell.h"
#include "shell/state.h"

// The host is a function-local static, built on the first call, so callers share one object and
// none can reach it before it is constructed.
ShellMenuHost& TheShellMenuHost() {
  static ShellMenuHost host;
  return host;
}

void ShellMenuHost::HidePointer() { mouseOutside = true; }

void ShellMenuHost::RequestQuit() { quitRequested = true; }

// The size is required by the call but not used here. While this returns 0,
// displayOptions.windowScale still holds the whole scale kept beside the largest window.
int ShellMenuHost::WindowScale() {
  int width = 0;
  int height = 0;
  return LargestWindowInUse(&width, &height) ? 0 : displayOptions.windowScale;
}

bool ShellMenuHost::FillScreen() { return displayOptions.fillScreen; }

// Goes through DisplayOptionsChanged because the screen must follow as well as the file; choices
// that leave the video mode alone call KeepDisplayOptions directly.
void ShellMenuHost::ToggleFillScreen() {
  displayOptions.fillScreen = !displayOptions.fillScreen;
  DisplayOptionsChanged();
}

bool ShellMenuHost::LostWarning() { return displayOptions.lostWarning; }

void ShellMenuHost::ToggleSound() {
  displayOptions.soundOn = !displayOptions.soundOn;
  // The player is told directly, since KeepDisplayOptions only writes the file.
  Sounds().SetSoundOn(displayOptions.soundOn);
  KeepDisplayOptions();
}

void ShellMenuHost::ToggleMusic() {
  displayOptions.musicOn = !displayOptions.musicOn;
  Sounds().SetMusicOn(displayOptions.musicOn);
  KeepDisplayOptions();
}

bool ShellMenuHost::SoundOn() { return displayOptions.soundOn; }

bool ShellMenuHost::MusicOn() { return displayOptions.musicOn; }

void ShellMenuHost::ToggleFullscreen() {
  displayOptions.fullscreen = !displayOptions.fullscreen;
  DisplayOptionsChanged();
}

void ShellMenuHost::ToggleLostWarning() {
  displayOptions.lostWarning = !displayOptions.lostWarning;
  KeepDisplayOptions();
}

void ShellMenuHost::ToggleUnlimitedUndo() {
  // The game follows the choice in its next update.
  displayOptions.unlimitedUndo = !displayOptions.unlimitedUndo;
  KeepDisplayOptions();
}

bool ShellMenuHost::UnlimitedUndo() { return displayOptions.unlimitedUndo; }

// The largest window is offered after the whole scales only where it is larger than the
// largest of them, and only for a picture that fills its window.
void ShellMenuHost::CycleWindowScale() {
  int width = 0;
  int height = 0;
  LargestWindowSize(desktopWidth, desktopHeight, &width, &height);
  // With a largest whole scale of 2, the window must be wider than 1280 to be offered, and the
  // cycle runs 1, 2, largest, 1.
  const bool largestOffered = displayOptions.fillScreen && width > kScreenWidth * largestWindowScale;
  // Tested first: the whole scale kept may equal largestWindowScale, and the branches below would
  // then choose the largest window again and never get back to 1x.
  if (WindowScale() == 0) {
    displayOptions.windowLargest = false;
    displayOptions.windowScale = 1;
  } else if (displayOptions.windowScale < largestWindowScale) {
    displayOptions.windowLargest = false;
    ++displayOptions.windowScale;
  } else if (largestOffered) {
    displayOptions.windowLargest = true;
  } else {
    displayOptions.windowLargest = false;
    displayOptions.windowScale = 1;
  }
  DisplayOptionsChanged();
}

// The range check comes first, as it guards the array index.
bool ShellMenuHost::IsKeyHeld(int key) { return IsKeyStateIndex(key) && keyState[key] != 0; }

void ShellMenuHost::InjectKey(int key, int modifiers) {
  if (!currentState) return;
  const bool tracked = IsKeyStateIndex(key);
  const int saved = tracked ? keyState[key] : 0;
  // The result is dropped, so a key the state refuses does not lead to a state switch here.
  currentState->KeyPressed(key, modifiers);
  if (tracked) keyState[key] = saved;
}
