// The title screen's menu: one entry per existing save slot, a new game, the level editor, options and quit.
#pragma once

#include "menus/menu_items.h"
#include "menus/opt_menu_title.h"

class SaveFileAccess;

// The files the title menus scan and delete; null means the real files on disk. Tests point
// it at files held in memory.
extern SaveFileAccess* titleSaveFiles;
// The access the title menus use now: titleSaveFiles, or the disk.
SaveFileAccess& TitleSaveFiles();
// Lowest slot index 0-3 without a file at the last title-menu scan; -1 when all four exist.
// Written only by that scan.
extern int freeSaveSlot;

// Building it scans the four slot files, labels their entries in slotItemText and finds the
// lowest free slot (freeSaveSlot): only a slot without a file is free. Backspace, Delete or F2
// on a slot entry asks to delete it. A slot whose file is there but cannot be read is listed
// as such and can be neither started nor deleted.
class TitleMenu : public OptMenuTitle {
 public:
  TitleMenu();

  bool KeyPressed(int key, int modifiers) override;
  void Select() override;
  // Escape (or a right click) on the title asks whether to quit, as desktop programs do: the
  // title never closes into a game that has no save slot.
  void Cancel() override;

  // Per slot index: its file exists but could not be read at the scan.
  bool unreadable[kSlotCount];
};

// Writes the entry label of slot index `slot` (0..3) with the given cached percentages into
// text (size bytes, always terminated). Percentages outside 0..100, possible only in a
// hand-made save file, are clamped for display.
void FormatSlotLabel(char* text, int size, int slot, int percentComplete, int percentMastered);
// Writes the entry label of a slot whose file cannot be read: "Game N (cannot be read)".
void FormatUnreadableSlotLabel(char* text, int size, int slot);
