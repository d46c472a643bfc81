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

  // Puts palette entry `entry` on the cell: a tile (water also takes the item away), an item
  // or Pim's start (both only on a tile). False when that changes nothing or is not allowed.
  bool Place(HexPos cell, int entry);
  // Takes the item off the cell, or else its tile. Pim's start is moved, never erased.
  bool Erase(HexPos cell);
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
  struct Edit {
    HexPos cell;
    int tileBefore, itemBefore, tileAfter, itemAfter;
    HexPos startBefore, startAfter;
  };
  // Sets the cell and the start as the edit leaves them (after) or found them.
  void Set(const Edit& edit, bool after);
  bool Do(const Edit& edit);

  Puzzle level;
  std::vector<Edit> done;
  std::vector<Edit> undone;
};
