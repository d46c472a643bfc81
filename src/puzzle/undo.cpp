// Taking moves back: restoring a record at once and finishing the backwards playback.
#include <algorithm>

#include "puzzle/puzzle.h"

void Puzzle::Undo() {
  if (undoCount == 0) return;
  FinishRewind();
  ++positionChanges;
  --undoCount;
  const UndoRecord& r = undoRecords[undoCount];
  // The backwards playback starts from the end of the move's animation at the latest.
  if (timeNow > r.endTime) timeNow = r.endTime;
  rewindTarget = r.startTime;
  RestoreRecord(r);
}

void Puzzle::SetUndoDepth(int depth) {
  undoDepth = depth < 1 ? 1 : depth;
  if (undoCount <= undoDepth) return;
  const int drop = undoCount - undoDepth;
  std::rotate(undoRecords.begin(), undoRecords.begin() + drop, undoRecords.begin() + undoCount);
  undoCount = undoDepth;
}

void Puzzle::RestoreRecord(const UndoRecord& record) {
  for (auto e = record.entries.rbegin(); e != record.entries.rend(); ++e) {
    const HexPos p{e->x, e->y};
    SetTile(p, e->tile, false, false);
    SetItem(p, e->item, false, false);
  }
  dead = false;
  won = false;
  playerPos = record.position;
  antiIceCount = record.antiIce;
  jumpCount = record.jumps;
  score = record.score;
}

void Puzzle::FinishRewind() {
  if (rewindTarget < 0) return;
  stageSink->Rewind(rewindTarget);
  timeNow = rewindTarget;
  rewindTarget = -1.0;
}
