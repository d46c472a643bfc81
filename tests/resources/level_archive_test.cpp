// The level archive: writer round trip, lookup, reading entries in place, and damaged archives.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "resources/archive_writer.h"
#include "resources/byte_io.h"
#include "resources/level_archive.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the string by its length, so zero bytes inside it would be kept; no terminator is added.
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A hand-laid archive file: raw block bytes followed by the given size word.
Bytes ArchiveFile(const Bytes& block, uint32_t sizeWord) {
  Bytes file = block;
  // The size word comes last, after the block it measures. It is a parameter so that tests can
  // make it disagree with the block.
  PutU32(&file, sizeWord);
  return file;
}

// One entry as given to the writer; the name has neither its terminating zero nor the length word
// that the archive adds.
struct NamedData {
  std::string name;
  Bytes data;
};

// The entries are deliberately not in name order, so the writer has to sort them. They include a
// pair differing only in case, a name that is a prefix of others, an entry without data, and data
// with zero bytes inside, which shows that the size comes from the length word and not from a
// terminator.
const std::vector<NamedData>& SampleEntries() {
  static const std::vector<NamedData> entries = {
      {"Levels\\map_maybe\\map.lev", ToBytes("map data")},
      {"Levels\\0_green\\triangular.lev", ToBytes("first level")},
      {"levels\\0_green\\triangular.lev", ToBytes("lower case twin")},
      {"Levels\\\xE9t\xE9.lev", ToBytes("high bytes sort last")},
      {"Levels\\empty.lev", {}},
      {"L", Bytes{0, 1, 2, 0, 255}},
  };
  return entries;
}

Bytes SampleArchive() {
  ArchiveWriter writer;
  // Names here must be distinct and not empty, or Add refuses them and the calling test fails.
  for (const NamedData& entry : SampleEntries()) EXPECT_TRUE(writer.Add(entry.name, entry.data));
  return writer.Build();
}

class ArchiveReadTest : public ::testing::Test {
 protected:
  // The read cursor is global, while the archives are local to each test. Clearing it here, also
  // after a failed assertion, keeps the next test from reading through a pointer to an archive
  // that is gone.
  void TearDown() override { EndArchiveRead(); }
};

TEST(LevelArchiveTest, WriterRoundTripKeepsEveryEntryInStrcmpOrder) {
  LevelArchive archive;
  const Bytes file = SampleArchive();
  archive.LoadFromMemory(file.data(), file.size());
  ASSERT_EQ(archive.count, int(SampleEntries().size()));
  for (int i = 1; i < archive.count; ++i) {
    // Find relies on this order. The comparison is strict, so equal names would fail too. strcmp
    // compares bytes as unsigned, which puts 0xE9 after the ASCII letters.
    EXPECT_LT(std::strcmp(LevelArchive::EntryName(archive.index[i - 1]), LevelArchive::EntryName(archive.index[i])), 0);
  }
  for (const NamedData& entry : SampleEntries()) {
    SCOPED_TRACE(entry.name);
    const unsigned char* found = archive.Find(entry.name.c_str());
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(LevelArchive::EntryName(found), entry.name.c_str());
    // This must be an ASSERT: the next line uses the size to build a range of bytes to read.
    ASSERT_EQ(EntrySize(found), entry.data.size());
    EXPECT_EQ(Bytes(EntryData(found), EntryData(found) + EntrySize(found)), entry.data);
  }
}

TEST(LevelArchiveTest, FindNeedsTheExactName) {
  LevelArchive archive;
  const Bytes file = SampleArchive();
  archive.LoadFromMemory(file.data(), file.size());
  // The names differ from stored ones by case, by slash, by one character missing and by one too
  // many. The last three test the search itself: "" sorts before every entry, "\xFF" after every
  // entry, and "M" between the names starting with "L" and the one starting with "l".
  for (const char* name : {"LEVELS\\MAP_MAYBE\\MAP.LEV", "Levels/map_maybe/map.lev", "Levels\\map_maybe\\map.le",
                           "Levels\\map_maybe\\map.lev2", "", "M", "\xFF"}) {
    EXPECT_EQ(archive.Find(name), nullptr) << name;
  }
  EXPECT_EQ(archive.Find(nullptr), nullptr);
}

TEST(LevelArchiveTest, EmptyArchiveHasNoEntries) {
  LevelArchive archive;
  const Bytes file = ArchiveWriter().Build();
  // With no entries the block is empty and only the four-byte size word remains.
  ASSERT_EQ(file.size(), 4u);
  archive.LoadFromMemory(file.data(), file.size());
  EXPECT_EQ(archive.count, 0);
  EXPECT_EQ(archive.Find("Levels\\map_maybe\\map.lev"), nullptr);
  EXPECT_EQ(archive.Find(""), nullptr);
}

TEST(LevelArchiveTest, LoadsFromAFileIgnoringBytesBeforeTheBlock) {
  // The loader finds the block from the file's end: the size word is in the last four bytes and
  // tells how far back the block starts. Whatever lies before that must not matter.
  Bytes file = ToBytes("some other data the archive was appended to");
  const Bytes archiveBytes = SampleArchive();
  file.insert(file.end(), archiveBytes.begin(), archiveBytes.end());
  FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), stream), file.size());
  LevelArchive archive;
  // The stream still stands at its end after the write, so Load has to seek for itself. It is
  // closed before the lookups, so the archive must hold its own copy of the bytes.
  archive.Load(stream);
  std::fclose(stream);
  ASSERT_EQ(archive.count, int(SampleEntries().size()));
  const unsigned char* map = archive.Find("Levels\\map_maybe\\map.lev");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Bytes(EntryData(map), EntryData(map) + EntrySize(map)), ToBytes("map data"));
}

TEST(ArchiveWriterTest, RefusesNamesTheFormatCannotHold) {
  ArchiveWriter writer;
  EXPECT_TRUE(writer.Add("a", ToBytes("1")));
  EXPECT_FALSE(writer.Add("a", ToBytes("2"))) << "duplicate";
  EXPECT_FALSE(writer.Add("", ToBytes("3"))) << "empty name";
  // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
  // end at "a" and test the duplicate again.
  EXPECT_FALSE(writer.Add(std::string("a\0b", 3), ToBytes("4"))) << "zero byte inside the name";
  LevelArchive archive;
  const Bytes file = writer.Build();
  archive.LoadFromMemory(file.data(), file.size());
  ASSERT_EQ(archive.count, 1);
  // The first "a" keeps its data: the refused duplicate must not have replaced it.
  EXPECT_EQ(*EntryData(archive.Find("a")), '1');
}

TEST(ArchiveWriterTest, WritesTheFileItBuilds) {
  ArchiveWriter writer;
  writer.Add("Levels\\x.lev", ToBytes("payload"));
  const char* path = "archive_writer_probe.dat";
  ASSERT_TRUE(writer.WriteFile(path));
  FILE* stream = std::fopen(path, "rb");
  ASSERT_NE(stream, nullptr);
  // The buffer is far larger than this archive and is then cut to the number of bytes really read,
  // so extra bytes in the file would show up in the comparison.
  Bytes written(1000);
  written.resize(std::fread(written.data(), 1, written.size(), stream));
  std::fclose(stream);
  std::remove(path);
  EXPECT_EQ(written, writer.Build());
  EXPECT_FALSE(writer.WriteFile("no_such_directory/archive.dat"));
}

TEST_F(ArchiveReadTest, ReadsWholeItemsAndNeverPastTheEntry) {
  ArchiveWriter writer;
  writer.Add("six", ToBytes("abcdef"));
  writer.Add("empty", {});
  writer.Add("next", ToBytes("XXXXXXXX"));  // bytes right after "six" that must never be read
  const Bytes file = writer.Build();
  LevelArchive archive;
  archive.LoadFromMemory(file.data(), file.size());

  BeginArchiveRead(archive.Find("six"));
  char buffer[16] = {};
  // Arguments go as for fread: item size, then count. Six bytes hold one whole item of four, so
  // one is returned although three were asked for.
  EXPECT_EQ(ReadFromArchive(buffer, 4, 3, nullptr), 1u);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_EQ(archiveReadEnd - archiveReadPos, 2) << "two bytes stay unread";
  // The two bytes left are no whole item of four, so nothing is read and the cursor must stay put;
  // the single-byte read further down still gets "ef".
  EXPECT_EQ(ReadFromArchive(buffer, 4, 1, nullptr), 0u);
  // A size of 0 must give 0 items rather than lead to a division by zero.
  EXPECT_EQ(ReadFromArchive(buffer, 0, 5, nullptr), 0u) << "items of size 0";
  EXPECT_EQ(ReadFromArchive(buffer, 1, 10, nullptr), 2u);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  EXPECT_EQ(ReadFromArchive(buffer, 1, 10, nullptr), 0u);

  const unsigned char* empty = archive.Find("empty");
  EXPECT_EQ(EntrySize(empty), 0u);
  // For an entry without data the cursor starts at its end. That differs from having no cursor,
  // which is a null position and a null end.
  BeginArchiveRead(empty);
  EXPECT_EQ(ReadFromArchive(buffer, 1, 1, nullptr), 0u);
  EndArchiveRead();
  EXPECT_EQ(archiveReadPos, nullptr);
  EXPECT_EQ(archiveReadEnd, nullptr);
}

TEST_F(ArchiveReadTest, ReadFromArchiveOrFileChoosesByTheCursor) {
  ArchiveWriter writer;
  writer.Add("entry", ToBytes("from archive"));
  const Bytes file = writer.Build();
  LevelArchive archive;
  archive.LoadFromMemory(file.data(), file.size());
  FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  std::fputs("from file", stream);
  // C requires a reposition between writing to a stream and reading from it; this also puts the
  // reading position at the start.
  std::rewind(stream);

  char buffer[32] = {};
  BeginArchiveRead(archive.Find("entry"));
  // The entry has 12 bytes and 32 are asked for. The read must stop at the entry's end and not
  // fill up from the file.
  EXPECT_EQ(ReadFromArchiveOrFile(buffer, 1, sizeof buffer, stream), 12u);
  EXPECT_EQ(std::string(buffer, 12), "from archive");
  EndArchiveRead();
  // All 9 bytes arrive, so the archive read above did not move the file's position.
  EXPECT_EQ(ReadFromArchiveOrFile(buffer, 1, sizeof buffer, stream), 9u);
  EXPECT_EQ(std::string(buffer, 9), "from file");
  std::fclose(stream);
}

using LevelArchiveDeathTest = ::testing::Test;

TEST(LevelArchiveDeathTest, DamagedArchivesAreFatal) {
  Bytes oneEntry;
  // An entry is a length word, then the name, a zero and the data. The length counts all three:
  // "ab", the zero and "z" make 4.
  PutU32(&oneEntry, 4);
  for (char c : std::string("ab\0z", 4)) oneEntry.push_back(static_cast<unsigned char>(c));
  Bytes noTerminator;
  // The length of 3 is right for "abc", but no zero ends the name within it.
  PutU32(&noTerminator, 3);
  for (char c : std::string("abc")) noTerminator.push_back(static_cast<unsigned char>(c));
  Bytes zeroLength;
  // A length of 0 leaves no room even for the zero that ends a name.
  PutU32(&zeroLength, 0);
  Bytes runsPast;
  // The length promises 100 bytes and only three follow.
  PutU32(&runsPast, 100);
  runsPast.insert(runsPast.end(), {'a', 0, 'd'});
  Bytes unsorted;  // "b" before "a": a binary search could not find "a"
  // Each length of 2 covers one letter and its zero, with no data, so both entries are well formed
  // and only their order is wrong.
  PutU32(&unsorted, 2);
  unsorted.insert(unsorted.end(), {'b', 0});
  PutU32(&unsorted, 2);
  unsorted.insert(unsorted.end(), {'a', 0});
  Bytes cutLength = oneEntry;
  cutLength.insert(cutLength.end(), {1, 0, 0});  // a second entry whose length word is cut off

  struct Case {
    const char* what;
    Bytes file;
    const char* why;  // the reason told, before "Fatal error"
  };
  // The reasons are used as regular expressions, so their parentheses are escaped.
  const char* const damagedEntry = "an entry is damaged \\(cut off, empty, or its name not terminated\\)";
  // In the second case the block has 8 bytes and the word says 9, one too many for the 12-byte
  // file. In the third, adding the word's own 4 bytes to 0xFFFFFFFF in 32 bits would wrap to 3 and
  // seem to fit, so the check must not add that way.
  const Case cases[] = {
      {"shorter than the size word", Bytes{1, 0, 0}, "it is shorter than its size word"},
      {"block larger than the file", ArchiveFile(oneEntry, uint32_t(oneEntry.size() + 1)),
       "its size word is larger than the file"},
      {"huge block size", ArchiveFile(oneEntry, 0xFFFFFFFFu), "its size word is larger than the file"},
      {"name without terminator", ArchiveFile(noTerminator, uint32_t(noTerminator.size())), damagedEntry},
      {"entry of length 0", ArchiveFile(zeroLength, uint32_t(zeroLength.size())), damagedEntry},
      {"entry running past the block", ArchiveFile(runsPast, uint32_t(runsPast.size())), damagedEntry},
      {"length word cut off", ArchiveFile(cutLength, uint32_t(cutLength.size())), damagedEntry},
      {"entries out of name order", ArchiveFile(unsorted, uint32_t(unsorted.size())),
       "its entries are out of name order"},
  };
  // The well-formed part of the cases loads, so each death below is due to its damage.
  LevelArchive good;
  const Bytes goodFile = ArchiveFile(oneEntry, uint32_t(oneEntry.size()));
  good.LoadFromMemory(goodFile.data(), goodFile.size());
  ASSERT_EQ(good.count, 1);
  EXPECT_EQ(EntrySize(good.Find("ab")), 1u);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each fatal load runs in a child process, so this process goes on to the next case. Loaded
    // from memory, the archive has no name in the message; the load from a stream below passes one
    // and expects it there.
    EXPECT_EXIT(
        {
          LevelArchive archive;
          archive.LoadFromMemory(c.file.data(), c.file.size());
        },
        ::testing::ExitedWithCode(1),
        std::string("^pebbleskip: not a well-formed level archive: ") + c.why + "\nFatal error\n$");
    EXPECT_EXIT(
        {
          FILE* stream = std::tmpfile();
          std::fwrite(c.file.data(), 1, c.file.size(), stream);
          LevelArchive archive;
          archive.Load(stream, "levels.dat");
        },
        ::testing::ExitedWithCode(1),
        std::string("^pebbleskip: levels.dat: not a well-formed level archive: ") + c.why + "\nFatal error\n$");
    // Without FatalError, the same reason comes back and the archive stays empty.
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::fwrite(c.file.data(), 1, c.file.size(), stream);
    LevelArchive archive;
    std::string why;
    EXPECT_FALSE(archive.TryLoad(stream, &why));
    std::fclose(stream);
    // The whole reason must match, and as a pattern: a plain comparison would fail on the
    // backslashes before the parentheses.
    EXPECT_TRUE(std::regex_match(why, std::regex(c.why))) << why;
    // After a failure the archive must look as if never loaded, with no half-built index and no
    // pointer to a block.
    EXPECT_EQ(archive.count, 0);
    EXPECT_EQ(archive.block, nullptr);
    EXPECT_EQ(archive.index, nullptr);
  }
}

// A stream that claims to be a file of `length` bytes ending in `sizeWord`, without holding
// them: reading anything but the last few kilobytes ends the process with status 3, so a test
// sees whether the loader went for the block before judging the size word.
struct HugeFile {
  // The length is 64-bit because the claimed sizes exceed what a signed 32-bit number holds.
  uint64_t length;
  uint32_t sizeWord;
  uint64_t pos;
};

ssize_t ReadHuge(void* cookie, char* buffer, size_t size) {
  HugeFile* file = static_cast<HugeFile*>(cookie);
  // Only the last 8192 bytes may be read, which leaves room for a buffered stream to fetch more
  // than the four bytes asked for. _exit ends the process at once, and its status 3 cannot be
  // mistaken for the expected 1.
  if (file->pos + 8192 < file->length) _exit(3);
  size_t n = 0;
  for (; n < size && file->pos < file->length; ++n, ++file->pos) {
    const uint64_t fromEnd = file->length - file->pos;
    // The last four bytes give the size word, lowest byte first: four bytes from the end the shift
    // is 0, at the last byte it is 24. For 0x90000000 that is 0, 0, 0, 0x90. Everything before
    // reads as zero.
    buffer[n] = fromEnd <= 4 ? char(file->sizeWord >> (8 * (4 - fromEnd))) : 0;
  }
  return ssize_t(n);
}

int SeekHuge(void* cookie, off64_t* offset, int whence) {
  HugeFile* file = static_cast<HugeFile*>(cookie);
  // The offset is relative to the start, the current position or the claimed end. Signed 64-bit
  // arithmetic lets the next line detect a target before the start.
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(file->pos) : int64_t(file->length);
  if (base + *offset < 0) return -1;
  file->pos = uint64_t(base + *offset);
  *offset = off64_t(file->pos);
  // A seek function for fopencookie returns 0 on success and hands the new position back through
  // the offset, as done just above.
  return 0;
}

void LoadHugeFile(uint64_t length, uint32_t sizeWord) {
  HugeFile huge{length, sizeWord, 0};
  // The order is read, write, seek, close. Writing and closing need no function, as the stream is
  // only read and the cookie is a local variable.
  cookie_io_functions_t io = {ReadHuge, nullptr, SeekHuge, nullptr};
  FILE* stream = fopencookie(&huge, "rb", io);
  LevelArchive archive;
  archive.Load(stream);
}

TEST(LevelArchiveDeathTest, ASizeWordBeyondAnyArchiveIsFatalBeforeReadingTheBlock) {
  // A sparse file of 2.4 GB whose size word fits the file: refused from the word alone, with no
  // gigabytes allocated and read first.
  struct Case {
    uint64_t length;
    uint32_t sizeWord;
  };
  // Both words fit their file, so the check against the file's length cannot refuse them:
  // 0x90000000 is 4096 below 0x90001000. The second case is the smallest block over the limit, one
  // byte more than allowed.
  const Case cases[] = {
      {0x90001000u, 0x90000000u},
      {uint64_t(kMaxArchiveBlockSize) + 4096, uint32_t(kMaxArchiveBlockSize) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeWord);
    // Status 1 with this message means the word was judged first; had the loader gone for the
    // block, ReadHuge would have ended the child with status 3.
    EXPECT_EXIT(LoadHugeFile(c.length, c.sizeWord), ::testing::ExitedWithCode(1),
                "^pebbleskip: not a well-formed level archive: its size word is beyond any level archive\nFatal "
                "error\n$");
  }
}

// An empty archive has a count of 0 both before and after loading, so the count cannot tell
// whether one is loaded; the second load must be refused all the same.
TEST(LevelArchiveDeathTest, LoadingTwiceIsFatalEvenForAnEmptyArchive) {
  const Bytes file = ArchiveWriter().Build();
  EXPECT_EXIT(
      {
        LevelArchive archive;
        archive.LoadFromMemory(file.data(), file.size());
        archive.LoadFromMemory(file.data(), file.size());
      },
      ::testing::ExitedWithCode(1),
      "^pebbleskip: not a well-formed level archive: an archive is already loaded\nFatal error\n$");
}

}  // namespace
