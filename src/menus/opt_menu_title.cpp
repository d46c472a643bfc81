// Title-screen option menus: the column placement and drawing over the title picture.
#include "menus/opt_menu_title.h"

#include "resources/graphics.h"
#include "resources/platform.h"

// Lays a menu over the title picture as a column without a box, reusing the standard layout but
// moving it right and fixing its height.
OptMenuTitle::OptMenuTitle(const char* title) : OptMenu(title) { showsPlayfield = false; }

void OptMenuTitle::PlaceOnTitle() {
  PlaceBox();
  frame.w += 106;
  panel.w += 106;
  // Right-aligns the widened frame: x 158 and width 430 give dx 52, so x becomes 210.
  const int dx = 640 - frame.x - frame.w;
  const int dy = 486 - frame.y - frame.h;
  frame.x += dx;
  panel.x += dx;
  frame.y += dy;
  panel.y += dy;
  frame.w += 20;
  panel.w += 20;
  frame.h += 20;
  panel.h += 20;
  // Independent of count from here on; callers that shift the rows must do so after this call.
  panel.h = 480;
  frame.h = 480;
  panel.y = 240;
  frame.y = panel.y - 27;
}

void OptMenuTitle::Render() {
  if (titleSurface) {
    SDL_Rect source = {0, 0, 640, 480};
    SDL_Rect target = {0, 0, 640, 480};
    SDL_BlitSurface(titleSurface, &source, backSurface, &target);
  }
  DrawTitle();
  DrawItems();
}
