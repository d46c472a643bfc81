// Save file access on the real disk, with flushed writes and rename-over replacement.
#include "progress/save_file_access.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "resources/game_folders.h"
#include "resources/platform_files.h"

namespace {

// The status of a failed stream operation, from the errno it left.
FileStatus StreamFailure() {
  const FileStatus why = FileStatusOfErrno(errno);
  return why == FileStatus::kOk ? FileStatus::kIoError : why;
}

}  // namespace

FileStatus DiskSaveFileAccess::ReadFile(const char* name, std::vector<uint8_t>* bytes) {
  bytes->clear();
  if (!HasSaveFolder()) return FileStatus::kMissing;
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_open(SavePath(name).c_str(), "rb", &status);
  if (file == nullptr) return status;
  uint8_t chunk[4096];
  size_t got;
  while (bytes->size() < kMaxSaveFileSize && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  if (bytes->size() > kMaxSaveFileSize) bytes->resize(kMaxSaveFileSize);
  // Half a file read as if it were whole would look like a damaged save and be written over.
  status = std::ferror(file) ? StreamFailure() : FileStatus::kOk;
  std::fclose(file);
  if (status != FileStatus::kOk) bytes->clear();
  return status;
}

FileStatus DiskSaveFileAccess::WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
  if (!HasSaveFolder()) return FileStatus::kDenied;
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_create(SavePath(name).c_str(), &status);
  if (file == nullptr) return status;
  // An empty vector has no data pointer, and fwrite's buffer must not be null.
  status = FileStatus::kOk;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) status = StreamFailure();
  if (std::fflush(file) != 0 && status == FileStatus::kOk) status = StreamFailure();
  // The data must be on the device before the rename makes it the save.
  const FileStatus flushed = platform::FlushFileToDevice(file);
  if (flushed != FileStatus::kOk && status == FileStatus::kOk) status = flushed;
  if (std::fclose(file) != 0 && status == FileStatus::kOk) status = StreamFailure();
  return status;
}

FileStatus DiskSaveFileAccess::RenameFile(const char* from, const char* to) {
  if (!HasSaveFolder()) return FileStatus::kDenied;
  return platform::ReplaceFileDurably(SavePath(from).c_str(), SavePath(to).c_str());
}

void DiskSaveFileAccess::RemoveFile(const char* name) {
  if (HasSaveFolder()) platform::RemoveFile(SavePath(name).c_str());
}

FileStatus DiskSaveFileAccess::MakeFolder(const char* name) {
  if (!HasSaveFolder()) return FileStatus::kDenied;
  return platform::MakePrivateFolder(SavePath(name));
}

std::vector<std::string> DiskSaveFileAccess::FilesIn(const char* folder, size_t limit) {
  if (!HasSaveFolder()) return {};
  return platform::FilesInFolder(SavePath(folder), limit);
}

const char* const kLockFileName = "pebbleskip.lock";

bool DiskSaveFileAccess::Lock() {
  if (!HasSaveFolder() || lockHandle >= 0) return false;
  lockHandle = platform::TakeLock(SavePath(kLockFileName).c_str());
  return lockHandle >= 0;
}

void DiskSaveFileAccess::Unlock() {
  platform::ReleaseLock(lockHandle);
  lockHandle = -1;
}

SaveFileAccess& DiskSaveFiles() {
  static DiskSaveFileAccess disk;
  return disk;
}
