// The timeline's lists, its rewinding and compacting, and the back-to-front draw pass.
#include "render/timeline.h"

#include <cmath>

#include "render/projection.h"

Timeline::Timeline() { Rewind(-1); }

StageList& Timeline::ListFor(HexPos p, bool itemLayer) {
  if (!IsInGrid(p)) return sinkList;
  return cellLists[p.x][p.y][itemLayer ? 1 : 0];
}

StageList& Timeline::NextEffectList() {
  nextEffect = (nextEffect + 1) % 10;
  return effectLists[nextEffect];
}

template <typename Visit>
void Timeline::ForEachList(Visit visit) {
  visit(playerList);
  for (auto& column : cellLists)
    for (auto& cell : column)
      for (StageList& list : cell) visit(list);
  for (StageList& list : effectLists) visit(list);
}

void Timeline::Rewind(double t) {
  nextEffect = 0;
  rewoundTo = t;
  if (t < 0) drawnAt = -1;
  ForEachList([t](StageList& list) { list.Truncate(t); });
  sinkList.Truncate(-1);
  sounds.Rewind(t);
}

namespace {

// Drops the stages of the list that stopped being active before t. The seek leaves lastSeekTime
// (which idle motion reads) as the last draw set it.
void CompactAt(StageList& list, double t) {
  if (t >= 0 && list.HasStarted(t)) {
    const double seekTime = list.lastSeekTime;
    list.Seek(t);
    list.lastSeekTime = seekTime;
  }
  list.Compact();
}

}  // namespace

void Timeline::CompactAll() {
  sinkList.Truncate(-1);
  const double t = drawnAt < rewoundTo ? drawnAt : rewoundTo;
  ForEachList([t](StageList& list) { CompactAt(list, t); });
}

void Timeline::ForgetBefore(double t) {
  // A rewind to t drops the stages starting at t, and then the one active just before t shows:
  // each list is compacted at the last instant before t, not at t.
  const double kept = std::nextafter(t, -HUGE_VAL);
  ForEachList([kept](StageList& list) { CompactAt(list, kept); });
}

void Timeline::SettleEffects(double t) {
  for (StageList& list : effectLists) list.SettleList(t);
}

void Timeline::DrawTimeline(double t, bool reflection) {
  drawnAt = t;
  sinkList.Truncate(-1);
  int row = playerList.PlayerRow(t);
  if (reflection) row -= 4;
  if (row < 0) playerList.DrawList(t, reflection);
  WalkVisibleCells(
      [&](HexPos p) {
        StageList* layers = cellLists[p.x][p.y];
        StageList& first = layers[reflection ? 1 : 0];
        StageList& second = layers[reflection ? 0 : 1];
        if (first.HasStarted(t)) first.DrawList(t, reflection);
        if (second.HasStarted(t)) second.DrawList(t, reflection);
      },
      [&](int i) {
        if (i == row) playerList.DrawList(t, reflection);
      });
  for (StageList& list : effectLists)
    if (list.HasStarted(t)) list.DrawList(t, reflection);
}
