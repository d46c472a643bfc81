// The editor's level: edits, their undo and redo, and the level file made of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/level_draft.h"
#include "editor/palette.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"

namespace {

int EntryOf(PaletteEntry::Kind kind, int value) {
  for (int i = 0; i < kPaletteSize; ++i) {
    if (kPalette[i].kind == kind && (kind == PaletteEntry::Kind::Start || kPalette[i].value == value)) return i;
  }
  ADD_FAILURE() << "no palette entry";
  return 0;
}
const int kWater = EntryOf(PaletteEntry::Kind::Tile, Empty);
const int kFloor = EntryOf(PaletteEntry::Kind::Tile, Floor);
const int kGreen = EntryOf(PaletteEntry::Kind::Tile, Green);
const int kJump = EntryOf(PaletteEntry::Kind::Item, JumpPickup);
const int kStart = EntryOf(PaletteEntry::Kind::Start, 0);

// One step of an editing session: put an entry, erase, undo or redo; and whether it changes
// anything.
struct Op {
  char what;  // 'p' put, 'e' erase, 'u' undo, 'r' redo
  HexPos cell;
  int entry;
  bool changes;
};

// What a cell holds: tile, item, and whether Pim starts there.
struct CellWant {
  HexPos cell;
  int tile, item;
};

struct Case {
  const char* what;
  std::vector<Op> ops;
  std::vector<CellWant> want;
  HexPos start;
  bool canUndo, canRedo;
};

// The new level: a floor under Pim at (15, 11).
const HexPos kS{15, 11}, kA{16, 11}, kB{17, 11}, kW{-1, 0};

const Case kCases[] = {
    {"a tile put", {{'p', kA, kGreen, true}}, {{kA, Green, NoItem}}, kS, true, false},
    {"the same tile again changes nothing",
     {{'p', kA, kGreen, true}, {'p', kA, kGreen, false}, {'u', kA, 0, true}},
     {{kA, Empty, NoItem}},
     kS,
     false,
     true},
    {"undone and redone",
     {{'p', kA, kGreen, true}, {'p', kA, kFloor, true}, {'u', kA, 0, true}, {'u', kA, 0, true}, {'r', kA, 0, true}},
     {{kA, Green, NoItem}},
     kS,
     true,
     true},
    {"a new edit forgets what was undone",
     {{'p', kA, kGreen, true}, {'u', kA, 0, true}, {'p', kB, kFloor, true}, {'r', kA, 0, false}},
     {{kA, Empty, NoItem}, {kB, Floor, NoItem}},
     kS,
     true,
     false},
    {"an item needs a tile", {{'p', kA, kJump, false}, {'u', kA, 0, false}}, {{kA, Empty, NoItem}}, kS, false, false},
    {"water takes the item too, and undo gives both back",
     {{'p', kA, kFloor, true}, {'p', kA, kJump, true}, {'p', kA, kWater, true}, {'u', kA, 0, true}},
     {{kA, Floor, JumpPickup}},
     kS,
     true,
     true},
    {"erase takes the item first, then the tile",
     {{'p', kA, kFloor, true}, {'p', kA, kJump, true}, {'e', kA, 0, true}},
     {{kA, Floor, NoItem}},
     kS,
     true,
     false},
    {"erasing water changes nothing",
     {{'p', kA, kFloor, true}, {'e', kA, 0, true}, {'e', kA, 0, false}},
     {{kA, Empty, NoItem}},
     kS,
     true,
     false},
    {"Pim's start moves to a tile, not onto water",
     {{'p', kB, kStart, false}, {'p', kA, kFloor, true}, {'p', kA, kStart, true}},
     {{kA, Floor, NoItem}},
     kA,
     true,
     false},
    {"and back with undo",
     {{'p', kA, kFloor, true}, {'p', kA, kStart, true}, {'u', kA, 0, true}},
     {{kA, Floor, NoItem}},
     kS,
     true,
     true},
    {"nothing off the grid", {{'p', kW, kFloor, false}, {'e', kW, 0, false}}, {{kS, Floor, NoItem}}, kS, false, false},
};

TEST(LevelDraft, Edits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    LevelDraft draft;
    ASSERT_EQ(draft.Level().playerPos, kS);
    for (const Op& op : c.ops) {
      bool changed = false;
      switch (op.what) {
        case 'p': changed = draft.Place(op.cell, op.entry); break;
        case 'e': changed = draft.Erase(op.cell); break;
        case 'u': changed = draft.Undo(); break;
        case 'r': changed = draft.Redo(); break;
      }
      EXPECT_EQ(changed, op.changes) << op.what << " at " << op.cell.x << "," << op.cell.y;
    }
    for (const CellWant& w : c.want) {
      EXPECT_EQ(draft.Level().GetTile(w.cell), w.tile) << w.cell.x << "," << w.cell.y;
      EXPECT_EQ(draft.Level().GetItem(w.cell), w.item) << w.cell.x << "," << w.cell.y;
    }
    EXPECT_EQ(draft.Level().playerPos, c.start);
    EXPECT_EQ(draft.CanUndo(), c.canUndo);
    EXPECT_EQ(draft.CanRedo(), c.canRedo);
  }
}

// The file holds the cells where the editor put them, Pim's start and the par; played, the
// level is moved to the middle as every small level is.
TEST(LevelDraft, FileAndPlayableLevel) {
  LevelDraft draft;
  ASSERT_TRUE(draft.Place(kA, kGreen));
  ASSERT_TRUE(draft.Place(kB, kFloor));
  ASSERT_TRUE(draft.Place(kB, kJump));
  const std::vector<uint8_t> file = draft.File(7);
  EXPECT_EQ(file.at(0), '0' + kLevelFileVersion);
  Puzzle stored;
  ReadLevelFromMemory(stored, file.data(), file.size(), false);
  EXPECT_EQ(stored.par, 7);
  EXPECT_EQ(stored.playerPos, kS);
  for (int i = 0; i < kCellCount; ++i) {
    EXPECT_EQ(stored.tiles[i], draft.Level().tiles[i]) << i;
    EXPECT_EQ(stored.items[i], draft.Level().items[i]) << i;
  }
  Puzzle played;
  ReadLevelFromMemory(played, file.data(), file.size());
  const Puzzle playable = draft.Playable();
  EXPECT_EQ(playable.playerPos, played.playerPos);
  EXPECT_EQ(playable.GetTile(playable.playerPos), Floor);
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(playable.tiles[i], played.tiles[i]) << i;
}

// Straight lines follow one direction; any line steps from cell to neighbouring cell, one cell
// per step of the hex distance, from its first corner to its second.
TEST(LevelDraft, LineCells) {
  const struct {
    HexPos from, to;
    std::vector<HexPos> want;  // empty: only the properties are checked
  } cases[] = {
      {{10, 10}, {10, 10}, {{10, 10}}},
      {{10, 10}, {13, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {{10, 10}, {10, 7}, {{10, 10}, {10, 9}, {10, 8}, {10, 7}}},
      {{10, 10}, {12, 8}, {{10, 10}, {11, 9}, {12, 8}}},
      {{12, 8}, {10, 10}, {{12, 8}, {11, 9}, {10, 10}}},
      {{10, 10}, {12, 11}, {}},
      {{0, 0}, {29, 29}, {}},
      {{29, 0}, {0, 29}, {}},
      {{3, 20}, {17, 2}, {}},
      {{10, 10}, {-1, 10}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.to.x) + "," +
                 std::to_string(c.to.y));
    const std::vector<HexPos> cells = LevelDraft::LineCells(c.from, c.to);
    if (!IsInGrid(c.to)) {
      EXPECT_TRUE(cells.empty());
      continue;
    }
    if (!c.want.empty()) {
      EXPECT_EQ(cells, c.want);
    }
    const int dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    const int distance = std::max({std::abs(dx), std::abs(dy), std::abs(dx + dy)});
    ASSERT_EQ(cells.size(), static_cast<size_t>(distance + 1));
    EXPECT_EQ(cells.front(), c.from);
    EXPECT_EQ(cells.back(), c.to);
    for (size_t i = 1; i < cells.size(); ++i) {
      bool neighbours = false;
      for (HexDir d = 0; d < 6; ++d) neighbours = neighbours || Step(cells[i - 1], d) == cells[i];
      EXPECT_TRUE(neighbours) << "step " << i;
    }
  }
}

// The rectangle is the screen's: three columns wide, the middle column half a row lower.
TEST(LevelDraft, RectangleCells) {
  const std::vector<HexPos> want = {{10, 10}, {10, 11}, {11, 10}, {12, 9}, {12, 10}};
  EXPECT_EQ(LevelDraft::RectangleCells(HexPos{10, 10}, HexPos{12, 10}), want);
  EXPECT_EQ(LevelDraft::RectangleCells(HexPos{12, 10}, HexPos{10, 10}), want);
  EXPECT_EQ(LevelDraft::RectangleCells(HexPos{4, 4}, HexPos{4, 4}), (std::vector<HexPos>{HexPos{4, 4}}));
  EXPECT_EQ(LevelDraft::RectangleCells(HexPos{0, 0}, HexPos{29, 29}).size(), 900u) << "corner to corner: all";
  EXPECT_TRUE(LevelDraft::RectangleCells(HexPos{0, 0}, HexPos{30, 0}).empty()) << "off the grid";
}

// A line or rectangle is one edit; an item goes only where there is a tile; Pim's start only
// on the last corner.
TEST(LevelDraft, FillsAreOneEdit) {
  LevelDraft draft;
  ASSERT_TRUE(draft.FillLine(kS, HexPos{18, 11}, kGreen));
  for (int x = 16; x <= 18; ++x) EXPECT_EQ(draft.Level().GetTile(HexPos{x, 11}), Green) << x;
  EXPECT_EQ(draft.Level().GetTile(kS), Green);
  EXPECT_EQ(draft.Level().playerPos, kS);
  EXPECT_FALSE(draft.FillLine(kS, HexPos{18, 11}, kGreen)) << "nothing new";
  ASSERT_TRUE(draft.FillRectangle(HexPos{16, 10}, HexPos{18, 11}, kJump));
  EXPECT_EQ(draft.Level().GetItem(HexPos{16, 11}), JumpPickup);
  EXPECT_EQ(draft.Level().GetItem(HexPos{18, 11}), JumpPickup);
  EXPECT_EQ(draft.Level().GetItem(HexPos{16, 10}), NoItem) << "water under it";
  EXPECT_TRUE(draft.FillLine(kS, HexPos{18, 11}, kStart));
  EXPECT_EQ(draft.Level().playerPos, (HexPos{18, 11}));
  ASSERT_TRUE(draft.Undo());
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(draft.Level().GetItem(HexPos{16, 11}), NoItem);
  ASSERT_TRUE(draft.Undo());
  EXPECT_EQ(draft.Level().GetTile(HexPos{17, 11}), Empty);
  EXPECT_EQ(draft.Level().GetTile(kS), Floor);
  EXPECT_FALSE(draft.CanUndo());
}

// The whole level moves a cell in each direction, Pim's start with it, as one edit; never a
// tile off the grid.
TEST(LevelDraft, ShiftMovesEverything) {
  for (HexDir dir = 0; dir < 6; ++dir) {
    SCOPED_TRACE(dir);
    LevelDraft draft;
    ASSERT_TRUE(draft.Place(kA, kGreen));
    ASSERT_TRUE(draft.Place(kA, kJump));
    const Puzzle before = draft.Level();
    ASSERT_TRUE(draft.Shift(dir));
    EXPECT_EQ(draft.Level().playerPos, Step(kS, dir));
    EXPECT_EQ(draft.Level().GetTile(Step(kS, dir)), Floor);
    EXPECT_EQ(draft.Level().GetTile(Step(kA, dir)), Green);
    EXPECT_EQ(draft.Level().GetItem(Step(kA, dir)), JumpPickup);
    int tiles = 0;
    for (int i = 0; i < kCellCount; ++i) tiles += draft.Level().tiles[i] != Empty;
    EXPECT_EQ(tiles, 2);
    ASSERT_TRUE(draft.Undo());
    for (int i = 0; i < kCellCount; ++i) {
      EXPECT_EQ(draft.Level().tiles[i], before.tiles[i]) << i;
      EXPECT_EQ(draft.Level().items[i], before.items[i]) << i;
    }
    EXPECT_EQ(draft.Level().playerPos, kS);
  }
  LevelDraft edge;
  ASSERT_TRUE(edge.Place(HexPos{29, 4}, kFloor));
  EXPECT_FALSE(edge.Shift(NorthEast));
  EXPECT_FALSE(edge.Shift(SouthEast));
  EXPECT_EQ(edge.Level().GetTile(HexPos{29, 4}), Floor);
  EXPECT_TRUE(edge.Shift(North));
  EXPECT_EQ(edge.Level().GetTile(HexPos{29, 3}), Floor);
}

}  // namespace
