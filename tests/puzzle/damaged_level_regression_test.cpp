// Levels from damaged files that once broke the game: each must read into a playable level.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/archive_writer.h"
#include "resources/byte_io.h"
#include "resources/level_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Found by the level fuzzer: a version 4 file whose player y is INT_MIN. The first move
// stepped the player's y below INT_MIN (an overflow), and the drawing would have scaled it
// to pixels.
const Bytes kPlayerFarOutsideGrid = {
    0x34, 0x0a, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x0e, 0x09, 0x0e, 0x0c, 0x00, 0x00, 0x00, 0x0c, 0x00, 0x00,
    0x00, 0x00, 0x80, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0e, 0x01, 0x00, 0x7f, 0xfe, 0x09, 0x14, 0x56, 0x58, 0x00,
    0x02, 0x02, 0x0e, 0x01, 0xf0, 0x00, 0x02, 0xfe, 0xf8, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};

void PutInt32(Bytes& out, int32_t value) { PutU32(&out, uint32_t(value)); }

// A version 4 file of one Floor cell at (x, x) with the player stored at (px, py).
Bytes OneCellLevel(int x, int32_t px, int32_t py) {
  Bytes out{'4', '\n'};
  PutInt32(out, 3);
  PutInt32(out, 0);
  out.insert(out.end(), {uint8_t(x), uint8_t(x), uint8_t(x), uint8_t(x)});
  PutInt32(out, px);
  PutInt32(out, py);
  out.push_back(Floor);
  return out;
}

// A version 1 file of Floor everywhere with the player stored at (px, py).
Bytes Version1Level(int32_t px, int32_t py) {
  Bytes out{'1', '\n'};
  for (int i = 0; i < kCellCount; ++i) PutInt32(out, Floor);
  PutInt32(out, px);
  PutInt32(out, py);
  for (int i = 0; i < kCellCount; ++i) PutInt32(out, NoItem);
  return out;
}

int Nearest(int64_t v) { return v < 0 ? 0 : v > kGridSize - 1 ? kGridSize - 1 : int(v); }

void ExpectPlayable(Puzzle& p) {
  EXPECT_TRUE(IsInGrid(p.playerPos)) << p.playerPos.x << "," << p.playerPos.y;
  for (int d = -1; d < 6; ++d) {
    p.Move(d);
    EXPECT_TRUE(IsInGrid(p.playerPos) || p.dead) << "after direction " << d;
  }
  p.Undo();
  p.FinishRewind();
  std::vector<int> counted(kTileTypeCount, 0);
  for (int i = 0; i < kCellCount; ++i) ++counted[p.tiles[i]];
  for (int t = 0; t < kTileTypeCount; ++t) EXPECT_EQ(p.tileCount[t], counted[t]) << "type " << t;
}

TEST(DamagedLevelRegression, FuzzerInputReadsThroughTheArchiveIntoAPlayableLevel) {
  ArchiveWriter writer;
  ASSERT_TRUE(writer.Add("Levels\\0_green\\triangular.lev", kPlayerFarOutsideGrid));
  const std::vector<unsigned char> file = writer.Build();
  LevelArchive archive;
  archive.LoadFromMemory(file.data(), file.size());
  Puzzle p;
  BeginArchiveRead(archive.Find("Levels\\0_green\\triangular.lev"));
  ReadWriteLevel(p, nullptr, false);
  EndArchiveRead();
  ExpectPlayable(p);
}

// A player stored anywhere, in a small (shifted) level, a wide one and a version 1 file, reads
// as the nearest cell of the grid.
TEST(DamagedLevelRegression, PlayerStoredOffTheGridStandsOnTheNearestCell) {
  const int32_t positions[][2] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {-1, 12}, {30, -5}, {INT_MAX, 3}};
  for (const auto& pos : positions) {
    SCOPED_TRACE(::testing::Message() << pos[0] << "," << pos[1]);
    {
      // One cell at (20, 20): the small-level shift moves x by 0 and y by 0 (both offsets < 0).
      const LevelShift shift = SmallLevelShift(20, 20, 20, 20);
      const Bytes file = OneCellLevel(20, pos[0], pos[1]);
      Puzzle p;
      ReadLevelFromMemory(p, file.data(), file.size());
      EXPECT_EQ(p.playerPos.x, Nearest(int64_t(pos[0]) + shift.offX));
      EXPECT_EQ(p.playerPos.y, Nearest(int64_t(pos[1]) + shift.offY));
      ExpectPlayable(p);
    }
    {
      // One cell at (1, 1): shifted by positive offsets, which must not overflow either.
      const LevelShift shift = SmallLevelShift(1, 1, 1, 1);
      ASSERT_GT(shift.offX, 0);
      const Bytes file = OneCellLevel(1, pos[0], pos[1]);
      Puzzle p;
      ReadLevelFromMemory(p, file.data(), file.size());
      EXPECT_EQ(p.playerPos.x, Nearest(int64_t(pos[0]) + shift.offX));
      EXPECT_EQ(p.playerPos.y, Nearest(int64_t(pos[1]) + shift.offY));
      ExpectPlayable(p);
    }
    {
      const Bytes file = Version1Level(pos[0], pos[1]);
      Puzzle p;
      ReadLevelFromMemory(p, file.data(), file.size());
      EXPECT_EQ(p.playerPos.x, Nearest(pos[0]));
      EXPECT_EQ(p.playerPos.y, Nearest(pos[1]));
      ExpectPlayable(p);
    }
  }
}

}  // namespace
