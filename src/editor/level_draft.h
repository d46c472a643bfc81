// The level being built in the editor: its cells, Pim's start and name, with undo and redo of every edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/hex.h"
#include "puzzle/puzzle.h"

// The level as the author builds it, cells where they were put on the full grid. Every edit
// that changes something can be undone and redone; a new edit forgets what was undone.
class LevelDraft {
 public:
  // A new level: one floor under Pim's start in the middle of the grid.
  LevelDraft();
  // The level of a saved file, cells where the file stores them, under its name; no edits to
  // undo.
  LevelDraft(const std::vector<uint8_t>& file, const std::string& levelName);

  // Puts palette entry `entry` on the cell: a tile (water also takes the item away), an item
  // or Pim's start (both only on a tile). False when that changes nothing or is not allowed.
  bool Place(HexPos cell, int entry);
  // Takes the item off the cell, or else its tile. Pim's start is moved, never erased.
  bool Erase(HexPos cell);
  // Puts the entry on every cell of the straight hex line from `from` to `to`, or of the
  // rectangle on screen with those two cells at its corners, as one edit. An item goes only on
  // the cells with a tile; Pim's start is put on `to` alone.
  bool FillLine(HexPos from, HexPos to, int entry);
  bool FillRectangle(HexPos from, HexPos to, int entry);
  // The cells FillLine and FillRectangle cover, for showing them before they are filled.
  static std::vector<HexPos> LineCells(HexPos from, HexPos to);
  static std::vector<HexPos> RectangleCells(HexPos from, HexPos to);
  // Moves every cell and Pim's start one step in the direction, as one edit. False (nothing
  // moved) when a tile would leave the grid.
  bool Shift(HexDir dir);
  bool Undo();
  bool Redo();
  bool CanUndo() const { return !done.empty(); }
  bool CanRedo() const { return !undone.empty(); }

  const Puzzle& Level() const { return level; }
  // The level file (version 4, as the level tool and `pebbleskip --play` read it) with its par.
  std::vector<uint8_t> File(int par = 0) const;
  // The level as it is played from that file (small levels moved to the middle), for the proof.
  Puzzle Playable() const;

  // The name it is saved under (IsOwnLevelName).
  std::string name = "untitled";

 private:
  struct CellChange {
    HexPos cell;
    int tileBefore, itemBefore, tileAfter, itemAfter;
  };
  // One edit: every cell it changes and where Pim's start was and is.
  struct Edit {
    std::vector<CellChange> cells;
    HexPos startBefore, startAfter;
  };
  Edit NewEdit() const;
  // What the entry makes of the cell, added to the edit; false when the entry cannot go there.
  bool Plan(Edit& edit, HexPos cell, int entry) const;
  bool Fill(const std::vector<HexPos>& cells, HexPos last, int entry);
  // Sets the cells and the start as the edit leaves them (after) or found them.
  void Set(const Edit& edit, bool after);
  bool Do(Edit edit);

  Puzzle level;
  std::vector<Edit> done;
  std::vector<Edit> undone;
};
