// Fuzz target: the level archive loader (from memory and from a file), lookup and entry reads.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fatal_error_trap.h"
#include "fuzz_support.h"
#include "progress/level_par.h"
#include "resources/level_archive.h"

namespace {

// Loads the archive; false when the loader ended through FatalError (a malformed archive).
bool LoadFromMemory(LevelArchive& archive, const uint8_t* data, size_t size) {
  try {
    archive.LoadFromMemory(data, size);
    return true;
  } catch (const FatalErrorReached&) {
    return false;
  }
}

bool LoadFromFile(LevelArchive& archive, const uint8_t* data, size_t size) {
  // fmemopen cannot open an empty buffer; an empty file is the same as a one-byte-short one.
  if (size == 0) {
    try {
      archive.LoadFromMemory(data, size);
      return true;
    } catch (const FatalErrorReached&) {
      return false;
    }
  }
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  FUZZ_CHECK(file != nullptr);
  bool loaded = true;
  try {
    archive.Load(file);
  } catch (const FatalErrorReached&) {
    loaded = false;
  }
  std::fclose(file);
  return loaded;
}

// Every entry lies inside the block, its name is terminated inside it, and reading it through
// the cursor yields exactly its data bytes, whatever the item size.
void CheckEntries(const LevelArchive& archive) {
  FUZZ_CHECK(archive.block != nullptr);
  FUZZ_CHECK(archive.count >= 0);
  const unsigned char* previousEnd = archive.block;
  for (int i = 0; i < archive.count; ++i) {
    const unsigned char* entry = archive.index[i];
    FUZZ_CHECK(entry == previousEnd);
    const char* name = LevelArchive::EntryName(entry);
    const unsigned char* data = EntryData(entry);
    const size_t dataSize = EntrySize(entry);
    FUZZ_CHECK(data == entry + 4 + std::strlen(name) + 1);
    previousEnd = data + dataSize;

    for (size_t itemSize : {size_t(1), size_t(4), size_t(7)}) {
      BeginArchiveRead(entry);
      std::vector<unsigned char> copy;
      unsigned char buffer[7];
      size_t items;
      while ((items = ReadFromArchive(buffer, itemSize, 1, nullptr)) == 1)
        copy.insert(copy.end(), buffer, buffer + itemSize);
      FUZZ_CHECK(copy.size() == dataSize / itemSize * itemSize);
      FUZZ_CHECK(copy.empty() || std::memcmp(copy.data(), data, copy.size()) == 0);
      EndArchiveRead();
    }
    FUZZ_CHECK(archiveReadPos == nullptr && archiveReadEnd == nullptr);

    // Lookup only works on a sorted archive; whatever it returns must carry the name asked for.
    const unsigned char* found = archive.Find(name);
    FUZZ_CHECK(found == nullptr || std::strcmp(LevelArchive::EntryName(found), name) == 0);
    (void)LevelPar(name, nullptr, 0, archive);
  }
  FUZZ_CHECK(archive.count == 0 || archive.Find("\xff\xff no such entry") == nullptr ||
             std::strcmp(LevelArchive::EntryName(archive.Find("\xff\xff no such entry")), "\xff\xff no such entry") ==
                 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LevelArchive fromMemory;
  const bool memoryLoaded = LoadFromMemory(fromMemory, data, size);
  LevelArchive fromFile;
  const bool fileLoaded = LoadFromFile(fromFile, data, size);
  // Both ways in see the same file, so they must agree on it.
  FUZZ_CHECK(memoryLoaded == fileLoaded);
  if (!memoryLoaded) return 0;
  FUZZ_CHECK(fromMemory.count == fromFile.count);
  CheckEntries(fromMemory);
  CheckEntries(fromFile);

  // An archive is loaded at most once.
  const unsigned long before = fatalErrorsTrapped;
  try {
    fromMemory.LoadFromMemory(data, size);
  } catch (const FatalErrorReached&) {}
  FUZZ_CHECK(fatalErrorsTrapped == before + 1);
  return 0;
}
