// The four save slots: the slot file names, the game's current slot, loading and safe saving.
#pragma once

#include <cstddef>

#include "progress/progress_store.h"
#include "progress/save_file_access.h"

constexpr int kSaveSlotCount = 4;
constexpr size_t kSaveFileNameSize = 80;

// File of the game being played, "save%d.dat" with the slot number 1-4; empty until a game is
// chosen on the title menu.
extern char saveFileName[kSaveFileNameSize];
// Lowest slot index 0-3 without a file at the last title-menu scan; -1 when all four exist.
extern int freeSaveSlot;

// Writes "save%d.dat" for slot index 0-3 (the file number is the index + 1) into out.
// False (and out empty) when the index is out of range or out is too small.
bool SlotFileName(int slot, char* out, size_t outSize);
// Makes slot index 0-3 the game being played (sets saveFileName); false for another index.
bool ChooseSaveSlot(int slot);

// Replaces the store by saveFileName's content; a file that cannot be read leaves it Reset.
void LoadProgress(ProgressStore& store, SaveFileAccess& files = DiskSaveFiles());
// Saves the store to saveFileName. The new content is written to a file beside it and renamed
// over it, so a failed save (silent, as every save failure is) leaves the old file whole.
// Returns whether the save reached the disk; the game itself ignores the result.
bool SaveProgress(ProgressStore& store, SaveFileAccess& files = DiskSaveFiles());
// Reads the slot's file into store (for the title menu); false, with the store Reset, when the
// file cannot be read.
bool ReadSaveSlot(int slot, ProgressStore& store, SaveFileAccess& files = DiskSaveFiles());
