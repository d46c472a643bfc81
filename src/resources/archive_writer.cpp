// Builds level archive files for the tools: named entries, stored in strcmp order of their names.
#include "resources/archive_writer.h"

#include <cstdint>
#include <cstdio>

#include "resources/byte_io.h"

// Collects entries under unique, non-empty names and packs them into one byte image; a name
// holding a zero byte is refused because a zero ends the name there.
bool ArchiveWriter::Add(const std::string& name, const std::vector<unsigned char>& data) {
  if (name.empty() || name.find('\0') != std::string::npos || entries.count(name)) return false;
  entries[name] = data;
  return true;
}

std::vector<unsigned char> ArchiveWriter::Build() const {
  std::vector<unsigned char> out;
  for (const auto& entry : entries) {
    const std::string& name = entry.first;
    const std::vector<unsigned char>& data = entry.second;
    // The size counts the name, its zero and the data: "A" with 3 bytes gives 5.
    PutU32(&out, uint32_t(name.size() + 1 + data.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    out.insert(out.end(), data.begin(), data.end());
  }
  // The total is taken before it is appended, so it leaves out its own bytes.
  PutU32(&out, uint32_t(out.size()));
  return out;
}

bool ArchiveWriter::WriteFile(const char* path) const {
  const std::vector<unsigned char> bytes = Build();
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}
