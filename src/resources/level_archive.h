// The level archive: one file of named entries, read whole, searched by name, read in place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The largest entry block an archive may hold. Ours is a small fraction of it; a size word
// above it belongs to a damaged or foreign file, which must not make the game allocate memory.
constexpr size_t kMaxArchiveBlockSize = 32u * 1024u * 1024u;

// An archive read into memory. Owns block and index; entries point into block.
class LevelArchive {
 public:
  LevelArchive() = default;
  ~LevelArchive();
  LevelArchive(const LevelArchive&) = delete;
  LevelArchive& operator=(const LevelArchive&) = delete;

  // Reads the archive from an open file; the size word is checked against the file's length
  // and kMaxArchiveBlockSize before anything is allocated or read. False, with the archive left
  // empty and the reason in *why (when not null), when this archive already holds data or the
  // file is not a well-formed archive.
  bool TryLoad(FILE* file, std::string* why);
  // The same from a file image in memory (the bytes are copied).
  bool TryLoadFromMemory(const void* data, size_t size, std::string* why);
  // TryLoad, or a line naming the file (name, when not null) and the reason, then FatalError.
  void Load(FILE* file, const char* name = nullptr);
  void LoadFromMemory(const void* data, size_t size);

  // The entry with exactly this name (byte-wise, case significant), or null.
  const unsigned char* Find(const char* name) const;
  // The entry's name, inside the block and zero-terminated.
  static const char* EntryName(const unsigned char* entry);

  int count = 0;                          // number of entries
  const unsigned char** index = nullptr;  // start of each entry (its length word), in file order
  unsigned char* block = nullptr;         // the entry block; non-null once loaded

 private:
  // Takes ownership of a block of size bytes and indexes it; false (the block freed) when
  // malformed.
  bool IndexBlock(unsigned char* data, size_t size, std::string* why);
};

// The entry's first data byte (the byte after the name's terminator).
const unsigned char* EntryData(const unsigned char* entry);
// The number of data bytes of the entry.
size_t EntrySize(const unsigned char* entry);

// The entry being read by ReadFromArchive; both null when none is.
extern const unsigned char* archiveReadPos;
extern const unsigned char* archiveReadEnd;

// Points the read cursor at an entry's data, and back at nothing.
void BeginArchiveRead(const unsigned char* entry);
void EndArchiveRead();

// fread's shape over the current entry: copies at most count whole items of size bytes, never
// past archiveReadEnd, and returns how many it copied. The stream is ignored.
size_t ReadFromArchive(void* buffer, size_t size, size_t count, FILE* stream);
// ReadFromArchive while an entry is being read, fread from the stream otherwise.
size_t ReadFromArchiveOrFile(void* buffer, size_t size, size_t count, FILE* stream);
