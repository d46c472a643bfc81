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

// Writes "save%d.dat" for slot index 0-3 (the file number is the index + 1) into out.
// False (and out empty) when the index is out of range or out is too small.
bool SlotFileName(int slot, char* out, size_t outSize);
// Makes slot index 0-3 the game being played (sets saveFileName); false for another index.
bool ChooseSaveSlot(int slot);
// No game chosen, as at start-up: saveFileName empty and no refusal remembered.
void ForgetChosenSlot();

// Replaces the store by saveFileName's content. A missing file leaves it Reset (a new game).
// A file that is there but cannot be read also leaves it Reset and clears saveFileName, so
// that nothing this session saves is ever written over it. Returns the read's status.
FileStatus LoadProgress(ProgressStore& store, SaveFileAccess& files = DiskSaveFiles());
// Saves the store to saveFileName. The new content is written to a file beside it and renamed
// over it, so a failed save leaves the old file whole. Returns why it failed (kOk once it is on
// the disk); a failure is also handed to the save notice, which tells the player once.
// With no game chosen (saveFileName empty) nothing is saved and kOk is returned.
FileStatus SaveProgress(ProgressStore& store, SaveFileAccess& files = DiskSaveFiles());
// Reads the slot's file into store (for the title menu). On failure the store is Reset; only
// FileStatus::kMissing means the slot is free.
FileStatus ReadSaveSlot(int slot, ProgressStore& store, SaveFileAccess& files = DiskSaveFiles());
