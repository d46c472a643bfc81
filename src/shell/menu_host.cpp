// The shell's side of what menus may ask of the game: the pointer, quitting, keys and display.
#include "menus/menu_host.h"

#include "shell/hex_puzzle_input.h"
#include "shell/shell.h"
#include "shell/state.h"

void HidePointer() { mouseOutside = true; }

void RequestQuit() { quitRequested = true; }

bool IsKeyHeld(int key) { return IsKeyStateIndex(key) && keyState[key] != 0; }

void InjectKey(int key, int modifiers) {
  if (!currentState) return;
  const bool tracked = IsKeyStateIndex(key);
  const int saved = tracked ? keyState[key] : 0;
  currentState->KeyPressed(key, modifiers);
  if (tracked) keyState[key] = saved;
}

int WindowScale() { return displayOptions.windowScale; }
