// Save-file access held in memory for tests, whose writes and renames can be made to fail.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "progress/save_file_access.h"

class InMemoryFiles : public SaveFileAccess {
 public:
  bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
    auto it = files.find(name);
    if (it == files.end()) return false;
    *bytes = it->second;
    return true;
  }
  bool WriteFile(const char* name, const std::vector<uint8_t>& bytes) override {
    if (failWrites) {
      // A device that fills up half way leaves a torn file behind.
      files[name] = std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2);
      return false;
    }
    files[name] = bytes;
    return true;
  }
  bool RenameFile(const char* from, const char* to) override {
    auto it = files.find(from);
    if (failRenames || it == files.end()) return false;
    files[to] = it->second;
    files.erase(it);
    return true;
  }
  void RemoveFile(const char* name) override { files.erase(name); }

  void Put(const char* name, const std::string& text) { files[name] = std::vector<uint8_t>(text.begin(), text.end()); }
  std::string Text(const char* name) const {
    auto it = files.find(name);
    return it == files.end() ? std::string("<missing>") : std::string(it->second.begin(), it->second.end());
  }

  std::map<std::string, std::vector<uint8_t>> files;
  bool failWrites = false;
  bool failRenames = false;
};
