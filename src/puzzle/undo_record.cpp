// The undo record's entry list: one entry per cell, the first change kept.
#include "puzzle/undo_record.h"

void UndoRecord::ClearEntries() {
  // Exactly the cells of the entries are marked: unmarking them is cheaper than clearing all
  // 900 bits, and moves are made by the million in the solver.
  for (const UndoEntry& e : entries) recordedCells.reset(CellIndex(HexPos{e.x, e.y}));
  entries.clear();
}

void UndoRecord::AddEntry(const UndoEntry& entry) {
  const HexPos p{entry.x, entry.y};
  if (!IsInGrid(p)) return;
  const int index = CellIndex(p);
  if (recordedCells.test(index)) return;
  recordedCells.set(index);
  entries.push_back(entry);
}
