// Option menus drawn over the full-screen title picture, with their own placement.
#pragma once

#include "menus/opt_menu.h"

// Base of the title menu and its two confirmation dialogs: no box, the title picture behind
// the entries, and the play field hidden.
class OptMenuTitle : public OptMenu {
 public:
  explicit OptMenuTitle(const char* title);

  // Places the entries in the column on the right of the title picture; the panel reaches
  // below the screen, so any point right of it and below its top picks an entry.
  void PlaceOnTitle();

  void Render() override;
};
