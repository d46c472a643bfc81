// Save-file access held in memory for tests, whose reads, writes and renames can be made to fail.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "progress/save_file_access.h"

class InMemoryFiles : public SaveFileAccess {
 public:
  FileStatus ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
    bytes->clear();
    auto fault = readFaults.find(name);
    if (fault != readFaults.end()) return fault->second;
    auto it = files.find(name);
    if (it == files.end()) return FileStatus::kMissing;
    *bytes = it->second;
    return FileStatus::kOk;
  }
  FileStatus WriteFile(const char* name, const std::vector<uint8_t>& bytes) override {
    ++writes;
    if (failWrites) {
      // A device that fills up half way leaves a torn file behind.
      files[name] = std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2);
      return writeFailure;
    }
    files[name] = bytes;
    return FileStatus::kOk;
  }
  FileStatus RenameFile(const char* from, const char* to) override {
    auto it = files.find(from);
    if (failRenames) return renameFailure;
    if (it == files.end()) return FileStatus::kMissing;
    files[to] = it->second;
    files.erase(it);
    return FileStatus::kOk;
  }
  void RemoveFile(const char* name) override { files.erase(name); }
  std::vector<std::string> FilesIn(const char* folder, size_t limit) override {
    std::vector<std::string> names;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& file : files) {
      const std::string& path = file.first;
      if (names.size() < limit && path.compare(0, prefix.size(), prefix) == 0 &&
          path.find('/', prefix.size()) == std::string::npos) {
        names.push_back(path.substr(prefix.size()));
      }
    }
    return names;
  }

  void Put(const char* name, const std::string& text) { files[name] = std::vector<uint8_t>(text.begin(), text.end()); }
  std::string Text(const char* name) const {
    auto it = files.find(name);
    return it == files.end() ? std::string("<missing>") : std::string(it->second.begin(), it->second.end());
  }

  std::map<std::string, std::vector<uint8_t>> files;
  // Names whose reads fail with the given status, whether or not they are in files.
  std::map<std::string, FileStatus> readFaults;
  bool failWrites = false;
  bool failRenames = false;
  FileStatus writeFailure = FileStatus::kDiskFull;
  FileStatus renameFailure = FileStatus::kIoError;
  int writes = 0;
};
