// How save files reach the disk: whole-file reads, flushed writes, renames; replaceable in tests.
#pragma once

#include <cstdint>
#include <vector>

class SaveFileAccess {
 public:
  virtual ~SaveFileAccess() = default;
  // The whole file (at most 16 MiB of it); false when it cannot be opened for reading.
  virtual bool ReadFile(const char* name, std::vector<uint8_t>* bytes) = 0;
  // Creates or truncates the file and writes the bytes; true only once they are written,
  // flushed to the device and the file is closed.
  virtual bool WriteFile(const char* name, const std::vector<uint8_t>& bytes) = 0;
  // Atomically puts from in the place of to (replacing it); false leaves both as they were.
  virtual bool RenameFile(const char* from, const char* to) = 0;
  virtual void RemoveFile(const char* name) = 0;
};

// The real files in the working directory, opened through file_open so every open is logged.
class DiskSaveFileAccess : public SaveFileAccess {
 public:
  bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override;
  bool WriteFile(const char* name, const std::vector<uint8_t>& bytes) override;
  bool RenameFile(const char* from, const char* to) override;
  void RemoveFile(const char* name) override;
};

// The process's disk access, used when no other access is given.
SaveFileAccess& DiskSaveFiles();
