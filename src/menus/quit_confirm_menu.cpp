// The quit confirmation: its entries and placement.
#include "menus/quit_confirm_menu.h"

#include "menus/menu_items.h"

QuitConfirmMenu::QuitConfirmMenu() : OptMenuTitle("Quit: Are you sure?") {
  Append(ItemYes);
  cursor = 1;
  Append(ItemNo);
  PlaceOnTitle();
  frame.y += 25;
  panel.y += 50;
}
