// Slot naming, loading the chosen slot and saving it without ever destroying the previous save.
#include "progress/save_slots.h"

#include <cstdio>
#include <vector>

char saveFileName[kSaveFileNameSize] = "";
int freeSaveSlot = -1;

bool SlotFileName(int slot, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  out[0] = '\0';
  if (slot < 0 || slot >= kSaveSlotCount) return false;
  const int n = std::snprintf(out, outSize, "save%d.dat", slot + 1);
  if (n < 0 || static_cast<size_t>(n) >= outSize) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool ChooseSaveSlot(int slot) { return SlotFileName(slot, saveFileName, sizeof saveFileName); }

void LoadProgress(ProgressStore& store, SaveFileAccess& files) {
  std::vector<uint8_t> bytes;
  if (saveFileName[0] == '\0' || !files.ReadFile(saveFileName, &bytes)) {
    store.Reset();
    return;
  }
  store.Read(bytes.data(), bytes.size());
}

bool SaveProgress(ProgressStore& store, SaveFileAccess& files) {
  if (saveFileName[0] == '\0') return false;
  char partName[kSaveFileNameSize + 8];
  const int n = std::snprintf(partName, sizeof partName, "%s.new", saveFileName);
  if (n < 0 || static_cast<size_t>(n) >= sizeof partName) return false;
  std::vector<uint8_t> bytes;
  store.Write(&bytes);
  if (!files.WriteFile(partName, bytes) || !files.RenameFile(partName, saveFileName)) {
    files.RemoveFile(partName);
    return false;
  }
  return true;
}

bool ReadSaveSlot(int slot, ProgressStore& store, SaveFileAccess& files) {
  char name[kSaveFileNameSize];
  std::vector<uint8_t> bytes;
  if (!SlotFileName(slot, name, sizeof name) || !files.ReadFile(name, &bytes)) {
    store.Reset();
    return false;
  }
  store.Read(bytes.data(), bytes.size());
  return true;
}
