// One move's undo record: the cells it changed as they were before, and the values it started from.
#pragma once

#include <bitset>
#include <vector>

#include "puzzle/hex.h"

// One cell's state before the move's first change to it.
struct UndoEntry {
  int x = 0;
  int y = 0;
  int tile = 0;
  int item = 0;
};

// A record is sized for 64 cells but grows beyond that, so that a move that converts many
// tiles at once (flattening walls, an inverter, a long laser shot) stays undoable.
constexpr int kUndoEntriesReserved = 64;

struct UndoRecord {
  // Changed cells in the order of their first change; at most one entry per cell.
  std::vector<UndoEntry> entries;
  HexPos position;         // playerPos before the move
  int direction = None;    // the move's HexDir; read when a won level logs its moves
  int antiIce = 0;         // antiIceCount before the move
  int jumps = 0;           // jumpCount before the move (before a jump in place used one)
  int score = 0;           // score before the move
  double startTime = 0.0;  // timeNow when the record was opened, after the character's turn
  double endTime = 0.0;    // the end of the move's last stage

  UndoRecord() { entries.reserve(kUndoEntriesReserved); }

  int EntryCount() const { return static_cast<int>(entries.size()); }
  // Empties the entries, keeping their storage.
  void ClearEntries();
  // Appends the entry unless the record already holds one for the cell (x, y in the grid).
  void AddEntry(const UndoEntry& entry);

 private:
  // Cells that already have an entry, indexed by CellIndex.
  std::bitset<kCellCount> recordedCells;
};
