// The question whether a save slot's file is really to be deleted.
#pragma once

#include "menus/opt_menu_title.h"

// Lists "Yes, really delete it!" and "Don't do it!" with the cursor on the harmless answer.
// Either answer replaces the title menu below with a freshly scanned one.
class DeleteConfirmMenu : public OptMenuTitle {
 public:
  static constexpr int kQuestionSize = 80;

  // The title text; `title` points here.
  char question[kQuestionSize];
  // Slot index 0..3 whose file is to be deleted.
  int slot;

  explicit DeleteConfirmMenu(int slot);

  void Select() override;
};
