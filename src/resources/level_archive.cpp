// The level archive: one file of named entries, read whole, searched by name, read in place.
#include "resources/level_archive.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "resources/byte_io.h"
#include "resources/platform.h"

const unsigned char* archiveReadPos = nullptr;
const unsigned char* archiveReadEnd = nullptr;

namespace {

uint32_t EntryLength(const unsigned char* entry) { return GetU32(entry); }

// Checks one entry starting at pos inside a block ending at end; returns its size (4 + L), or 0
// when it is malformed: length word cut off, length running past the block, or no name
// terminator among its bytes.
size_t CheckedEntrySize(const unsigned char* pos, const unsigned char* end) {
  const size_t left = size_t(end - pos);
  if (left < 4) return 0;
  const uint32_t length = EntryLength(pos);
  if (length > left - 4) return 0;
  if (!std::memchr(pos + 4, 0, length)) return 0;
  return 4 + size_t(length);
}

}  // namespace

LevelArchive::~LevelArchive() {
  delete[] index;
  delete[] block;
}

void LevelArchive::IndexBlock(unsigned char* data, size_t size) {
  block = data;
  const unsigned char* end = block + size;
  int entries = 0;
  for (const unsigned char* pos = block; pos < end;) {
    const size_t step = CheckedEntrySize(pos, end);
    if (step == 0) FatalError();
    pos += step;
    ++entries;
  }
  index = new (std::nothrow) const unsigned char*[entries > 0 ? entries : 1];
  if (!index) FatalError();
  int slot = 0;
  for (const unsigned char* pos = block; pos < end; pos += 4 + EntryLength(pos)) index[slot++] = pos;
  // Lookups are a binary search, so entries out of name order would silently go missing.
  for (int i = 1; i < entries; ++i)
    if (std::strcmp(EntryName(index[i - 1]), EntryName(index[i])) > 0) FatalError();
  count = entries;
}

void LevelArchive::Load(FILE* file) {
  if (count || index || block) FatalError();
  if (!file || std::fseek(file, 0, SEEK_END) != 0) FatalError();
  const long fileLength = std::ftell(file);
  if (fileLength < 4) FatalError();
  const long sizePos = fileLength - 4;
  unsigned char sizeWord[4];
  if (std::fseek(file, sizePos, SEEK_SET) != 0 || std::fread(sizeWord, 1, 4, file) != 4) FatalError();
  const uint32_t size = GetU32(sizeWord);
  if (size > uint64_t(sizePos) || size > kMaxArchiveBlockSize) FatalError();
  if (std::fseek(file, sizePos - long(size), SEEK_SET) != 0) FatalError();
  // Never empty, so a loaded archive is told from a fresh one even when it has no entries.
  unsigned char* data = new (std::nothrow) unsigned char[size > 0 ? size : 1];
  if (!data) FatalError();
  if (std::fread(data, 1, size, file) != size) {
    delete[] data;
    FatalError();
  }
  IndexBlock(data, size);
}

void LevelArchive::LoadFromMemory(const void* data, size_t size) {
  if (count || index || block) FatalError();
  if (!data || size < 4) FatalError();
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const size_t sizePos = size - 4;
  const uint32_t blockSize = GetU32(bytes + sizePos);
  if (blockSize > sizePos || blockSize > kMaxArchiveBlockSize) FatalError();
  unsigned char* copy = new (std::nothrow) unsigned char[blockSize > 0 ? blockSize : 1];
  if (!copy) FatalError();
  if (blockSize > 0) std::memcpy(copy, bytes + sizePos - blockSize, blockSize);
  IndexBlock(copy, blockSize);
}

const char* LevelArchive::EntryName(const unsigned char* entry) { return reinterpret_cast<const char*>(entry + 4); }

const unsigned char* LevelArchive::Find(const char* name) const {
  if (count == 0 || !name) return nullptr;
  int lo = 0;
  int hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const int c = std::strcmp(name, EntryName(index[mid]));
    if (c == 0) return index[mid];
    if (c < 0) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return nullptr;
}

const unsigned char* EntryData(const unsigned char* entry) {
  return entry + 4 + std::strlen(LevelArchive::EntryName(entry)) + 1;
}

size_t EntrySize(const unsigned char* entry) {
  return EntryLength(entry) - std::strlen(LevelArchive::EntryName(entry)) - 1;
}

void BeginArchiveRead(const unsigned char* entry) {
  archiveReadPos = EntryData(entry);
  archiveReadEnd = archiveReadPos + EntrySize(entry);
}

void EndArchiveRead() {
  archiveReadPos = nullptr;
  archiveReadEnd = nullptr;
}

size_t ReadFromArchive(void* buffer, size_t size, size_t count, FILE* stream) {
  (void)stream;
  if (size == 0 || !archiveReadPos || archiveReadEnd <= archiveReadPos) return 0;
  const size_t available = size_t(archiveReadEnd - archiveReadPos) / size;
  if (available < count) count = available;
  std::memcpy(buffer, archiveReadPos, size * count);
  archiveReadPos += size * count;
  return count;
}

size_t ReadFromArchiveOrFile(void* buffer, size_t size, size_t count, FILE* stream) {
  if (archiveReadPos) return ReadFromArchive(buffer, size, count, stream);
  return stream ? std::fread(buffer, size, count, stream) : 0;
}
