// The "Quit: Are you sure?" question on the title screen.
#pragma once

#include "menus/opt_menu_title.h"

// Lists "Yes" and "No" with the cursor on the harmless "No".
class QuitConfirmMenu : public OptMenuTitle {
 public:
  QuitConfirmMenu();
};
