// What each tile does when the character leaves it or lands on it, colour walls and the win.
#include <algorithm>

#include "puzzle/hex_projection.h"
#include "puzzle/puzzle.h"

namespace {

// Looks of a cracked tile while the character stands on it.
constexpr int kCrackedGreen = 41;
constexpr int kCrackedGreenWall = 42;
constexpr int kCrackedBlue = 43;
constexpr int kCrackedBlueWall = 44;
// Builders start working this long after the landing and take a second.
constexpr double kBuildDelay = 0.15;
constexpr double kBuildTime = 1.0;
// What follows a flattening of walls waits for them to come down.
constexpr double kWallsTime = 1.0;
// A spinner's ring: the arriving half starts an eighth of a second after the leaving half.
constexpr double kRotateHalf = 0.125;
// A boat floats one cell per quarter second.
constexpr double kBoatCellTime = 0.25;
// A lost character's last hop in place (laser under foot, bursting boat).
constexpr double kFallTime = 0.4;

}  // namespace

void Puzzle::LeaveReaction(MoveWork& w) {
  const HexPos from = w.from;
  switch (GetTile(from)) {
    case Green:
      SetTile(from, Empty, true, true);
      // Replaces the tile stage just placed at the same time.
      if (Drawn()) stageSink->AddDisintegrateRender(from, 0, 0, timeNow);
      CheckColourWalls();
      break;
    case GreenWall:
      SetTile(from, Empty, true, true);
      if (Drawn()) stageSink->AddDisintegrateRender(from, 1, 0, timeNow);
      break;
    case Blue:
      SetTile(from, Green, false, true);
      if (Drawn()) stageSink->AddDisintegrateRender(from, 0, 1, timeNow);
      score += 10;
      CheckColourWalls();
      break;
    case BlueWall:
      SetTile(from, GreenWall, false, true);
      if (Drawn()) stageSink->AddDisintegrateRender(from, 1, 1, timeNow);
      score += 10;
      break;
    case ToughBlue: SetTile(from, Blue, true, true); break;
    default: break;
  }
}

bool Puzzle::LandingReaction(MoveWork& w) {
  // A cracked look while the character stands there; a search makes none.
  auto crack = [&](int look) {
    if (Drawn()) stageSink->AddTileRender(look, w.to, 0, timeNow);
    return false;
  };
  switch (GetTile(w.to)) {
    case Empty: dead = true; return false;
    case Green: return crack(kCrackedGreen);
    case GreenWall: return crack(kCrackedGreenWall);
    case Blue: return crack(kCrackedBlue);
    case BlueWall: return crack(kCrackedBlueWall);
    case Trampoline: return BounceOnTrampoline(w);
    case Spinner: RotateNeighbours(w); return false;
    case Laser: FireFromLanding(w); return false;
    case Ice: return SlideOnIce(w);
    case Builder: BuildAround(w); return false;
    case Inverter: SwapTiles(Green, GreenWall); return false;
    case Boat: FloatBoat(w); return false;
    case LiftDown:
    case LiftUp: ToggleLift(w); return false;
    default: return false;
  }
}

bool Puzzle::BounceOnTrampoline(MoveWork& w) {
  if (w.dir == None) return false;
  auto blocked = [&](HexPos p) { return IsRaised(p) && !w.startRaised; };
  w.from = w.to;
  const HexPos next = Step(w.to, w.dir);
  if (blocked(next)) return false;
  const HexPos beyond = Step(next, w.dir);
  w.to = blocked(beyond) ? next : beyond;
  if (GetTile(w.to) == Empty) dead = true;
  return true;
}

void Puzzle::RotateNeighbours(MoveWork& w) {
  for (int i = 0; i < 6 && Drawn(); ++i) {
    const HexPos n = Step(w.to, i);
    stageSink->AddTileRotateRender(GetTile(n), n, (i + 2) % 6, 0, timeNow);
  }
  // Neighbour j receives the tile of neighbour j - 1; a tile turning off the grid is lost.
  int prev = GetTile(Step(w.to, NorthWest));
  for (int j = 0; j < 6; ++j) {
    const HexPos n = Step(w.to, j);
    const int cur = GetTile(n);
    SetTile(n, prev, false, true);
    if (Drawn()) {
      stageSink->AddTileRotateRender(prev, n, (j + 4) % 6, 1, timeNow + kRotateHalf);
      const int item = GetItem(n);
      if (item != NoItem) stageSink->AddItemRender(item, prev == Empty ? 1 : 0, n, timeNow + kRotateHalf);
    }
    prev = cur;
  }
  w.tEnd = std::max(w.tEnd, timeNow + 2 * kRotateHalf);
}

void Puzzle::FireFromLanding(MoveWork& w) {
  FireLaser(w.to, w.dir, false, timeNow);
  w.tEnd = std::max(w.tEnd, timeNow);
  if (GetTile(w.to) == Empty && !Drawn()) {
    dead = true;
  } else if (GetTile(w.to) == Empty) {
    // The shot destroyed the cell under the character.
    PlayerStage s = HopStage(w.facing, playerPos, 0, playerPos, 0);
    s.duration = kFallTime;
    stageSink->AddPlayerRender(s, timeNow);
    timeNow += kFallTime;
    dead = true;
  }
}

bool Puzzle::SlideOnIce(MoveWork& w) {
  if (w.dir == None) return false;
  if (antiIceCount != 0) {
    SetTile(w.to, ToughBlue, true, true);
    --antiIceCount;
    return false;
  }
  const HexPos n = Step(w.to, w.dir);
  // A raised tile stops the slide even when the move began on a raised tile.
  if (IsRaised(n)) return false;
  w.to = n;
  if (GetTile(w.to) == Empty) dead = true;
  return true;
}

void Puzzle::BuildAround(MoveWork& w) {
  const double before = timeNow;
  bool built = false;
  timeNow += kBuildDelay;
  for (int i = 0; i < 6; ++i) {
    // Outside the grid counts as water: its stage goes nowhere visible and no cell changes.
    const HexPos n = Step(w.to, i);
    const int tile = GetTile(n);
    if (tile == Empty) {
      built = true;
      SetTile(n, Green, false, true);
      if (Drawn()) stageSink->AddBuildRender(n, i, 0, 0, 0, timeNow);
    } else if (tile == Green) {
      built = true;
      SetTile(n, GreenWall, false, true);
      if (Drawn()) stageSink->AddBuildRender(n, i, 1, 0, 0, timeNow);
    }
  }
  if (built) {
    timeNow += kBuildTime;
  } else {
    timeNow = before;
  }
  CheckColourWalls();
  w.tEnd = std::max(w.tEnd, timeNow + 0.1);
}

void Puzzle::FloatBoat(MoveWork& w) {
  const HexPos parked{-30, -30};
  if (Drawn()) stageSink->AddPlayerRender(HopStage(w.facing, parked, 0, parked, 0), timeNow);
  // A jump in place steps nowhere: the cell ahead is the boat's own, so it does not float.
  for (HexPos n = Step(w.to, w.dir); GetTile(n) == Empty; n = Step(w.to, w.dir)) {
    if (!IsCellOnScreen(n, drawnWindow.scrollX, drawnWindow.scrollY)) {
      // Floating out of the drawn window bursts the boat; the cell keeps its Boat tile.
      if (!Drawn()) {
        dead = true;
        break;
      }
      stageSink->AddTileRender(Boat, w.to, 512, timeNow);
      PlayerStage s = HopStage(w.facing, w.to, 0, w.to, 0);
      s.duration = kFallTime;
      stageSink->AddPlayerRender(s, timeNow);
      timeNow += kFallTime;
      dead = true;
      break;
    }
    w.from = w.to;
    w.to = n;
    SetTile(w.from, Empty, false, true);
    SetTile(w.to, Boat, false, true);
    if (!Drawn()) continue;
    stageSink->AddTileRotateRender(Boat, w.from, w.dir, 2, timeNow);
    stageSink->AddTileRender(Empty, w.from, 0, timeNow + kRotateHalf);
    stageSink->AddTileRotateRender(Boat, w.to, (w.dir + 3) % 6, 3, timeNow + kRotateHalf);
    w.tEnd = std::max(w.tEnd, timeNow + 0.375);
    timeNow += kBoatCellTime;
  }
  playerPos = w.to;
  if (!dead && Drawn()) stageSink->AddTileRender(Boat, w.to, 256 + w.facing, timeNow);
}

void Puzzle::ToggleLift(MoveWork& w) {
  const int lift = GetTile(w.to) == LiftDown ? LiftUp : LiftDown;
  SetTile(w.to, lift, false, true);
  if (!Drawn()) return;
  stageSink->AddTileRender(lift, w.to, 1, timeNow);
  const int h = IsRaised(w.to) ? 1 : 0;
  // The character rides with the lift.
  stageSink->AddPlayerRender(HopStage(w.facing, w.to, 1 - h, w.to, h), timeNow);
  w.tEnd = std::max(w.tEnd, timeNow + 0.4);
}

void Puzzle::CheckColourWalls() {
  bool changed = false;
  if (CountOf(Green) == 0) {
    if (ConvertTiles(GreenWall, Green) == 0) {
      won = true;
    } else {
      // The green walls have become green tiles that must be broken in turn.
      changed = true;
    }
    ConvertTiles(Inverter, Floor);
  } else {
    won = false;
  }
  if (CountOf(Blue) == 0 && ConvertTiles(BlueWall, Blue) > 0) changed = true;
  if (changed) timeNow += kWallsTime;
}

int Puzzle::ConvertTiles(int a, int b) {
  const int n = CountOf(a);
  if (a == b || n == 0) return n;
  int changed = 0;
  for (int x = 0; x < kGridSize && changed < n; ++x) {
    for (int y = 0; y < kGridSize && changed < n; ++y) {
      const HexPos p{x, y};
      if (tiles[CellIndex(p)] != a) continue;
      ++changed;
      SetTile(p, b, false, true);
      if (!Drawn()) continue;
      if (a == GreenWall && b == Green) {
        // The walls sink in a scattered order over a quarter of a second.
        stageSink->AddBuildRender(p, None, 1, 1, 0, timeNow + NextWallDelay() * 0.001);
      } else if (a == BlueWall && b == Blue) {
        stageSink->AddBuildRender(p, None, 1, 1, 1, timeNow + NextWallDelay() * 0.001);
      } else {
        stageSink->AddTileRender(b, p, 0, timeNow);
      }
    }
  }
  return changed;
}

int Puzzle::SwapTiles(int a, int b) {
  const int total = CountOf(a) + CountOf(b);
  if (a == b || total == 0) return CountOf(a);
  int changed = 0;
  for (int x = 0; x < kGridSize && changed < total; ++x) {
    for (int y = 0; y < kGridSize && changed < total; ++y) {
      const HexPos p{x, y};
      const int tile = tiles[CellIndex(p)];
      if (tile == a) {
        SetTile(p, b, true, true);
        ++changed;
      } else if (tile == b) {
        SetTile(p, a, true, true);
        ++changed;
      }
    }
  }
  return changed;
}
