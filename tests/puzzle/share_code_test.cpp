// Share codes: every shipped level round trips byte for byte in a short code, and damaged codes say so in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"
#include "resources/level_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A column of three Floor cells ending in Green at y = 13, with a pickup on the second cell and
// the player on the first. Repeated calls must give equal bytes, because a decoded code is
// compared with a fresh call.
Bytes SmallLevelFile() {
  Puzzle p;
  p.ClearLevel();
  for (int y = 10; y < 14; ++y) p.SetTile(HexPos{12, y}, y == 13 ? Green : Floor, false, false);
  p.SetItem(HexPos{12, 11}, JumpPickup, false, false);
  p.playerPos = HexPos{12, 10};
  p.par = 7;
  p.SetUpLevel();
  return WriteLevelToMemory(p);
}

bool HasLevelNames(const Puzzle& p) {
  return std::any_of(std::begin(p.levelNames), std::end(p.levelNames), [](const auto& n) { return n.has_value(); });
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and so cannot be
// used in a function that returns a string. After a failure the caller carries on with whatever
// the encoder gave.
std::string Code(const Bytes& file) {
  ShareCodeError error;
  const std::string code = EncodeShareCode(file, &error);
  EXPECT_EQ(error, ShareCodeError::None);
  return code;
}

TEST(ShareCode, EveryShippedLevelRoundTripsInAShortCode) {
  FILE* f = std::fopen(PEBBLESKIP_GAME_DIR "/levels.dat", "rb");
  ASSERT_NE(f, nullptr) << "build the game_data target first";
  LevelArchive archive;
  archive.Load(f);
  // The entries are read after the file is closed, so Load must leave their data in memory.
  std::fclose(f);
  int levels = 0;
  for (int i = 0; i < archive.count; ++i) {
    const unsigned char* entry = archive.index[i];
    const Bytes file(EntryData(entry), EntryData(entry) + EntrySize(entry));
    const std::string code = Code(file);
    ShareCodeError error;
    EXPECT_EQ(DecodeShareCode(code, &error), file) << LevelArchive::EntryName(entry);
    EXPECT_EQ(error, ShareCodeError::None);
    // These characters need no escaping in a link. The cast matters because isalnum is undefined
    // for negative char values.
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    })) << code;
    // Every level fits 120 characters (the world map, with its level names, is far longer).
    Puzzle level;
    ReadLevelFromMemory(level, file.data(), file.size());
    if (!HasLevelNames(level)) {
      EXPECT_LE(code.size(), 120u) << LevelArchive::EntryName(entry);
      ++levels;
    }
  }
  // Without a minimum, an empty archive would pass, since the loop would check nothing. Levels
  // with names are not counted.
  EXPECT_GE(levels, 100);
}

TEST(ShareCode, OddFilesRoundTripToo) {
  Bytes odd = SmallLevelFile();
  odd[1] = 'x';                                               // another separator
  // Read low byte first, F0 FF FF FF is -16.
  odd[2] = 0xF0, odd[3] = odd[4] = odd[5] = 0xFF;             // a negative par
  odd.insert(odd.end(), {3, 4, 2, 0, 'a', 'b', 0xFF, 0xFF});  // a name record and an end mark
  ShareCodeError error;
  EXPECT_EQ(DecodeShareCode(Code(odd), &error), odd);
  // A link or a code broken over lines and padded with spaces reads the same.
  const std::string code = Code(SmallLevelFile());
  // The break falls after the fifth character, so whitespace has to be skipped inside the code and
  // not just at its ends.
  const std::string link = "file:///game/index.html#level=" + code.substr(0, 5) + "\n  " + code.substr(5) + " ";
  EXPECT_EQ(DecodeShareCode(link, &error), SmallLevelFile());
}

TEST(ShareCode, OnlyCompleteVersion4FilesHaveACode) {
  const Bytes file = SmallLevelFile();
  Bytes version3 = file;
  version3[0] = '3';
  const Bytes cut(file.begin(), file.end() - 1);  // one cell short
  // An empty file, a wrong version digit and both truncated files all get the same error, with an
  // empty string for the code.
  for (const Bytes& bad : {Bytes{}, version3, cut, Bytes(file.begin(), file.begin() + 10)}) {
    ShareCodeError error;
    EXPECT_EQ(EncodeShareCode(bad, &error), "");
    EXPECT_EQ(error, ShareCodeError::NotVersion4);
  }
}

TEST(ShareCode, DamagedCodesGetOneClearLine) {
  const std::string good = Code(SmallLevelFile());
  std::string flipped = good;
  // The replacement always differs from the old character and is still a valid code character, so
  // the decoder cannot refuse it for its alphabet alone.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  std::string swapped = good;
  std::swap(swapped[3], swapped[4]);
  // Swapping two equal characters changes nothing, so one of them is replaced instead to make sure
  // the code really differs.
  if (swapped == good) swapped[3] = swapped[3] == 'z' ? 'y' : 'z';
  // The first character carries the format version: A is refused as damaged, while C and _ count
  // as newer. Those two keep the rest of a version B code, so the version has to be judged before
  // the remainder is found not to match.
  const struct {
    std::string code;
    ShareCodeError error;
  } cases[] = {
      {"", ShareCodeError::Empty},
      {"  \n", ShareCodeError::Empty},
      {"game.html#level=", ShareCodeError::Empty},
      {good.substr(0, good.size() - 1), ShareCodeError::Damaged},  // cut short
      {good.substr(0, 4), ShareCodeError::Damaged},
      {good + "A", ShareCodeError::Damaged},  // one character too many
      {flipped, ShareCodeError::Damaged},
      {swapped, ShareCodeError::Damaged},
      {good.substr(0, 6) + "!" + good.substr(7), ShareCodeError::Damaged},  // not a code character
      {"A" + good.substr(1), ShareCodeError::Damaged},                      // format version 0
      {"C" + good.substr(1), ShareCodeError::Newer},
      {"_" + good.substr(1), ShareCodeError::Newer},
      {"B", ShareCodeError::Damaged},
      {"B" + std::string(4000, '_'), ShareCodeError::Damaged},
      {std::string(kMaxShareCodeLength + 1, 'B'), ShareCodeError::Damaged},
  };
  for (const auto& c : cases) {
    // Starting from None makes a decoder that fails without setting the error fail the check
    // below.
    ShareCodeError error = ShareCodeError::None;
    EXPECT_TRUE(DecodeShareCode(c.code, &error).empty()) << c.code.substr(0, 40);
    EXPECT_EQ(error, c.error) << c.code.substr(0, 40);
  }
  EXPECT_STREQ(ShareCodeMessage(ShareCodeError::Damaged), "This code is damaged");
  EXPECT_STREQ(ShareCodeMessage(ShareCodeError::Newer), "This code was made by a newer version of the game");
}

}  // namespace
