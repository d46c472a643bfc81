// The editor's level: edits as records that undo and redo, and the level file made of it.
#include "editor/level_draft.h"

#include "editor/palette.h"
#include "puzzle/level_file.h"

namespace {

// Edits kept for undo; older ones are forgotten.
constexpr size_t kMaxEdits = 10000;

}  // namespace

LevelDraft::LevelDraft() {
  level.ClearLevel();
  level.playerPos = HexPos{kGridSize / 2, kGridSize / 2 - 4};
  level.tiles[CellIndex(level.playerPos)] = Floor;
  level.SetUpLevel();
}

bool LevelDraft::Place(HexPos cell, int entry) {
  if (!IsInGrid(cell) || entry < 0 || entry >= kPaletteSize) return false;
  const PaletteEntry& e = kPalette[entry];
  const int i = CellIndex(cell);
  Edit edit{cell, level.tiles[i], level.items[i], level.tiles[i], level.items[i], level.playerPos, level.playerPos};
  switch (e.kind) {
    case PaletteEntry::Kind::Tile:
      edit.tileAfter = e.value;
      // Nothing lies on water; Pim's start keeps its place and proves the level lost.
      if (e.value == Empty) edit.itemAfter = NoItem;
      break;
    case PaletteEntry::Kind::Item:
      if (level.tiles[i] == Empty) return false;
      edit.itemAfter = e.value;
      break;
    case PaletteEntry::Kind::Start:
      if (level.tiles[i] == Empty) return false;
      edit.startAfter = cell;
      break;
  }
  return Do(edit);
}

bool LevelDraft::Erase(HexPos cell) {
  if (!IsInGrid(cell)) return false;
  const int i = CellIndex(cell);
  Edit edit{cell, level.tiles[i], level.items[i], level.tiles[i], level.items[i], level.playerPos, level.playerPos};
  if (level.items[i] != NoItem) {
    edit.itemAfter = NoItem;
  } else {
    edit.tileAfter = Empty;
  }
  return Do(edit);
}

bool LevelDraft::Do(const Edit& edit) {
  if (edit.tileBefore == edit.tileAfter && edit.itemBefore == edit.itemAfter &&
      edit.startBefore.x == edit.startAfter.x && edit.startBefore.y == edit.startAfter.y) {
    return false;
  }
  Set(edit, true);
  if (done.size() >= kMaxEdits) done.erase(done.begin());
  done.push_back(edit);
  undone.clear();
  return true;
}

void LevelDraft::Set(const Edit& edit, bool after) {
  const int i = CellIndex(edit.cell);
  level.tiles[i] = after ? edit.tileAfter : edit.tileBefore;
  level.items[i] = after ? edit.itemAfter : edit.itemBefore;
  level.playerPos = after ? edit.startAfter : edit.startBefore;
  level.SetUpLevel();
}

bool LevelDraft::Undo() {
  if (done.empty()) return false;
  Set(done.back(), false);
  undone.push_back(done.back());
  done.pop_back();
  return true;
}

bool LevelDraft::Redo() {
  if (undone.empty()) return false;
  Set(undone.back(), true);
  done.push_back(undone.back());
  undone.pop_back();
  return true;
}

std::vector<uint8_t> LevelDraft::File(int par) const {
  Puzzle copy(level);
  copy.par = par;
  return WriteLevelToMemory(copy);
}

Puzzle LevelDraft::Playable() const {
  const std::vector<uint8_t> file = File();
  Puzzle playable;
  ReadLevelFromMemory(playable, file.data(), file.size());
  return playable;
}
