// The shell's side of what a menu may ask: the pointer, quitting, keys, and the player's display and sound choices.
#pragma once

#include "menus/menu_host.h"

class ShellMenuHost : public MenuHost {
 public:
  void HidePointer() override;
  void RequestQuit() override;
  // Keys outside the key table are never held.
  bool IsKeyHeld(int key) override;
  // The key's held state is restored afterwards, so an injected key never counts as held.
  void InjectKey(int key, int modifiers) override;
  void OpenLevelEditor() override;
  void ToggleFullscreen() override;
  // After the largest whole scale that fits the desktop, the largest window where the picture
  // fills it and that is larger; then 1x.
  void CycleWindowScale() override;
  // 0 while the largest window is in use.
  int WindowScale() override;
  void ToggleFillScreen() override;
  bool FillScreen() override;
  void ToggleLostWarning() override;
  bool LostWarning() override;
  void ToggleUnlimitedUndo() override;
  bool UnlimitedUndo() override;
  void ToggleSound() override;
  void ToggleMusic() override;
  bool SoundOn() override;
  bool MusicOn() override;
};

// The one the shell installs at start-up (and ResetProcessValues, for the tests).
ShellMenuHost& TheShellMenuHost();
