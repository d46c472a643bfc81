// Builds level archive files for the tools: named entries, stored in strcmp order of their names.
#pragma once

#include <map>
#include <string>
#include <vector>

// Collects entries and lays them out as an archive file image.
class ArchiveWriter {
 public:
  // Adds an entry; false (and nothing added) for an empty name, a name containing a zero
  // byte, or a name already added.
  bool Add(const std::string& name, const std::vector<unsigned char>& data);
  // The complete archive file: the entry block in strcmp order of the names, then its size.
  std::vector<unsigned char> Build() const;
  // Writes Build() to path; false when the file cannot be written completely.
  bool WriteFile(const char* path) const;

 private:
  // std::string's ordering compares bytes as unsigned characters, as strcmp does.
  std::map<std::string, std::vector<unsigned char>> entries;
};
