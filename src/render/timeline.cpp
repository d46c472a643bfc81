// The timeline's lists, its rewinding and compacting, and the back-to-front draw pass.
#include "render/timeline.h"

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

void Timeline::Rewind(double t) {
  nextEffect = 0;
  for (auto& column : cellLists)
    for (auto& cell : column)
      for (StageList& list : cell) list.Truncate(t);
  for (StageList& list : effectLists) list.Truncate(t);
  playerList.Truncate(t);
  sinkList.Truncate(-1);
}

void Timeline::CompactAll() {
  playerList.Compact();
  sinkList.Truncate(-1);
  for (auto& column : cellLists)
    for (auto& cell : column)
      for (StageList& list : cell) list.Compact();
  for (StageList& list : effectLists) list.Compact();
}

void Timeline::DrawTimeline(double t, bool reflection) {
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
