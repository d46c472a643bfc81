// The vertical option list with a cursor on which every option menu is built.
#pragma once

#include <SDL.h>

#include "menus/menu.h"

// An option menu lists up to 10 item codes (menu_items.h) in a box with a title bar. The
// keys and the pointer move the cursor; Select performs the action of the entry under it.
class OptMenu : public Menu {
 public:
  static constexpr int kMaxEntries = 10;
  // Vertical distance between entries, in pixels; also the pointer's row height.
  static constexpr int kEntryHeight = 37;

  int cursor;
  int count;
  int entries[kMaxEntries];
  // Title bar text; not owned, must outlive the menu (may point into a subclass's buffer).
  const char* title;
  // Outer rectangle (title bar and border) and inner rectangle (entries, pointer hit area).
  SDL_Rect frame;
  SDL_Rect panel;

  explicit OptMenu(const char* title);

  // Appends an entry; ignored once kMaxEntries entries are listed.
  void Append(int code);

  // The standard centred box for `count` entries.
  void PlaceBox();
  void DrawBox();
  void DrawTitle();
  void DrawItems();

  void MoveCursor(int delta) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void Select() override;
  void Cancel() override;
  void Render() override;
};
