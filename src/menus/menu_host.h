// What a menu may ask of the game around it. The menus sit below the shell, so the shell
// implements MenuHost (shell/shell_menu_host.h) and installs it at start-up; the free functions
// below ask the installed host, and the menus never see the shell's values.
#pragma once

// Keyboard use in a menu: the resting pointer no longer counts until it moves again.
void HidePointer();
// The key that asks for a hint in a level; the pause menu's "Hint" sends it.
constexpr int kAdviceHintKey = 'h';
// Ends the program after the current event or frame.
void RequestQuit();
// True while the key is held down; keys outside the key table never are.
bool IsKeyHeld(int key);
// Makes the current game state see a key press that did not come from the keyboard. The key's
// held state is restored afterwards, so an injected key never counts as held.
void InjectKey(int key, int modifiers);

// Puts the level editor on screen in place of the title screen, which it goes back to.
void OpenLevelEditor();

// Switches between window and full screen (the video mode changes at once when it is set) and
// keeps the choice.
void ToggleFullscreen();
// Moves the window scale to the next one that fits the desktop (after the largest whole scale,
// the largest window when the picture fills it and that is larger, then 1x) and keeps the
// choice; the window changes at once unless the game is full screen.
void CycleWindowScale();
// The window scale the player chose (1 for 1x); 0 for the largest window that fits the desktop.
int WindowScale();
// Switches between a picture that fills the window or screen (smoothly resized unless a whole
// scale fills it) and sharp pixels at whole scales only, at once, and keeps the choice.
void ToggleFillScreen();
// Whether the picture fills the window or screen.
bool FillScreen();
// Turns the lost-position warning and the hints on or off and keeps the choice.
void ToggleLostWarning();
// Whether the lost-position warning and the hints are on.
bool LostWarning();
// Switches undo between the classic three moves and every move of the attempt, at once for the
// level being played, and keeps the choice.
void ToggleUnlimitedUndo();
// Whether undo takes back every move of the attempt.
bool UnlimitedUndo();
// Switches the sound effects or the music on or off at once and keeps the choice.
void ToggleSound();
void ToggleMusic();
// Whether the effects and the music are on.
bool SoundOn();
bool MusicOn();

// The game around the menus, one method per free function above. Until a host is installed,
// NullMenuHost answers as the default options: nothing held, nothing toggled, scale 1, the
// picture filling the screen, assists off, sound and music on.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual void HidePointer() = 0;
  virtual void RequestQuit() = 0;
  virtual bool IsKeyHeld(int key) = 0;
  virtual void InjectKey(int key, int modifiers) = 0;
  virtual void OpenLevelEditor() = 0;
  virtual void ToggleFullscreen() = 0;
  virtual void CycleWindowScale() = 0;
  virtual int WindowScale() = 0;
  virtual void ToggleFillScreen() = 0;
  virtual bool FillScreen() = 0;
  virtual void ToggleLostWarning() = 0;
  virtual bool LostWarning() = 0;
  virtual void ToggleUnlimitedUndo() = 0;
  virtual bool UnlimitedUndo() = 0;
  virtual void ToggleSound() = 0;
  virtual void ToggleMusic() = 0;
  virtual bool SoundOn() = 0;
  virtual bool MusicOn() = 0;
};

class NullMenuHost : public MenuHost {
 public:
  void HidePointer() override {}
  void RequestQuit() override {}
  bool IsKeyHeld(int) override { return false; }
  void InjectKey(int, int) override {}
  void OpenLevelEditor() override {}
  void ToggleFullscreen() override {}
  void CycleWindowScale() override {}
  int WindowScale() override { return 1; }
  void ToggleFillScreen() override {}
  bool FillScreen() override { return true; }
  void ToggleLostWarning() override {}
  bool LostWarning() override { return false; }
  void ToggleUnlimitedUndo() override {}
  bool UnlimitedUndo() override { return false; }
  void ToggleSound() override {}
  void ToggleMusic() override {}
  bool SoundOn() override { return true; }
  bool MusicOn() override { return true; }
};

// Makes host the one the free functions ask (not owned; null: the null host).
void InstallMenuHost(MenuHost* host);
