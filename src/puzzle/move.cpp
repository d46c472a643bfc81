// Resolving one move: checks, the turn, the undo record, the leave reaction, the hop loop and its timing.
#include <algorithm>

#include "puzzle/puzzle.h"

namespace {

// Seconds per turning step of the character.
constexpr double kTurnStep = 0.03;
// Leave effects start this far into the first hop.
constexpr double kLeaveDelay = 0.15;
// Pick-ups vanish this far into the hop that reaches them.
constexpr double kPickupDelay = 0.2;
// A lost level's splash plays this long before the move counts as finished.
constexpr double kSplashTime = 2.0;

}  // namespace

Puzzle::MoveCheck Puzzle::CheckMove(HexDir dir) const {
  if (dead || won || IsWorldMap()) return MoveCheck::NotPlaying;
  // Only the six directions and the jump in place are moves.
  if (dir < None || dir > NorthWest) return MoveCheck::NotPlaying;
  if (dir == None) return jumpCount == 0 ? MoveCheck::Blocked : MoveCheck::Allowed;
  const HexPos to = Step(playerPos, dir);
  const bool intoWater = GetTile(to) == Empty;
  const bool intoWall = IsRaised(to) && !IsRaised(playerPos);
  return intoWater || intoWall ? MoveCheck::Blocked : MoveCheck::Allowed;
}

bool Puzzle::Move(HexDir dir) {
  const MoveCheck check = CheckMove(dir);
  if (check == MoveCheck::NotPlaying) return false;
  FinishRewind();
  // A move made while the previous one still plays skips the rest of its animation.
  if (undoCount > 0 && timeNow < undoRecords[undoCount - 1].endTime) timeNow = undoRecords[undoCount - 1].endTime;

  MoveWork w;
  w.dir = dir;
  w.t0 = w.tEnd = timeNow;
  w.startRaised = IsRaised(playerPos);
  w.from = playerPos;
  w.to = Step(playerPos, dir);
  w.facing = stageSink->LastPlayerFacing();
  if (w.facing < North || w.facing > NorthWest) w.facing = South;

  TurnTowards(w);

  if (check == MoveCheck::Blocked) {
    // The turn stays visible: the character now faces the water or the wall (a refused jump
    // does not turn).
    timeNow = w.t0;
    return false;
  }

  OpenUndoRecord(dir);
  if (dir == None) --jumpCount;

  const double beforeLeave = timeNow;
  timeNow += kLeaveDelay;
  LeaveReaction(w);
  timeNow = beforeLeave;

  for (;;) {
    Hop(w);
    if (!LandingReaction(w)) break;
  }
  FinishMove(w);
  ++positionChanges;
  return true;
}

bool Puzzle::SearchMove(HexDir dir, SearchUndo* undo) {
  if (CheckMove(dir) != MoveCheck::Allowed) return false;
  undo->cells.clear();
  undo->position = playerPos;
  undo->antiIce = antiIceCount;
  undo->jumps = jumpCount;
  undo->score = score;
  searchUndo = undo;
  // The reactions still move the clock here and there; the search keeps it where it was.
  const double t0 = timeNow;
  // What Move does after its check, less the turn, the undo record and the timing.
  MoveWork w;
  w.dir = dir;
  w.startRaised = IsRaised(playerPos);
  w.from = playerPos;
  w.to = Step(playerPos, dir);
  if (dir == None) --jumpCount;
  LeaveReaction(w);
  for (;;) {
    Hop(w);
    if (!LandingReaction(w)) break;
  }
  FinishMove(w);
  timeNow = t0;
  searchUndo = nullptr;
  return true;
}

void Puzzle::UndoSearchMove(const SearchUndo& undo) {
  for (auto e = undo.cells.rbegin(); e != undo.cells.rend(); ++e) {
    const HexPos p{e->x, e->y};
    SetTile(p, e->tile, false, false);
    SetItem(p, e->item, false, false);
  }
  dead = false;
  won = false;
  playerPos = undo.position;
  antiIceCount = undo.antiIce;
  jumpCount = undo.jumps;
  score = undo.score;
}

void Puzzle::TurnTowards(MoveWork& w) {
  if (w.dir == None || w.dir == w.facing) return;
  const int raised = w.startRaised ? 1 : 0;
  while (w.facing != w.dir) {
    // Up to two places clockwise; three places go anticlockwise.
    if ((w.dir - w.facing + 6) % 6 < 3) {
      w.facing = (w.facing + 1) % 6;
    } else {
      w.facing = (w.facing + 5) % 6;
    }
    timeNow += kTurnStep;
    if (GetTile(w.from) == Boat) {
      // The boat draws its rider; the player stage itself is parked off the grid.
      stageSink->AddTileRender(Boat, w.from, 256 + w.facing, timeNow);
      const HexPos parked{-20, -20};
      stageSink->AddPlayerRender(HopStage(w.facing, parked, raised, parked, raised), timeNow);
    } else {
      PlayerStage s = HopStage(w.facing, playerPos, raised, playerPos, raised);
      s.duration = 0.0;
      stageSink->AddPlayerRender(s, timeNow);
    }
  }
  timeNow += kTurnStep;
}

void Puzzle::OpenUndoRecord(HexDir dir) {
  if (undoCount >= undoDepth) {
    // Drop the oldest records; the vectors are moved, not copied.
    const int drop = undoCount - undoDepth + 1;
    std::rotate(undoRecords.begin(), undoRecords.begin() + drop, undoRecords.begin() + undoCount);
    undoCount -= drop;
  }
  if (int(undoRecords.size()) <= undoCount) undoRecords.resize(size_t(undoCount) + 1);
  UndoRecord& r = undoRecords[undoCount];
  r.ClearEntries();
  r.position = playerPos;
  r.direction = dir;
  r.antiIce = antiIceCount;
  r.jumps = jumpCount;
  r.score = score;
  r.startTime = timeNow;
  r.endTime = timeNow;
  undoRecordOpen = true;
}

void Puzzle::CloseUndoRecord(double endTime) {
  undoRecords[undoCount].endTime = endTime;
  undoRecordOpen = false;
  ++undoCount;
}

void Puzzle::Hop(MoveWork& w) {
  // Items are collected before the landing reaction can move or destroy them.
  static const int kPickups[2] = {AntiIce, JumpPickup};
  for (int item : kPickups) {
    if (GetItem(w.to) != item) continue;
    if (Drawn()) stageSink->AddItemCollectRender(item, w.to, timeNow + kPickupDelay);
    SetItem(w.to, NoItem, false, true);
    if (item == AntiIce) {
      ++antiIceCount;
    } else {
      ++jumpCount;
    }
  }
  if (!Drawn()) {
    playerPos = w.to;
    return;
  }

  if (GetTile(playerPos) == Boat) stageSink->AddTileRender(Boat, playerPos, 0, timeNow);

  PlayerStage s = HopStage(w.facing, playerPos, w.startRaised ? 1 : 0, w.to, IsRaised(w.to) ? 1 : 0);
  ++stepParity;
  s.gait = stepParity & 1;
  if (GetTile(playerPos) == Ice) {
    s.duration /= 1.5;
    s.gait = 2;
  }
  if (w.dir == None) s.duration = 0.6;
  stageSink->AddPlayerRender(s, timeNow);

  w.tEnd = std::max(w.tEnd, timeNow + s.duration + 0.001);
  timeNow += s.duration;
  playerPos = w.to;
}

void Puzzle::FinishMove(MoveWork& w) {
  if (!Drawn()) {
    if (dead) won = false;
    ++score;
    return;
  }
  w.tEnd = std::max(w.tEnd, timeNow);
  if (dead) {
    won = false;
    stageSink->AddExplosionRender(playerPos, 0, 1, timeNow);
    // The standing stage of a lost character: facing South, not raised, gone at once.
    PlayerStage s = HopStage(South, playerPos, 0, playerPos, 0);
    stageSink->AddPlayerRender(s, timeNow);
    w.tEnd = std::max(w.tEnd, timeNow + kSplashTime);
  }
  timeNow = w.t0;
  ++score;
  CloseUndoRecord(w.tEnd);
}
