// The game's animation timeline: a list per cell and layer, effect lists and the player list.
#pragma once

#include "puzzle/hex.h"
#include "render/sound_schedule.h"
#include "render/stage_list.h"

// Owned by the game state; lives as long as it does and deletes every stage still listed.
class Timeline {
 public:
  // Every list empty with a fresh phase, then Rewind(-1).
  Timeline();
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  // [x][y][layer]: layer 0 the cell's tile and tile effects, layer 1 its item or map marker.
  StageList cellLists[kGridSize][kGridSize][2];
  // Screen-wide stages (fades, scroll changes, reveal bursts), handed out in turn.
  StageList effectLists[10];
  int nextEffect = 0;  // index of the effect list handed out last
  StageList playerList;
  // Receives stages for cells outside the grid; emptied at every draw pass, never shown.
  StageList sinkList;
  // The sounds of the stages, cut back with them by Rewind.
  SoundSchedule sounds;

  // The cell's list for the layer, or sinkList for a position outside the grid.
  StageList& ListFor(HexPos p, bool itemLayer);
  // The next effect list in turn; the first call after a rewind gives list 1.
  StageList& NextEffectList();
  // Drops everything starting at or after t (all of it for t < 0), sound cues included, and
  // restarts the effect turn.
  void Rewind(double t);
  // Keeps in each list only its active stage and what follows; empties sinkList. Each list is
  // first sought to the time of the latest draw pass (no later than the latest Rewind), where the
  // lists that were drawn already stand, so that lists outside the window, never sought, do not
  // keep stale stages for ever.
  void CompactAll();
  // Frees, in every list, the stages that stopped being active before t; the stage active just
  // before t (what a Rewind to t shows again) and all later ones stay. For the game to call once
  // the clock can never run back before t (e.g. the start of the oldest undoable move), so that
  // memory stays bounded within a level.
  void ForgetBefore(double t);
  // Settles the screen-wide stages active at t (the view scroll, the fades); the frame update
  // calls it before the frame is drawn.
  void SettleEffects(double t);
  // One draw pass of the whole scene at time t, back to front, effects last.
  void DrawTimeline(double t, bool reflection);

 private:
  template <typename Visit>
  void ForEachList(Visit visit);
  double rewoundTo = -1;  // t of the latest Rewind
  double drawnAt = -1;    // t of the latest draw pass
};
