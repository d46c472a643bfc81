// The pause menu: its entries in each situation and its extra closing keys.
#include "menus/pause_menu.h"

#include <SDL.h>

#include "menus/menu_items.h"

// Builds the pause list from where the player is and what has been seen, then sizes the box once
// all entries are in.
PauseMenu::PauseMenu(bool onMap, bool firstLevelDone, bool oneEndingSeen, bool bothEndingsSeen, bool offerHint)
    : OptMenu("Paused") {
  Append(ItemResume);
  if (offerHint && !onMap) Append(ItemHint);
  if (!onMap) Append(ItemRestartLevel);
  Append(ItemOptions);
  Append(ItemHelp);
  // Tested first, so only one credits entry is listed.
  if (bothEndingsSeen)
    Append(ItemViewSecondCredits);
  else if (oneEndingSeen)
    Append(ItemViewCredits);
  // In a level with firstLevelDone false, this gives "Return to Title".
  Append(onMap || !firstLevelDone ? ItemReturnToTitle : ItemReturnToMap);
  PlaceBox();
}

bool PauseMenu::KeyPressed(int key, int modifiers) {
  if (key == 'p' || key == SDLK_PAUSE) {
    Cancel();
    return true;
  }
  return Menu::KeyPressed(key, modifiers);
}
