// The menu base class, the open stack and the closed list.
#include "menus/menu.h"

#include <SDL.h>

#include "resources/fatal_reason.h"
#include "resources/platform.h"

Menu* topMenu = nullptr;
Menu* closedMenus = nullptr;

Menu::Menu() : showsPlayfield(true), next(topMenu), time(0.0) { topMenu = this; }

Menu::~Menu() {
  // Only the host destroys menus, and only the head of the closed list: anything else means
  // a menu still on the open stack (or in the middle of the list) would be left dangling.
  if (closedMenus != this) FailBecause("internal fault: a menu was destroyed out of order");
  closedMenus = next;
}

namespace {

bool IsUpKey(int key) {
  switch (key) {
    case 'w':
    case SDLK_UP:
    case SDLK_KP8:
    case 'q':
    case 'e':
    case SDLK_KP7:
    case SDLK_KP9: return true;
    default: return false;
  }
}

bool IsDownKey(int key) {
  switch (key) {
    case 's':
    case SDLK_DOWN:
    case SDLK_KP2:
    case 'a':
    case 'd':
    case SDLK_KP1:
    case SDLK_KP3: return true;
    default: return false;
  }
}

// The keypad's Enter too, as in play and the editor: the keypad already moves and cancels here.
bool IsSelectKey(int key) { return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER; }

bool IsCancelKey(int key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_KP_PERIOD || key == SDLK_DELETE;
}

}  // namespace

bool Menu::KeyPressed(int key, int /*modifiers*/) {
  // Keyboard navigation hides the pointer's influence until it moves again, so a resting
  // pointer does not pull the cursor back; cancelling leaves it alone.
  if (IsUpKey(key)) {
    MoveCursor(-1);
    HidePointer();
    return true;
  }
  if (IsDownKey(key)) {
    MoveCursor(1);
    HidePointer();
    return true;
  }
  if (IsSelectKey(key)) {
    Select();
    HidePointer();
    return true;
  }
  if (IsCancelKey(key)) {
    Cancel();
    return true;
  }
  return false;
}

void Menu::Mouse(int, int, int, int, int pressed, int, int) {
  if (pressed == 2 || pressed == 4) Cancel();
}

void Menu::MoveCursor(int) {}
void Menu::Select() {}
void Menu::Cancel() {}
void Menu::Update(double seconds) { time += seconds; }

void CloseTopMenu() {
  Menu* m = topMenu;
  if (!m) return;
  topMenu = m->next;
  m->next = closedMenus;
  closedMenus = m;
}

void DestroyClosedMenus() {
  while (closedMenus) delete closedMenus;
}
