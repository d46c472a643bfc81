// The editor's level: edits, their undo and redo, and the level file made of it.
#include <gtest/gtest.h>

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

}  // namespace
