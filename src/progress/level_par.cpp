// Reading a level's par from the archive for the world map's mastery test and status line.
#include "progress/level_par.h"

#include <cstdint>
#include <cstring>

#include "resources/level_archive.h"

int ParOfLevelData(const unsigned char* data, size_t size) {
  // The version byte and its separator come first; the par follows.
  if (data == nullptr || size < 6) return kParOfShortLevel;
  uint32_t par = 0;
  for (int i = 0; i < 4; ++i) par |= static_cast<uint32_t>(data[2 + i]) << (8 * i);
  return static_cast<int32_t>(par);
}

int LevelPar(const char* name, const char* currentLevelName, int currentPar, const LevelArchive& archive) {
  if (name == nullptr) return kParOfMissingLevel;
  if (currentLevelName != nullptr && std::strcmp(name, currentLevelName) == 0) return currentPar;
  const unsigned char* entry = archive.Find(name);
  if (entry == nullptr) return kParOfMissingLevel;
  // Read from the entry in place: the archive's read cursor may belong to a level read that is
  // still on the stack.
  return ParOfLevelData(EntryData(entry), EntrySize(entry));
}
