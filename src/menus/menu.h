// The overlay base class and the process-wide stack of open menus that the game state hosts.
#pragma once

#include "menus/menu_host.h"

// A menu is anything drawn over (or instead of) the play field: option lists, message boxes,
// the ending and the screen fader. Menus are created with `new`; the constructor puts the new
// menu on top of the open stack at once. Closing moves it to the closed list; only the host
// (the game state) destroys menus, always the head of the closed list (DestroyClosedMenus).
class Menu {
 public:
  // Host draws the play field before this menu draws; false for full-screen menus.
  bool showsPlayfield;
  // While open: the menu directly below (null at the bottom). Once closed: next closed menu.
  Menu* next;
  // Seconds this menu has been updated for; subclasses animate with it and may reset it.
  double time;

  Menu();
  // Must only be called on the head of closedMenus; anything else is a fatal error.
  virtual ~Menu();

  // Key map: up keys, down keys, select keys and cancel keys; returns whether it was handled.
  virtual bool KeyPressed(int key, int modifiers);
  // Button masks: 1 left, 2 middle, 4 right. A middle or right press cancels.
  virtual void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held);
  virtual void MoveCursor(int delta);
  virtual void Select();
  virtual void Cancel();
  virtual void Update(double seconds);
  virtual void Render() = 0;

  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
};

// Top of the stack of open menus; null when no menu is open. The menus are owned by the stack.
extern Menu* topMenu;
// Head of the list of closed menus waiting for the host to destroy them.
extern Menu* closedMenus;

// Moves the top menu to the closed list; it stays valid until the host destroys it.
// Does nothing when no menu is open.
void CloseTopMenu();

// For the host, at the start of its Update: destroys every closed menu, head first.
void DestroyClosedMenus();

// SDL 1.2 modifier masks the menus use when they inject keys.
constexpr int kCtrlModifiers = 0x00C0;
constexpr int kShiftModifiers = 0x0003;
