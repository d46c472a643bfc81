// The one-time offer of the assists, after a level was restarted or lost a few times.
#pragma once

#include "menus/opt_menu.h"

// Says in plain words what the assists and unlimited undo do and offers to turn them on; the
// options menu switches them later. The caller opens it once per player (the options file
// keeps that it was offered).
class AssistOfferMenu : public OptMenu {
 public:
  AssistOfferMenu();

  void Render() override;
};
