// Slot naming, loading the chosen slot and saving it without ever destroying the previous save.
#include "progress/save_slots.h"

#include <cstdio>
#include <vector>

#include "progress/save_notice.h"

char saveFileName[kSaveFileNameSize] = "";

namespace {

// Why the chosen slot must not be saved to: its file exists but could not be read when the
// game loaded it. kOk when saving is allowed.
FileStatus saveRefusal = FileStatus::kOk;

}  // namespace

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

bool ChooseSaveSlot(int slot) {
  saveRefusal = FileStatus::kOk;
  return SlotFileName(slot, saveFileName, sizeof saveFileName);
}

void ForgetChosenSlot() {
  saveRefusal = FileStatus::kOk;
  saveFileName[0] = '\0';
}

FileStatus LoadProgress(ProgressStore& store, SaveFileAccess& files) {
  saveRefusal = FileStatus::kOk;
  std::vector<uint8_t> bytes;
  const FileStatus status = saveFileName[0] == '\0' ? FileStatus::kMissing : files.ReadFile(saveFileName, &bytes);
  if (status != FileStatus::kOk) {
    store.Reset();
    // A save that is there but cannot be read holds progress we cannot see: playing on must
    // never replace it.
    if (status != FileStatus::kMissing) saveRefusal = status;
    return status;
  }
  store.Read(bytes.data(), bytes.size());
  return FileStatus::kOk;
}

FileStatus SaveProgress(ProgressStore& store, SaveFileAccess& files) {
  if (saveFileName[0] == '\0') return FileStatus::kMissing;
  FileStatus status = saveRefusal;
  if (status == FileStatus::kOk) {
    char partName[kSaveFileNameSize + 8];
    const int n = std::snprintf(partName, sizeof partName, "%s.new", saveFileName);
    if (n < 0 || static_cast<size_t>(n) >= sizeof partName) return FileStatus::kIoError;
    std::vector<uint8_t> bytes;
    store.Write(&bytes);
    status = files.WriteFile(partName, bytes);
    if (status == FileStatus::kOk) status = files.RenameFile(partName, saveFileName);
    if (status != FileStatus::kOk) files.RemoveFile(partName);
  }
  if (status != FileStatus::kOk) NoteSaveFailure(status);
  return status;
}

FileStatus ReadSaveSlot(int slot, ProgressStore& store, SaveFileAccess& files) {
  char name[kSaveFileNameSize];
  std::vector<uint8_t> bytes;
  const FileStatus status = SlotFileName(slot, name, sizeof name) ? files.ReadFile(name, &bytes) : FileStatus::kMissing;
  if (status != FileStatus::kOk) {
    store.Reset();
    return status;
  }
  store.Read(bytes.data(), bytes.size());
  return FileStatus::kOk;
}
