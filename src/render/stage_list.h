// One timeline track: stages with ascending start times, and a cursor on the active one.
#pragma once

#include "render/render_stage.h"

// The stage at index k is active from startTimes[k] until startTimes[k + 1]; the last one stays
// active for ever. The list owns its stages through their list reference count: a stage that
// leaves the list and is referred to by no other list entry is deleted on the spot.
class StageList {
 public:
  // A fresh list: empty, capacity 0 and its own random phase (rand() / 2147483647.0).
  StageList();
  ~StageList();
  StageList(const StageList&) = delete;
  StageList& operator=(const StageList&) = delete;

  // Inserts the stage at start time t; a stage already at exactly t is replaced (and released).
  // stage must not be null.
  void AddStage(RenderStage* stage, double t);
  // count > 0 and the first start time is at or before t.
  bool HasStarted(double t) const;
  // Moves cursor to the stage active at t and records t as lastSeekTime.
  void Seek(double t);
  // t == -1.0: the last stage (null when empty). Otherwise the stage active at t, or null
  // when none has started. The returned stage stays owned by the list.
  RenderStage* StageAt(double t);
  // Start time of the last stage, -1.0 when empty.
  double EndTime() const;
  // Draws the stage active at t, if any, with its local time.
  void DrawList(double t, bool reflection);
  // Settles the stage active at t, if any, with its local time.
  void SettleList(double t);
  // DepthRow of the stage active at t; -1 when none has started.
  int PlayerRow(double t);
  // t < 0 empties the list; otherwise drops every stage starting at or after t.
  void Truncate(double t);
  // Drops the stages before the cursor, keeping the active one and what follows.
  void Compact();

  RenderStage* StageAtIndex(int k) const { return stages[k]; }
  double StartTimeAt(int k) const { return startTimes[k]; }

  // Read-only for everyone but the list's own operations.
  RenderStage** stages = nullptr;  // parallel to startTimes; entries [0, count) are non-null
  double* startTimes = nullptr;    // ascending, no two equal
  int count = 0;
  int capacity = 0;  // 0, then 4, then doubling; never shrinks
  int cursor = 0;    // index found active by the last seek; may be out of range after Truncate
  double phase = 0;  // per-list random phase in [0, 1] for idle motion
  double lastSeekTime = 0;

 private:
  // Drops entries [from, to) from the reference counts (deleting unreferenced stages).
  void ReleaseRange(int from, int to);
  static void Retain(RenderStage* stage);
  static void Release(RenderStage* stage);
};
