// Tests of reading a level's par from the archive without loading the level.
#include "progress/level_par.h"

#include <gtest/gtest.h>

#include <vector>

#include "resources/archive_writer.h"
#include "resources/byte_io.h"
#include "resources/level_archive.h"

namespace {

// Checks two ways to get a par: LevelPar, which goes by level name and takes it from an in-memory
// archive, the current level or a fallback, and ParOfLevelData, which reads it from raw bytes.
// Both are fed by this helper, which lays out a version character, a newline, the par in four
// bytes and then filler.
std::vector<unsigned char> LevelBytes(char version, int par, size_t extra) {
  std::vector<unsigned char> bytes{static_cast<unsigned char>(version), '\n'};
  PutU32(&bytes, static_cast<uint32_t>(par));
  bytes.insert(bytes.end(), extra, 0xAB);
  return bytes;
}

TEST(LevelParTest, ParComesFromTheEntryTheCurrentLevelOrAFallback) {
  ArchiveWriter writer;
  ASSERT_TRUE(writer.Add("Levels\\a.lev", LevelBytes('4', 37, 40)));
  ASSERT_TRUE(writer.Add("Levels\\b.lev", LevelBytes('1', 1234, 0)));  // no version test is made
  std::vector<unsigned char> shortEntry = LevelBytes('4', 80, 0);
  // Five bytes cut off the par's last byte, so the entry exists but can't give a whole number.
  // That must yield kParOfShortLevel, not kParOfMissingLevel.
  shortEntry.resize(5);
  ASSERT_TRUE(writer.Add("Levels\\short.lev", shortEntry));
  const std::vector<unsigned char> file = writer.Build();
  LevelArchive archive;
  archive.LoadFromMemory(file.data(), file.size());

  struct Case {
    const char* name;
    const char* current;
    int currentPar;
    int par;
  };
  const Case cases[] = {
      {"Levels\\a.lev", nullptr, 0, 37},
      {"Levels\\b.lev", "Levels\\a.lev", 5, 1234},
      {"Levels\\a.lev", "Levels\\a.lev", 5, 5},        // the loaded level's own par
      {"Levels\\gone.lev", "Levels\\gone.lev", 8, 8},  // without touching the archive
      {"Levels\\short.lev", "", 0, kParOfShortLevel},
      {"Levels\\gone.lev", nullptr, 0, kParOfMissingLevel},
      {"_20", nullptr, 0, kParOfMissingLevel},
      {nullptr, nullptr, 0, kParOfMissingLevel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelPar(c.name, c.current, c.currentPar, archive), c.par) << (c.name ? c.name : "null");
  }
  EXPECT_EQ(archiveReadPos, nullptr);  // the archive's read cursor is left alone
}

TEST(LevelParTest, ParIsReadLittleEndianFromBytesTwoToFive) {
  // Four different bytes expose a wrong order: the par lies as 04 03 02 01, with two filler bytes
  // behind it.
  EXPECT_EQ(ParOfLevelData(LevelBytes('3', 0x01020304, 2).data(), 8), 0x01020304);
  EXPECT_EQ(ParOfLevelData(LevelBytes('4', -1, 0).data(), 6), -1);
  // The buffer holds all six bytes; the length passed decides.
  EXPECT_EQ(ParOfLevelData(LevelBytes('4', 9, 0).data(), 5), kParOfShortLevel);
  EXPECT_EQ(ParOfLevelData(nullptr, 0), kParOfShortLevel);
}

}  // namespace
