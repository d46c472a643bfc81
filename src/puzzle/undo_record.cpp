// The undo record's entry list: one entry per cell, the first change kept.
#include "puzzle/undo_record.h"

void UndoRecord::ClearEntries() {
  entries.clear();
  recordedCells.reset();
}

void UndoRecord::AddEntry(const UndoEntry& entry) {
  const HexPos p{entry.x, entry.y};
  if (!IsInGrid(p)) return;
  const int index = CellIndex(p);
  if (recordedCells.test(index)) return;
  recordedCells.set(index);
  entries.push_back(entry);
}
