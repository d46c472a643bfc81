// The level archive: one file of named entries, read whole, searched by name, read in place.
#include "resources/level_archive.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "resources/byte_io.h"
#include "resources/fatal_reason.h"
#include "resources/platform.h"

// Holds a file of named entries in one heap block and hands out pointers into it. Both loaders
// take the block that sits just before a trailing four-byte size word and pass it to IndexBlock,
// which checks the entries and their name order before the archive takes the block over. Find
// returns an entry, and BeginArchiveRead sets the two shared pointers below to its data, which the
// fread-like functions then consume until EndArchiveRead. Those pointers lead into the archive's
// block, so the archive must outlive the read.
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
  // Since left is at least 4 here, the subtraction cannot wrap, whereas 4 + length could overflow
  // 32 bits for a huge length.
  if (length > left - 4) return 0;
  // A length of 0 finds no terminator and is refused too, so an accepted entry takes at least 5
  // bytes and the walk in IndexBlock moves forward.
  if (!std::memchr(pos + 4, 0, length)) return 0;
  return 4 + size_t(length);
}

// Frees data (which may be null), says why and gives false.
bool Refuse(unsigned char* data, std::string* why, const char* reason) {
  delete[] data;
  if (why) *why = reason;
  return false;
}

}  // namespace

LevelArchive::~LevelArchive() {
  delete[] index;
  delete[] block;
}

bool LevelArchive::IndexBlock(unsigned char* data, size_t size, std::string* why) {
  const unsigned char* end = data + size;
  int entries = 0;
  for (const unsigned char* pos = data; pos < end;) {
    const size_t step = CheckedEntrySize(pos, end);
    if (step == 0) return Refuse(data, why, "an entry is damaged (cut off, empty, or its name not terminated)");
    pos += step;
    ++entries;
  }
  const unsigned char** found = new (std::nothrow) const unsigned char*[entries > 0 ? entries : 1];
  if (!found) return Refuse(data, why, "no memory for its index");
  int slot = 0;
  // The first pass has checked each length, so this second walk follows them without bounds tests
  // and fills exactly entries slots.
  for (const unsigned char* pos = data; pos < end; pos += 4 + EntryLength(pos)) found[slot++] = pos;
  // Lookups are a binary search, so entries out of name order would silently go missing.
  for (int i = 1; i < entries; ++i) {
    // Equal names pass this test; Find then returns whichever of them its search probes first.
    if (std::strcmp(EntryName(found[i - 1]), EntryName(found[i])) > 0) {
      delete[] found;
      return Refuse(data, why, "its entries are out of name order");
    }
  }
  // The members are set only after the last check, so a refused block leaves the archive empty and
  // another load can be tried.
  block = data;
  index = found;
  count = entries;
  return true;
}

bool LevelArchive::TryLoad(FILE* file, std::string* why) {
  if (count || index || block) return Refuse(nullptr, why, "an archive is already loaded");
  if (!file || std::fseek(file, 0, SEEK_END) != 0) return Refuse(nullptr, why, "it cannot be read");
  const long fileLength = std::ftell(file);
  if (fileLength < 4) return Refuse(nullptr, why, "it is shorter than its size word");
  const long sizePos = fileLength - 4;
  unsigned char sizeWord[4];
  if (std::fseek(file, sizePos, SEEK_SET) != 0 || std::fread(sizeWord, 1, 4, file) != 4)
    return Refuse(nullptr, why, "its size word cannot be read");
  // The size word is checked before anything is allocated or read, so a lying one costs nothing.
  const uint32_t size = GetU32(sizeWord);
  if (size > uint64_t(sizePos)) return Refuse(nullptr, why, "its size word is larger than the file");
  if (size > kMaxArchiveBlockSize) return Refuse(nullptr, why, "its size word is beyond any level archive");
  // The block ends where the size word begins: in a 100-byte file with a size word of 60, sizePos
  // is 96 and the block starts at 36. Bytes before that are skipped.
  if (std::fseek(file, sizePos - long(size), SEEK_SET) != 0) return Refuse(nullptr, why, "it cannot be read");
  // Never empty, so a loaded archive is told from a fresh one even when it has no entries.
  unsigned char* data = new (std::nothrow) unsigned char[size > 0 ? size : 1];
  if (!data) return Refuse(nullptr, why, "no memory for its entries");
  if (std::fread(data, 1, size, file) != size) return Refuse(data, why, "it cannot be read whole");
  return IndexBlock(data, size, why);
}

bool LevelArchive::TryLoadFromMemory(const void* data, size_t size, std::string* why) {
  if (count || index || block) return Refuse(nullptr, why, "an archive is already loaded");
  if (!data || size < 4) return Refuse(nullptr, why, "it is shorter than its size word");
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const size_t sizePos = size - 4;
  const uint32_t blockSize = GetU32(bytes + sizePos);
  if (blockSize > sizePos) return Refuse(nullptr, why, "its size word is larger than the file");
  if (blockSize > kMaxArchiveBlockSize) return Refuse(nullptr, why, "its size word is beyond any level archive");
  unsigned char* copy = new (std::nothrow) unsigned char[blockSize > 0 ? blockSize : 1];
  if (!copy) return Refuse(nullptr, why, "no memory for its entries");
  // Copied because IndexBlock takes ownership and releases the block with delete[], while the
  // caller keeps its own buffer.
  if (blockSize > 0) std::memcpy(copy, bytes + sizePos - blockSize, blockSize);
  return IndexBlock(copy, blockSize, why);
}

void LevelArchive::Load(FILE* file, const char* name) {
  std::string why;
  if (TryLoad(file, &why)) return;
  if (name) FailBecause("%s: not a well-formed level archive: %s", name, why.c_str());
  FailBecause("not a well-formed level archive: %s", why.c_str());
}

void LevelArchive::LoadFromMemory(const void* data, size_t size) {
  std::string why;
  if (!TryLoadFromMemory(data, size, &why)) FailBecause("not a well-formed level archive: %s", why.c_str());
}

const char* LevelArchive::EntryName(const unsigned char* entry) { return reinterpret_cast<const char*>(entry + 4); }

const unsigned char* LevelArchive::Find(const char* name) const {
  if (count == 0 || !name) return nullptr;
  int lo = 0;
  int hi = count;
  // The candidates are the half-open range lo..hi-1, and strcmp here is the same order IndexBlock
  // verified.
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
  // The length word covers name, terminator and data: a length of 10 with the name "abc" leaves 10
  // - 3 - 1 = 6 data bytes.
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
  // Rounds down to whole items: with 10 bytes left, size 4 and count 5, two items are copied, the
  // cursor moves 8 bytes and the last 2 stay unread.
  const size_t available = size_t(archiveReadEnd - archiveReadPos) / size;
  if (available < count) count = available;
  std::memcpy(buffer, archiveReadPos, size * count);
  archiveReadPos += size * count;
  return count;
}

size_t ReadFromArchiveOrFile(void* buffer, size_t size, size_t count, FILE* stream) {
  // The cursor stays non-null at the end of an entry, so an exhausted entry yields 0 items rather
  // than falling through to the stream.
  if (archiveReadPos) return ReadFromArchive(buffer, size, count, stream);
  return stream ? std::fread(buffer, size, count, stream) : 0;
}
