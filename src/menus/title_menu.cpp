// The title menu: the scan of the save slots and their labels, and the delete request.
#include "menus/title_menu.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "menus/delete_confirm_menu.h"
#include "menus/menu_items.h"
#include "menus/quit_confirm_menu.h"
#include "progress/save_slots.h"

SaveFileAccess* titleSaveFiles = nullptr;
int freeSaveSlot = -1;

SaveFileAccess& TitleSaveFiles() { return titleSaveFiles ? *titleSaveFiles : DiskSaveFiles(); }

namespace {

int ClampPercent(int percent) { return percent < 0 ? 0 : percent > 100 ? 100 : percent; }

}  // namespace

void FormatSlotLabel(char* text, int size, int slot, int percentComplete, int percentMastered) {
  if (!text || size <= 0) return;
  const int c = ClampPercent(percentComplete);
  const int m = ClampPercent(percentMastered);
  if (c == 100 && m == 100)
    snprintf(text, size, "Continue game %d (All Clear!)", slot + 1);
  else if (c == 100)
    snprintf(text, size, "Continue game %d (all won, %d%% mastered)", slot + 1, m);
  else
    snprintf(text, size, "Continue game %d (%d%% complete)", slot + 1, c);
}

TitleMenu::TitleMenu() : OptMenuTitle(""), unreadable() {
  freeSaveSlot = -1;
  // One temporary store reads every slot file; reading sets the live hint mask, so after the
  // scan it holds the mask of the last file read. A missing file touches nothing.
  std::unique_ptr<ProgressStore> store;
  for (int i = 0; i < kSlotCount; i++) {
    char name[32];
    std::vector<uint8_t> bytes;
    const FileStatus status =
        SlotFileName(i, name, sizeof name) ? TitleSaveFiles().ReadFile(name, &bytes) : FileStatus::kMissing;
    if (status == FileStatus::kOk) {
      // A damaged file is read as far as its structure allows and listed.
      if (!store) store.reset(new ProgressStore());
      store->Read(bytes.data(), bytes.size());
      FormatSlotLabel(slotItemText[i], kSlotItemTextSize, i, store->percentComplete, store->percentMastered);
      Append(i);
    } else if (status != FileStatus::kMissing) {
      // Only a missing file frees a slot. One that is there but cannot be read is listed so
      // the player sees it, and is never started, deleted or written over.
      unreadable[i] = true;
      FormatUnreadableSlotLabel(slotItemText[i], kSlotItemTextSize, i);
      Append(i);
    } else if (freeSaveSlot == -1) {
      freeSaveSlot = i;
    }
  }
  const bool noSavedGame = count == 0;
  if (count <= 3) Append(ItemStartNewGame);
  // The editor's entry goes beside the game's own, which keep their order with Quit last.
  Append(ItemLevelEditor);
  Append(ItemOptions);
  Append(ItemQuit);
  PlaceOnTitle();
  if (noSavedGame) {
    // No saved game at all: the entries sit one row lower.
    frame.y += kEntryHeight;
    panel.y += kEntryHeight;
  }
}

bool TitleMenu::KeyPressed(int key, int modifiers) {
  if (key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_F2) {
    if (cursor >= 0 && cursor < count && entries[cursor] >= ItemSlot1 && entries[cursor] <= ItemSlot4 &&
        !unreadable[entries[cursor]])
      new DeleteConfirmMenu(entries[cursor]);
    return true;
  }
  return Menu::KeyPressed(key, modifiers);
}

void TitleMenu::Select() {
  if (cursor >= 0 && cursor < count && entries[cursor] >= ItemSlot1 && entries[cursor] <= ItemSlot4 &&
      unreadable[entries[cursor]])
    return;
  OptMenu::Select();
}

void TitleMenu::Cancel() { new QuitConfirmMenu(); }

void FormatUnreadableSlotLabel(char* text, int size, int slot) {
  if (!text || size <= 0) return;
  snprintf(text, size, "Game %d (cannot be read)", slot + 1);
}
