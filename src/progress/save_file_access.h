// How save files reach the disk: whole-file reads, flushed writes, renames; replaceable in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/file_access.h"

// The most ReadFile returns of a file; a save the game writes never exceeds it.
constexpr size_t kMaxSaveFileSize = 16u * 1024u * 1024u;

// Every operation says why it failed. Only FileStatus::kMissing from ReadFile means that no file
// exists under the name; callers must treat any other failure as a file that is there.
class SaveFileAccess {
 public:
  virtual ~SaveFileAccess() = default;
  // The whole regular file (at most kMaxSaveFileSize of it). On failure bytes is empty: a read
  // error part way counts as a failure, not as a shorter file.
  virtual FileStatus ReadFile(const char* name, std::vector<uint8_t>* bytes) = 0;
  // Creates the file afresh (never writing through a link or into another file under the
  // name) and writes the bytes; kOk only once they are written, flushed to the device and the
  // file is closed.
  virtual FileStatus WriteFile(const char* name, const std::vector<uint8_t>& bytes) = 0;
  // Atomically puts from in the place of to (replacing it) and flushes the folder, so the new
  // name survives a power loss; a failure leaves both as they were.
  virtual FileStatus RenameFile(const char* from, const char* to) = 0;
  virtual void RemoveFile(const char* name) = 0;
  // Makes the folder (a name inside the save folder) unless it is there; kOk once it is. Files
  // held in memory have no folders to make.
  virtual FileStatus MakeFolder(const char* name) {
    (void)name;
    return FileStatus::kOk;
  }
  // The names of the files in a folder inside the save folder, at most `limit`; none where
  // there is no such folder.
  virtual std::vector<std::string> FilesIn(const char* folder, size_t limit) {
    (void)folder;
    (void)limit;
    return {};
  }
  // Holds other copies of the game off the save folder while one reads, merges and writes a
  // file. Advisory, and waits a bounded time: false when it could not be taken, and the caller
  // goes on without it (a copy that hangs holding it must not stop every other from saving).
  virtual bool Lock() { return true; }
  virtual void Unlock() {}
};

// Holds the folder's lock for a scope.
class SaveFolderLock {
 public:
  explicit SaveFolderLock(SaveFileAccess& files) : files(files), held(files.Lock()) {}
  ~SaveFolderLock() {
    if (held) files.Unlock();
  }
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

 private:
  SaveFileAccess& files;
  bool held;
};

// The real files in the process's save folder (resources/game_folders.h), opened through
// file_open and file_create so every open is logged with the full path. With no save folder
// nothing is read (kMissing) or written (kDenied).
class DiskSaveFileAccess : public SaveFileAccess {
 public:
  FileStatus ReadFile(const char* name, std::vector<uint8_t>* bytes) override;
  FileStatus WriteFile(const char* name, const std::vector<uint8_t>& bytes) override;
  FileStatus RenameFile(const char* from, const char* to) override;
  void RemoveFile(const char* name) override;
  FileStatus MakeFolder(const char* name) override;
  std::vector<std::string> FilesIn(const char* folder, size_t limit) override;
  // The platform's lock on kLockFileName in the save folder (flock on POSIX), waiting at most
  // about two seconds.
  bool Lock() override;
  void Unlock() override;

 private:
  int lockHandle = -1;
};

// The empty file in the save folder whose lock DiskSaveFileAccess takes.
extern const char* const kLockFileName;

// The process's disk access, used when no other access is given.
SaveFileAccess& DiskSaveFiles();
