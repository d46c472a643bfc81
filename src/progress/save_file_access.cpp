// Save file access on the real disk, with flushed writes and rename-over replacement.
#include "progress/save_file_access.h"

#include <unistd.h>
#include <cstdio>

#include "resources/file_access.h"

namespace {

constexpr size_t kMaxReadSize = 16u * 1024u * 1024u;

// Every file the game opens goes through file_open, which logs the request.
FILE* OpenSaveFile(const char* name, const char* mode) { return file_open(name, mode); }

}  // namespace

bool DiskSaveFileAccess::ReadFile(const char* name, std::vector<uint8_t>* bytes) {
  bytes->clear();
  FILE* file = OpenSaveFile(name, "rb");
  if (file == nullptr) return false;
  uint8_t chunk[4096];
  size_t got;
  while (bytes->size() < kMaxReadSize && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  if (bytes->size() > kMaxReadSize) bytes->resize(kMaxReadSize);
  std::fclose(file);
  return true;
}

bool DiskSaveFileAccess::WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
  FILE* file = OpenSaveFile(name, "wb");
  if (file == nullptr) return false;
  // An empty vector has no data pointer, and fwrite's buffer must not be null.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  // The data must be on the device before the rename makes it the save.
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

bool DiskSaveFileAccess::RenameFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

void DiskSaveFileAccess::RemoveFile(const char* name) { std::remove(name); }

SaveFileAccess& DiskSaveFiles() {
  static DiskSaveFileAccess disk;
  return disk;
}
