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

namespace {

// Takes the slot's file as it is now into store. kOk when it was taken in or is missing; a file
// that became unreadable is not to be written over.
FileStatus MergeSavedProgress(ProgressStore& store, SaveFileAccess& files) {
  std::vector<uint8_t> bytes;
  const FileStatus status = files.ReadFile(saveFileName, &bytes);
  if (status == FileStatus::kMissing) return FileStatus::kOk;
  if (status != FileStatus::kOk) return status;
  // Reading a store also sets the live help-page mask: it must stay this copy's, merged below.
  const uint32_t hints = seenHints;
  ProgressStore saved;
  saved.Read(bytes.data(), bytes.size());
  seenHints = hints;
  store.MergeFrom(saved);
  return FileStatus::kOk;
}

}  // namespace

FileStatus SaveProgress(ProgressStore& store, SaveFileAccess& files) {
  if (saveFileName[0] == '\0') return FileStatus::kMissing;
  FileStatus status = saveRefusal;
  // Another copy of the game may have saved this slot since it was read: under the folder's
  // lock its file is read again and its progress taken in, so neither copy loses the other's.
  const SaveFolderLock lock(files);
  if (status == FileStatus::kOk) status = MergeSavedProgress(store, files);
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
