// Level files: the four versions, the small-level shift, cell bytes, name records, the writer and damaged input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/byte_io.h"
#include "resources/level_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Counts the set-ups the reader and writer end with.
class CountingPuzzle : public Puzzle {
 public:
  // The base set-up still runs, so a test sees the state it leaves as well as how often it was
  // reached.
  void SetUpLevel() override {
    Puzzle::SetUpLevel();
    ++setUps;
  }
  int setUps = 0;
};

// The cast keeps the bit pattern of a negative value, so -1 goes out as 0xFFFFFFFF and a par of
// -123456 can be stored.
void PutInt32(Bytes& b, int v) { PutU32(&b, static_cast<uint32_t>(v)); }
// A length of -1 becomes 0xFFFF, which the name tests use to end the record list.
void PutInt16(Bytes& b, int v) { PutU16(&b, static_cast<uint16_t>(v)); }

// A version 2-4 header with the given rectangle and player, then cell bytes from cellByte.
Bytes RectangleFile(int version, int par, int aux, int minX, int maxX, int minY, int maxY, HexPos player,
                    uint8_t (*cellByte)(int x, int y)) {
  Bytes b{static_cast<uint8_t>('0' + version), '\n'};
  // The header grows with the version: 14 bytes in version 2, 18 in version 3 and 22 in version 4.
  // Tests that index into a version 4 file count on the 22.
  if (version >= 3) PutInt32(b, par);
  if (version >= 4) PutInt32(b, aux);
  // Each bound takes one byte, so a rectangle can reach past the grid, while the player below
  // takes two 32-bit values.
  b.insert(b.end(), {static_cast<uint8_t>(minX), static_cast<uint8_t>(maxX), static_cast<uint8_t>(minY),
                     static_cast<uint8_t>(maxY)});
  PutInt32(b, player.x);
  PutInt32(b, player.y);
  // Cells go column by column, with y running fastest. In a rectangle of one row the offset after
  // the header is therefore simply x - minX.
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) b.push_back(cellByte(x, y));
  }
  return b;
}

// The length is passed apart from the name so that a record can claim more bytes than follow, or a
// negative count. The record header is 4 bytes: x, y and the 16-bit length.
void AddNameRecord(Bytes& b, int x, int y, int length, const std::string& name) {
  b.push_back(static_cast<uint8_t>(x));
  b.push_back(static_cast<uint8_t>(y));
  PutInt16(b, length);
  b.insert(b.end(), name.begin(), name.end());
}

uint8_t AllFloor(int, int) { return Floor; }
// Tile from the cell's position so misplaced cells show: Green where x + y is even, else Blue.
uint8_t Checkered(int x, int y) { return (x + y) % 2 == 0 ? Green : Blue; }

std::unique_ptr<CountingPuzzle> NewPuzzle() { return std::make_unique<CountingPuzzle>(); }

// Leaves the shift argument at its default, so a level narrower than 16 columns comes back moved
// and its expected cells must include the offsets.
void Read(Puzzle& p, const Bytes& b) { ReadLevelFromMemory(p, b.data(), b.size()); }

int TileAt(const Puzzle& p, int x, int y) { return p.GetTile(HexPos{x, y}); }

// Recounts the grid from scratch and compares the result with the puzzle's own tileCount. A failed
// ASSERT leaves just this helper, so a caller that must stop as well has to wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void ExpectCountsMatchTiles(const Puzzle& p) {
  int counts[kTileTypeCount] = {};
  for (int i = 0; i < kCellCount; ++i) {
    // The range checks come before the tile is used as an index into counts, since a bad tile
    // would write outside the array.
    ASSERT_GE(p.tiles[i], 0);
    ASSERT_LT(p.tiles[i], kTileTypeCount);
    ASSERT_GE(p.items[i], 0);
    ASSERT_LE(p.items[i], 3);
    ++counts[p.tiles[i]];
  }
  for (int t = 0; t < kTileTypeCount; ++t) EXPECT_EQ(p.tileCount[t], counts[t]) << "type " << t;
}

TEST(LevelFileVersions, HeaderFieldsPerVersion) {
  struct Case {
    int version;
    int expectedPar;
    int expectedAux;
  };
  // par exists from version 3, the second value from version 4; older files set them to 0.
  const Case cases[] = {{2, 0, 0}, {3, -123456, 0}, {4, -123456, 987654}};
  for (const Case& c : cases) {
    auto p = NewPuzzle();
    // Values that no case expects, so a 0 afterwards shows that the reader reset the field and did
    // not merely leave it alone.
    p->par = 55;
    p->auxValue = 66;
    // 16 columns wide, so nothing is shifted.
    Read(*p, RectangleFile(c.version, -123456, 987654, 4, 19, 2, 3, HexPos{4, 2}, Checkered));
    SCOPED_TRACE(c.version);
    EXPECT_EQ(p->par, c.expectedPar);
    EXPECT_EQ(p->auxValue, c.expectedAux);
    EXPECT_EQ(p->playerPos, (HexPos{4, 2}));
    // Position sums tell the tiles apart: 4 + 2 is even, so Green, and 19 + 2 is odd, so Blue. The
    // two water checks lie just outside the rectangle, one column left of it and one row past it.
    EXPECT_EQ(TileAt(*p, 4, 2), Green);
    EXPECT_EQ(TileAt(*p, 19, 2), Blue);
    EXPECT_EQ(TileAt(*p, 3, 2), Empty);
    EXPECT_EQ(TileAt(*p, 4, 4), Empty);
    EXPECT_EQ(p->setUps, 1);
    ExpectCountsMatchTiles(*p);
  }
}

// Stores the whole grid as 32-bit values with no rectangle: first the tiles, then the player, then
// the items. Cell i is at (i / 30, i % 30).
Bytes Version1File(int tileOf(int i), HexPos player, bool withItems) {
  Bytes b{'1', '\n'};
  for (int i = 0; i < kCellCount; ++i) PutInt32(b, tileOf(i));
  PutInt32(b, player.x);
  PutInt32(b, player.y);
  if (withItems) {
    for (int i = 0; i < kCellCount; ++i) PutInt32(b, i % 5);  // 4 names no item
  }
  return b;
}

// Cell i of a version 1 file: mostly Floor, with values that name no tile in two places.
int Version1Tile(int i) { return i == 31 ? 17 : i == 32 ? -5 : i == 33 ? LiftUp : Floor; }

TEST(LevelFileVersions, Version1StoresWholeGridUnshifted) {
  auto p = NewPuzzle();
  p->par = 9;
  Read(*p, Version1File(Version1Tile, HexPos{2, 3}, true));
  EXPECT_EQ(p->playerPos, (HexPos{2, 3}));
  EXPECT_EQ(p->par, 0);
  EXPECT_EQ(p->auxValue, 0);
  EXPECT_EQ(TileAt(*p, 0, 0), Floor);
  EXPECT_EQ(TileAt(*p, 1, 3), LiftUp);  // cell 33 is (1, 3)
  // Values outside 0..16 read as water.
  EXPECT_EQ(TileAt(*p, 1, 1), Empty);
  EXPECT_EQ(TileAt(*p, 1, 2), Empty);
  // Items follow i % 5, so cell 1 holds 1, cell 3 holds 3 and cell 4 holds the invalid 4.
  EXPECT_EQ(p->GetItem(HexPos{0, 1}), AntiIce);
  EXPECT_EQ(p->GetItem(HexPos{0, 3}), 3);
  EXPECT_EQ(p->GetItem(HexPos{0, 4}), NoItem);  // item value 4 names no item
  // Cells 31, 32 and 33 are the three that are not Floor: two turned to water and one is LiftUp.
  EXPECT_EQ(p->CountOf(Floor), kCellCount - 3);
  ExpectCountsMatchTiles(*p);
}

TEST(LevelFileVersions, Version1WithIncompleteItemsHasNoItems) {
  Bytes b = Version1File(Version1Tile, HexPos{2, 3}, true);
  // One missing byte spoils just the last item, yet the reader drops the whole item block and
  // keeps the tiles.
  b.resize(b.size() - 1);
  auto p = NewPuzzle();
  Read(*p, b);
  for (int i = 0; i < kCellCount; ++i) ASSERT_EQ(p->items[i], NoItem);
  EXPECT_EQ(TileAt(*p, 0, 0), Floor);
}

// Each offset is 7 - (minX + maxX / 2) or 12 - (minY + maxY / 2) in integer division, with
// negative results raised to 0. The width test counts both end columns: 5..20 is 16 columns and
// gets no shift even in y, where the formula alone would give 12.
TEST(LevelFileShift, OffsetsFollowTheFormula) {
  struct Case {
    int minX, maxX, minY, maxY;
    int offX, offY;
  };
  const Case cases[] = {
      {10, 20, 3, 9, 0, 5},  // 7 - (10 + 10) < 0; 12 - (3 + 4) = 5
      {5, 20, 0, 0, 0, 0},   // 16 columns: never shifted
      {5, 19, 0, 0, 0, 12},  // 15 columns: 7 - (5 + 9) < 0; 12 - 0
      {0, 4, 0, 4, 5, 10},   // 7 - (0 + 2); 12 - (0 + 2)
      {1, 3, 20, 25, 5, 0},  // 7 - (1 + 1); 12 - (20 + 12) < 0
  };
  for (const Case& c : cases) {
    const LevelShift s = SmallLevelShift(c.minX, c.maxX, c.minY, c.maxY);
    EXPECT_EQ(s.offX, c.offX) << c.minX << ".." << c.maxX;
    EXPECT_EQ(s.offY, c.offY) << c.minY << ".." << c.maxY;
  }
}

TEST(LevelFileShift, CellsPlayerAndNamesMoveTogether) {
  // x 10..20, y 3..9: every cell, the player and each name move 5 down in y.
  Bytes b = RectangleFile(4, 0, 0, 10, 20, 3, 9, HexPos{12, 4}, Checkered);
  // The record holds the unshifted cell (11, 6), so the name must turn up at (11, 11) and no
  // longer at (11, 6).
  AddNameRecord(b, 11, 6, 3, "abc");
  auto p = NewPuzzle();
  Read(*p, b);
  EXPECT_EQ(p->playerPos, (HexPos{12, 9}));
  for (int x = 10; x <= 20; ++x) {
    for (int y = 3; y <= 9; ++y) ASSERT_EQ(TileAt(*p, x, y + 5), Checkered(x, y)) << x << "," << y;
  }
  EXPECT_EQ(TileAt(*p, 10, 3), Empty);
  // The null check has to be fatal here, because the next line reads through the pointer.
  ASSERT_NE(p->LevelName(HexPos{11, 11}), nullptr);
  EXPECT_STREQ(p->LevelName(HexPos{11, 11}), "abc");
  EXPECT_EQ(p->LevelName(HexPos{11, 6}), nullptr);

  // Reading without the shift, as the level tool does, keeps the stored cells.
  auto raw = NewPuzzle();
  ReadLevelFromMemory(*raw, b.data(), b.size(), false);
  EXPECT_EQ(raw->playerPos, (HexPos{12, 4}));
  EXPECT_EQ(TileAt(*raw, 10, 3), Checkered(10, 3));
  EXPECT_STREQ(raw->LevelName(HexPos{11, 6}), "abc");
}

TEST(LevelFileCells, CellBytePacking) {
  struct Case {
    uint8_t byte;
    int tile;
    int item;
  };
  // The low five bits are the tile and bits 5 and 6 the item. 0x50 is 010 10000, which gives tile
  // 16 and item 2.
  const Case cases[] = {
      {0xE9, Laser, 3},                                   // bits 111 01001: bit 7 is lost
      {0x2E, Boat, AntiIce},                              // 001 01110
      {0x50, LiftUp, JumpPickup}, {0x11, Empty, NoItem},  // 17 names no tile type
      {0x3F, Empty, AntiIce},                             // 31 with an item: the item stays
  };
  for (const Case& c : cases) {
    Bytes b = RectangleFile(4, 0, 0, 0, 15, 0, 0, HexPos{0, 0}, AllFloor);
    // The 22 header bytes come first, and with a single row cell (3, 0) is the fourth cell byte.
    // The 16 columns keep the cell unshifted.
    b[22 + 3] = c.byte;  // cell (3, 0)
    auto p = NewPuzzle();
    Read(*p, b);
    EXPECT_EQ(TileAt(*p, 3, 0), c.tile) << int(c.byte);
    EXPECT_EQ(p->GetItem(HexPos{3, 0}), c.item) << int(c.byte);
    ExpectCountsMatchTiles(*p);
  }
}

TEST(LevelFileNames, RecordCases) {
  // Each case appends records after a 16-column level (no shift) and names the expected
  // names at (1, 0), (2, 0) and (3, 0); "-" = no name.
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    void (*records)(Bytes&);
    const char* at1;
    const char* at2;
    const char* at3;
  };
  const Case cases[] = {
      {"length 0 is an empty name", [](Bytes& b) { AddNameRecord(b, 1, 0, 0, ""); }, "", "-", "-"},
      {"length -1 ends the list",
       [](Bytes& b) {
         AddNameRecord(b, 1, 0, 2, "ab");
         AddNameRecord(b, 2, 0, -1, "");
         // A well-formed record after the end mark must still be ignored.
         AddNameRecord(b, 3, 0, 2, "cd");
       },
       "ab", "-", "-"},
      {"a cell outside the grid drops the name",
       [](Bytes& b) {
         // The three name bytes have to be consumed even though the name is dropped, or the next
         // record would be read from the middle of "out".
         AddNameRecord(b, 40, 0, 3, "out");
         AddNameRecord(b, 2, 0, 2, "in");
       },
       "-", "in", "-"},
      {"a name cut short is dropped",
       [](Bytes& b) {
         AddNameRecord(b, 1, 0, 1, "x");
         // Claims 10 bytes where 5 remain, and the part that is there must not be kept as a name.
         AddNameRecord(b, 3, 0, 10, "short");
       },
       "x", "-", "-"},
      {"a record header cut short is ignored",
       [](Bytes& b) {
         AddNameRecord(b, 2, 0, 1, "y");
         // Three bytes, one fewer than a record header needs.
         b.insert(b.end(), {3, 0, 5});
       },
       "-", "y", "-"},
      {"a name keeps bytes up to its first zero", [](Bytes& b) { AddNameRecord(b, 3, 0, 5, std::string("ab\0cd", 5)); },
       "-", "-", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = RectangleFile(4, 0, 0, 0, 15, 0, 0, HexPos{0, 0}, AllFloor);
    c.records(b);
    auto p = NewPuzzle();
    p->SetLevelName(HexPos{1, 0}, "old", false, false);  // every name is cleared first
    Read(*p, b);
    const char* expected[3] = {c.at1, c.at2, c.at3};
    for (int x = 1; x <= 3; ++x) {
      const char* name = p->LevelName(HexPos{x, 0});
      // The dash keeps "no name", a null pointer, apart from an empty name, which is a real string
      // of length 0.
      if (std::strcmp(expected[x - 1], "-") == 0) {
        EXPECT_EQ(name, nullptr) << x;
      } else {
        ASSERT_NE(name, nullptr) << x;
        EXPECT_STREQ(name, expected[x - 1]);
      }
    }
  }
}

TEST(LevelFileWriter, RectangleStartsAtThePlayer) {
  auto p = NewPuzzle();
  // The floor spans x 3..9 at y 6. The player at (12, 4) and the item at (5, 8), which lies on
  // water, stretch the rectangle to x 3..12 and y 4..8, or 10 by 5 cells.
  for (int x = 3; x <= 9; ++x) p->SetTile(HexPos{x, 6}, Floor, false, false);
  p->playerPos = HexPos{12, 4};
  p->SetItem(HexPos{5, 8}, JumpPickup, false, false);
  const Bytes b = WriteLevelToMemory(*p);
  ASSERT_GE(b.size(), 22u);
  EXPECT_EQ(b[0], '4');
  EXPECT_EQ(b[1], '\n');
  EXPECT_EQ(b[10], 3);   // minX
  EXPECT_EQ(b[11], 12);  // maxX: the player
  EXPECT_EQ(b[12], 4);   // minY: the player
  EXPECT_EQ(b[13], 8);   // maxY: the item
  EXPECT_EQ(b.size(), 22u + 10 * 5);
}

TEST(LevelFileWriter, RoundTripThroughAStream) {
  auto p = NewPuzzle();
  p->par = 31;
  p->auxValue = -7;
  // With the laser at x 25 the rectangle covers x 2..25, which is 24 columns. Reading back
  // therefore shifts nothing, and the arrays can be compared index by index.
  p->playerPos = HexPos{2, 28};
  p->SetTile(HexPos{2, 28}, RaisedFloor, false, false);
  p->SetTile(HexPos{25, 1}, Laser, false, false);
  p->SetItem(HexPos{25, 1}, 3, false, false);
  p->SetItem(HexPos{13, 13}, AntiIce, false, false);
  p->SetLevelName(HexPos{20, 20}, "Levels\\x.lev", false, false);
  // An empty name must survive as a name and not turn into none.
  p->SetLevelName(HexPos{21, 20}, "", false, false);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ReadWriteLevel(*p, f, true);
  // The writer also ends with a set-up, so saving is not free of effects on the puzzle.
  EXPECT_EQ(p->setUps, 1);
  // Writing leaves the stream at its end, and C requires a repositioning between writing and
  // reading the same stream.
  std::rewind(f);
  auto q = NewPuzzle();
  ReadWriteLevel(*q, f, false);
  std::fclose(f);
  EXPECT_EQ(q->par, 31);
  EXPECT_EQ(q->auxValue, -7);
  EXPECT_EQ(q->playerPos, (HexPos{2, 28}));
  for (int i = 0; i < kCellCount; ++i) {
    ASSERT_EQ(q->tiles[i], p->tiles[i]) << i;
    ASSERT_EQ(q->items[i], p->items[i]) << i;
    ASSERT_EQ(q->levelNames[i], p->levelNames[i]) << i;
  }
}

TEST(LevelFileWriter, StoresBackWhatAReaderWouldSee) {
  auto p = NewPuzzle();
  p->playerPos = HexPos{1, 1};
  // Writes the arrays directly, bypassing the setters, to plant the invalid item.
  p->tiles[CellIndex(HexPos{2, 1})] = Floor;
  p->items[CellIndex(HexPos{2, 1})] = 4;  // no room for it in two bits
  const Bytes b = WriteLevelToMemory(*p);
  // Writing also clears the bad item in the puzzle itself, so the model in memory agrees with the
  // file.
  EXPECT_EQ(p->GetItem(HexPos{2, 1}), NoItem);
  auto q = NewPuzzle();
  Read(*q, b);
  // A small level: shifted by 7 - (1 + 2 / 2) = 5 and 12 - (1 + 1 / 2) = 11.
  EXPECT_EQ(TileAt(*q, 2 + 5, 1 + 11), Floor);
  EXPECT_EQ(q->GetItem(HexPos{2 + 5, 1 + 11}), NoItem);
}

TEST(LevelFileWriter, PlayerOutsideTheGridWritesWaterForCellsOffTheGrid) {
  auto p = NewPuzzle();
  p->SetTile(HexPos{28, 5}, Green, false, false);
  // The rectangle becomes x 28..31 in one row, four cells. Bytes 24 and 25 stand for x 30 and 31,
  // which have no cell in the grid to read from.
  p->playerPos = HexPos{31, 5};
  const Bytes b = WriteLevelToMemory(*p);
  EXPECT_EQ(b[11], 31);
  ASSERT_EQ(b.size(), 22u + 4);
  EXPECT_EQ(b[22], Green);
  EXPECT_EQ(b[24], 0);
  EXPECT_EQ(b[25], 0);
}

TEST(LevelFileDamage, NothingOrOnlyNamesChange) {
  auto p = NewPuzzle();
  Read(*p, RectangleFile(4, 12, 0, 0, 15, 0, 0, HexPos{0, 0}, AllFloor));
  p->SetLevelName(HexPos{5, 5}, "keep?", false, false);
  p->score = 8;
  // The first read already ran a set-up, so later checks compare with this count and not with 0.
  const int setUpsBefore = p->setUps;

  ReadLevelFromMemory(*p, nullptr, 0);  // empty: nothing changes, no set-up
  EXPECT_EQ(p->setUps, setUpsBefore);
  EXPECT_STREQ(p->LevelName(HexPos{5, 5}), "keep?");

  const Bytes unknown{'7', '\n', 1, 2, 3};
  Read(*p, unknown);  // unknown version: the names go, nothing else
  EXPECT_EQ(p->setUps, setUpsBefore);
  EXPECT_EQ(p->LevelName(HexPos{5, 5}), nullptr);
  EXPECT_EQ(p->par, 12);
  EXPECT_EQ(p->score, 8);
  EXPECT_EQ(TileAt(*p, 15, 0), Floor);
}

TEST(LevelFileDamage, BoundsPastTheGridSkipCellsButConsumeTheirBytes) {
  // 16 columns, 25..40: the cells of x 30..40 are skipped; the name record after them still
  // lines up.
  Bytes b = RectangleFile(4, 0, 0, 25, 40, 28, 31, HexPos{25, 28}, Checkered);
  // Sits behind 16 * 4 cell bytes, many of them for cells outside the grid. Had the reader skipped
  // those without consuming them, this record would be misread.
  AddNameRecord(b, 26, 29, 4, "next");
  auto p = NewPuzzle();
  Read(*p, b);
  EXPECT_EQ(TileAt(*p, 29, 29), Checkered(29, 29));
  EXPECT_EQ(TileAt(*p, 25, 28), Checkered(25, 28));
  EXPECT_STREQ(p->LevelName(HexPos{26, 29}), "next");
  ExpectCountsMatchTiles(*p);
}

TEST(LevelFileDamage, EveryTruncationReadsSafely) {
  Bytes full = RectangleFile(4, 3, 4, 2, 6, 1, 3, HexPos{2, 1}, Checkered);
  AddNameRecord(full, 3, 2, 4, "name");
  // Starts at 1 because an empty input returns without a set-up, while each length from 1 up must
  // end in exactly one.
  for (size_t n = 1; n <= full.size(); ++n) {
    SCOPED_TRACE(n);
    // A heap copy of exactly n bytes, so that a read past the end is a real overrun.
    std::unique_ptr<uint8_t[]> data(new uint8_t[n]);
    std::memcpy(data.get(), full.data(), n);
    auto p = NewPuzzle();
    ReadLevelFromMemory(*p, data.get(), n);
    EXPECT_EQ(p->setUps, 1);
    ExpectCountsMatchTiles(*p);
    // The name record is last in the file, so a cut anywhere costs at least its final byte and the
    // name is dropped.
    const bool complete = n == full.size();
    // Shifted by 7 - (2 + 6 / 2) = 2 and 12 - (1 + 3 / 2) = 10.
    EXPECT_EQ(p->LevelName(HexPos{3 + 2, 2 + 10}) != nullptr, complete);
  }
}

TEST(LevelFileDamage, RandomlyDamagedFilesKeepTheModelSound) {
  // 19 columns, so the undamaged level is not shifted, but a damaged bound can narrow it and bring
  // the shift into play.
  Bytes full = RectangleFile(4, 3, 4, 2, 20, 1, 6, HexPos{2, 1}, Checkered);
  AddNameRecord(full, 3, 2, 4, "name");
  AddNameRecord(full, 4, 2, 0, "");
  uint32_t state = 2463534242u;  // a fixed xorshift sequence: the same damage every run
  auto next = [&state]() {
    // Xorshift maps 0 to 0, so the starting state must not be zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = full;
    const int flips = 1 + static_cast<int>(next() % 4);
    for (int k = 0; k < flips; ++k) damaged[next() % damaged.size()] = static_cast<uint8_t>(next());
    // The new size lies between 1 and the old one, so the file may be cut but is never empty and
    // never grows.
    damaged.resize(1 + next() % damaged.size());
    std::unique_ptr<uint8_t[]> data(new uint8_t[damaged.size()]);
    std::memcpy(data.get(), damaged.data(), damaged.size());
    auto p = NewPuzzle();
    ReadLevelFromMemory(*p, data.get(), damaged.size());
    // The set-up count is not checked, since damage to the version byte can make the reader stop
    // without one. A fatal failure ends the test at the first bad round.
    ASSERT_NO_FATAL_FAILURE(ExpectCountsMatchTiles(*p)) << "round " << round;
  }
}

TEST(LevelFileArchive, ReadsThroughTheArchiveCursor) {
  const Bytes b = RectangleFile(3, 17, 0, 0, 15, 4, 4, HexPos{1, 4}, Checkered);
  // With a null stream ReadWriteLevel takes its bytes from this global cursor, so both ends must
  // be set before the call and b must outlive it.
  archiveReadPos = b.data();
  archiveReadEnd = b.data() + b.size();
  auto p = NewPuzzle();
  ReadWriteLevel(*p, nullptr, false);
  EXPECT_EQ(archiveReadPos, archiveReadEnd);  // every byte consumed, none beyond
  // The cursor is global and would otherwise keep pointing into b after the vector is destroyed.
  archiveReadPos = archiveReadEnd = nullptr;
  EXPECT_EQ(p->par, 17);
  EXPECT_EQ(TileAt(*p, 15, 4), Checkered(15, 4));
}

}  // namespace
