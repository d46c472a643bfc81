// The pause menu the player opens in a level or on the world map.
#pragma once

#include "menus/opt_menu.h"

// Entries depend on where the game is: a level offers a restart; the world map, or a level
// before the first one was ever completed, leads back to the title instead of the map; the
// credits can be replayed once an ending has been seen.
class PauseMenu : public OptMenu {
 public:
  // offerHint: a level's menu offers "Hint" while the lost-position warning is on.
  PauseMenu(bool onMap, bool firstLevelDone, bool oneEndingSeen, bool bothEndingsSeen, bool offerHint = false);

  // 'p' and Pause close it, like Escape.
  bool KeyPressed(int key, int modifiers) override;
};
