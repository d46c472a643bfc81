// What a menu may ask of the game around it. The menus sit below the shell, so the shell
// implements these (shell/menu_host.cpp) and the menus never see its values.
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
// Moves the window scale to the next one that fits the desktop (after the largest, 1x) and
// keeps the choice; the window changes at once unless the game is full screen.
void CycleWindowScale();
// The window scale the player chose (1 for 1x).
int WindowScale();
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
