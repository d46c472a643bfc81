// The time-ordered stage list: insertion, incremental seeking, cutting back and compacting.
#include "render/stage_list.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

StageList::StageList() : phase(rand() / 2147483647.0) {}

StageList::~StageList() {
  ReleaseRange(0, count);
  delete[] stages;
  delete[] startTimes;
}

void StageList::Retain(RenderStage* stage) { ++stage->listRefs; }

void StageList::Release(RenderStage* stage) {
  assert(stage->listRefs > 0);
  if (--stage->listRefs == 0) delete stage;
}

// Slots are cleared before their stages can be deleted, so none is left pointing at a freed stage.
// Adjusting count is up to the caller.
void StageList::ReleaseRange(int from, int to) {
  for (int k = from; k < to; ++k) {
    RenderStage* stage = stages[k];
    stages[k] = nullptr;
    Release(stage);
  }
}

void StageList::AddStage(RenderStage* stage, double t) {
  assert(stage != nullptr);
  // Times ascend, so the search may start at the cursor when that entry is not later than t; a
  // cursor left out of range by Truncate falls back to 0.
  int i = (cursor < count && startTimes[cursor] <= t) ? cursor : 0;
  while (i < count && startTimes[i] < t) ++i;
  Retain(stage);  // before releasing, so that re-adding the same stage at its own time is safe
  if (i < count && startTimes[i] == t) {
    RenderStage* old = stages[i];
    stages[i] = stage;
    Release(old);
    return;
  }
  if (count == capacity) {
    const int newCapacity = capacity == 0 ? 4 : capacity * 2;
    RenderStage** newStages = new RenderStage*[newCapacity];
    double* newTimes = new double[newCapacity];
    if (count > 0) {
      std::copy(stages, stages + count, newStages);
      std::memcpy(newTimes, startTimes, sizeof(double) * count);
    }
    delete[] stages;
    delete[] startTimes;
    stages = newStages;
    startTimes = newTimes;
    capacity = newCapacity;
  }
  // Shifting from the end down reads each entry before it is overwritten. The cursor is not moved
  // along; the next Seek corrects it.
  for (int k = count; k > i; --k) {
    stages[k] = stages[k - 1];
    startTimes[k] = startTimes[k - 1];
  }
  stages[i] = stage;
  startTimes[i] = t;
  ++count;
}

bool StageList::HasStarted(double t) const { return count > 0 && startTimes[0] <= t; }

// Clamps a stale cursor, then walks from it in either direction, so small time steps cost little.
// With starts 0, 1 and 2.5, seeking 2 stops at index 1. Before the first start it rests on 0
// although nothing is active, which is why callers test HasStarted first.
void StageList::Seek(double t) {
  if (count == 0) {
    cursor = 0;
  } else if (cursor > count - 1) {
    cursor = count - 1;
  } else if (cursor < 0) {
    cursor = 0;
  }
  while (cursor > 0 && startTimes[cursor] > t) --cursor;
  while (cursor < count - 1 && startTimes[cursor + 1] <= t) ++cursor;
  lastSeekTime = t;
}

RenderStage* StageList::StageAt(double t) {
  // This shortcut leaves cursor and lastSeekTime untouched, unlike a lookup by time.
  if (t == -1.0 && count > 0) return stages[count - 1];
  if (!HasStarted(t)) return nullptr;
  Seek(t);
  return stages[cursor];
}

double StageList::EndTime() const { return count > 0 ? startTimes[count - 1] : -1.0; }

void StageList::DrawList(double t, bool reflection) {
  if (!HasStarted(t)) return;
  Seek(t);
  stages[cursor]->Render(*this, t - startTimes[cursor], reflection);
}

void StageList::SettleList(double t) {
  if (!HasStarted(t)) return;
  Seek(t);
  stages[cursor]->Settle(t - startTimes[cursor]);
}

int StageList::PlayerRow(double t) {
  if (!HasStarted(t)) return -1;
  Seek(t);
  return stages[cursor]->DepthRow(t - startTimes[cursor]);
}

void StageList::Truncate(double t) {
  if (t < 0) {
    ReleaseRange(0, count);
    count = 0;
    cursor = 0;
    return;
  }
  // Scans back from the end, as later stages form the tail: starts 0, 1 and 2 cut at 1 keep one
  // entry.
  int keep = count;
  while (keep > 0 && startTimes[keep - 1] >= t) --keep;
  ReleaseRange(keep, count);
  count = keep;
}

void StageList::Compact() {
  if (cursor <= 0 || count <= 0) return;
  // A cursor left beyond the end by Truncate still keeps the last stage, the active one.
  const int drop = cursor < count ? cursor : count - 1;
  // The dropped entries must be released before the loop below overwrites their slots. With cursor
  // 2 and count 5, entries 0 and 1 go and three remain. Moved entries keep their reference counts.
  ReleaseRange(0, drop);
  for (int k = drop; k < count; ++k) {
    stages[k - drop] = stages[k];
    startTimes[k - drop] = startTimes[k];
  }
  count -= drop;
  cursor = 0;
}
