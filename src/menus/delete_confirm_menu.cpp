// The delete confirmation: the question, and deleting the slot file and rescanning the title.
#include "menus/delete_confirm_menu.h"

#include <cstdio>

#include "menus/menu_items.h"
#include "menus/title_menu.h"
#include "progress/save_slots.h"

DeleteConfirmMenu::DeleteConfirmMenu(int slot) : OptMenuTitle(question), question(), slot(slot) {
  snprintf(question, sizeof question, "Really delete game %d?", slot + 1);
  Append(ItemReallyDelete);
  cursor = 1;
  Append(ItemDontDelete);
  PlaceOnTitle();
  frame.y += 25;
  panel.y += 50;
}

void DeleteConfirmMenu::Select() {
  if (cursor < 0 || cursor >= count) return;
  if (entries[cursor] == ItemReallyDelete) {
    char name[32];
    // A file that is missing or cannot be removed is simply listed again by the rescan.
    if (SlotFileName(slot, name, sizeof name)) TitleSaveFiles().RemoveFile(name);
  }
  CloseTopMenu();  // this question
  CloseTopMenu();  // the title menu under it
  new TitleMenu();
}
