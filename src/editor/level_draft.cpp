// The editor's level: edits as records that undo and redo, and the level file made of it.
#include "editor/level_draft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "editor/palette.h"
#include "puzzle/hex_projection.h"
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

LevelDraft::Edit LevelDraft::NewEdit() const {
  Edit edit;
  edit.startBefore = edit.startAfter = level.playerPos;
  return edit;
}

LevelDraft::LevelDraft(const std::vector<uint8_t>& file, const std::string& levelName) : name(levelName) {
  ReadLevelFromMemory(level, file.data(), file.size(), false);
  // The par is the proof's to give when the level is saved again.
  level.par = 0;
}

bool LevelDraft::Plan(Edit& edit, HexPos cell, int entry) const {
  if (!IsInGrid(cell) || entry < 0 || entry >= kPaletteSize) return false;
  const PaletteEntry& e = kPalette[entry];
  const int i = CellIndex(cell);
  CellChange change{cell, level.tiles[i], level.items[i], level.tiles[i], level.items[i]};
  switch (e.kind) {
    case PaletteEntry::Kind::Tile:
      change.tileAfter = e.value;
      // Nothing lies on water; Pim's start keeps its place and proves the level lost.
      if (e.value == Empty) change.itemAfter = NoItem;
      break;
    case PaletteEntry::Kind::Item:
      if (level.tiles[i] == Empty) return false;
      change.itemAfter = e.value;
      break;
    case PaletteEntry::Kind::Start:
      if (level.tiles[i] == Empty) return false;
      edit.startAfter = cell;
      return true;
  }
  if (change.tileAfter != change.tileBefore || change.itemAfter != change.itemBefore) edit.cells.push_back(change);
  return true;
}

bool LevelDraft::Place(HexPos cell, int entry) {
  Edit edit = NewEdit();
  return Plan(edit, cell, entry) && Do(std::move(edit));
}

bool LevelDraft::Erase(HexPos cell) {
  if (!IsInGrid(cell)) return false;
  const int i = CellIndex(cell);
  CellChange change{cell, level.tiles[i], level.items[i], level.tiles[i], level.items[i]};
  if (level.items[i] != NoItem) {
    change.itemAfter = NoItem;
  } else {
    change.tileAfter = Empty;
  }
  Edit edit = NewEdit();
  if (change.tileAfter != change.tileBefore || change.itemAfter != change.itemBefore) edit.cells.push_back(change);
  return Do(std::move(edit));
}

bool LevelDraft::Fill(const std::vector<HexPos>& cells, HexPos last, int entry) {
  if (entry < 0 || entry >= kPaletteSize) return false;
  if (kPalette[entry].kind == PaletteEntry::Kind::Start) return Place(last, entry);
  Edit edit = NewEdit();
  // Cells an item cannot go on (water) are passed over, not a reason to refuse the rest.
  for (HexPos cell : cells) Plan(edit, cell, entry);
  return Do(std::move(edit));
}

bool LevelDraft::FillLine(HexPos from, HexPos to, int entry) { return Fill(LineCells(from, to), to, entry); }

bool LevelDraft::FillRectangle(HexPos from, HexPos to, int entry) { return Fill(RectangleCells(from, to), to, entry); }

// The cells nearest to evenly spaced points of the straight line between the two centres, in
// the cube coordinates (x, y, -x - y) where every step is one of the six directions.
std::vector<HexPos> LevelDraft::LineCells(HexPos from, HexPos to) {
  std::vector<HexPos> cells;
  if (!IsInGrid(from) || !IsInGrid(to)) return cells;
  const int dx = to.x - from.x, dy = to.y - from.y;
  const int steps = std::max({std::abs(dx), std::abs(dy), std::abs(dx + dy)});
  for (int i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
    // A nudge off the edges between cells, so that ties fall the same way along the line.
    const double fx = from.x + dx * t + 1e-6, fy = from.y + dy * t + 2e-6, fz = -fx - fy;
    double rx = std::round(fx), ry = std::round(fy);
    const double rz = std::round(fz);
    const double ex = std::abs(rx - fx), ey = std::abs(ry - fy), ez = std::abs(rz - fz);
    if (ex > ey && ex > ez) {
      rx = -ry - rz;
    } else if (ey > ez) {
      ry = -rx - rz;
    }
    cells.push_back(HexPos{static_cast<int>(rx), static_cast<int>(ry)});
  }
  return cells;
}

// The cells whose centres lie in the screen's rectangle spanned by the two corners' centres:
// the rows and columns a player sees.
std::vector<HexPos> LevelDraft::RectangleCells(HexPos from, HexPos to) {
  std::vector<HexPos> cells;
  if (!IsInGrid(from) || !IsInGrid(to)) return cells;
  const int left = std::min(HexScreenX(from), HexScreenX(to)), right = std::max(HexScreenX(from), HexScreenX(to));
  const int top = std::min(HexScreenY(from), HexScreenY(to)), bottom = std::max(HexScreenY(from), HexScreenY(to));
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      const int sx = HexScreenX(p), sy = HexScreenY(p);
      if (sx >= left && sx <= right && sy >= top && sy <= bottom) cells.push_back(p);
    }
  }
  return cells;
}

bool LevelDraft::Shift(HexDir dir) {
  if (dir < 0 || dir > 5) return false;
  Puzzle moved;
  moved.ClearLevel();
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      const int i = CellIndex(p);
      if (level.tiles[i] == Empty) continue;
      const HexPos to = Step(p, dir);
      if (!IsInGrid(to)) return false;
      moved.tiles[CellIndex(to)] = level.tiles[i];
      moved.items[CellIndex(to)] = level.items[i];
    }
  }
  Edit edit = NewEdit();
  const HexPos start = Step(level.playerPos, dir);
  // Pim's start stands on a tile, and so moves with it; on water it stays inside the grid.
  if (IsInGrid(start)) edit.startAfter = start;
  for (int i = 0; i < kCellCount; ++i) {
    if (moved.tiles[i] != level.tiles[i] || moved.items[i] != level.items[i]) {
      edit.cells.push_back(CellChange{HexPos{i / kGridSize, i % kGridSize}, level.tiles[i], level.items[i],
                                      moved.tiles[i], moved.items[i]});
    }
  }
  return Do(std::move(edit));
}

bool LevelDraft::Do(Edit edit) {
  if (edit.cells.empty() && edit.startBefore == edit.startAfter) return false;
  Set(edit, true);
  if (done.size() >= kMaxEdits) done.erase(done.begin());
  done.push_back(std::move(edit));
  undone.clear();
  return true;
}

void LevelDraft::Set(const Edit& edit, bool after) {
  for (const CellChange& c : edit.cells) {
    const int i = CellIndex(c.cell);
    level.tiles[i] = after ? c.tileAfter : c.tileBefore;
    level.items[i] = after ? c.itemAfter : c.itemBefore;
  }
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
