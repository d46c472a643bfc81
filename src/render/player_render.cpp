// Drawing of Pim: hops with their arc and poses, slides, lift rides and standing.
#include "render/player_render.h"

#include <algorithm>
#include <cstdlib>

#include "render/projection.h"
#include "render/sprite_drawing.h"

PlayerRender::PlayerRender(int x, int y, int height, bool dead)
    : fromPos{x, y}, toPos{x, y}, fromHeight(height), toHeight(height), facing(South), duration(0), dead(dead) {}

PlayerRender::PlayerRender(HexDir facing, int fromX, int fromY, int fromHeight, int toX, int toY, int toHeight,
                           bool dead)
    : fromPos{fromX, fromY}, toPos{toX, toY}, fromHeight(fromHeight), toHeight(toHeight), facing(facing), dead(dead) {
  const int d = std::max(std::abs(fromX - toX), std::abs(fromY - toY));
  duration = d == 0 ? 0.0 : (d > 1 ? 0.4 * 1.5 : 0.4);
}

double PlayerRender::Progress(double t) const {
  // The zero test keeps a standing Pim from dividing by zero.
  const double p = duration != 0 ? t / duration : 1.0;
  return std::min(p, 1.0);
}

namespace {
int RowOf(HexPos p) { return p.x + 2 * p.y; }
}  // namespace

// Pim normally goes after the later row of his two cells, so neither tile covers him. Past halfway
// on a drop only the target counts: from row 11 to row 9 this gives 11 until p = 0.5, then 9.
int PlayerRender::DepthRow(double t) const {
  const double p = Progress(t);
  if (p == 1 || (p > 0.5 && fromHeight > toHeight)) return RowOf(toPos);
  return std::max(RowOf(fromPos), RowOf(toPos));
}

void PlayerRender::Render(const StageList&, double t, bool reflection) {
  const double p = Progress(t);
  if (p == 1 && dead) return;
  const int fx = HexScreenX(fromPos), fy = HexScreenY(fromPos);
  const int tx = HexScreenX(toPos), ty = HexScreenY(toPos);
  const bool samePlace = fx == tx && fy == ty;
  int shadowLift = static_cast<int>((fromHeight + (toHeight - fromHeight) * p) * 26);
  int lift;
  if (samePlace && fromHeight != toHeight) {
    // LiftOffset runs its own 0.5 s curve, so it gets seconds, not p. Going up, lift climbs from
    // -4 to 26; going down, it falls from 22 to 0.
    lift = 26 - LiftOffset(t, fromHeight != 0 ? LiftDown : LiftUp);
  } else {
    const int d = std::max(std::abs(fromPos.x - toPos.x), std::abs(fromPos.y - toPos.y));
    int arc = d * d;
    int fh = 26 * fromHeight;
    const int th = 26 * toHeight;
    if (d == 2 && fh != 0) {
      // A long hop off a raised tile: a higher arc, and the shadow stays down until late.
      arc += th != 0 ? 1 : 3;
      fh = 0;
      shadowLift = p < 0.7 ? 0 : static_cast<int>(shadowLift * (p - 0.7) / 0.3);
    }
    // Heights are equal here, so this is a jump on the spot, peaking at 45 extra pixels when long
    // and 13 when short.
    if (d == 0) arc = duration > 0.4 ? 7 : 2;
    // The arc term is zero at both ends and largest at p = 0.5, where a hop to a neighbour gains 6
    // pixels.
    lift = static_cast<int>(fh + (th - fh) * p) + static_cast<int>((1 - p) * p * 26 * arc);
    if (gait == 2) lift = 0;
  }
  int pose = 0;
  if (!(gait == 2 || p == 1 || samePlace || p > 0.7)) {
    // Poses 1 and 2 fill the middle of the hop, 3 and 4 its start and the stretch from 0.6 to 0.7.
    pose = gait == 0 ? 1 : 2;
    if (p < 0.1 || p > 0.6) pose += 2;
  }
  const int x = fx + static_cast<int>((tx - fx) * p);
  const int y = fy + static_cast<int>((ty - fy) * p);
  if (!reflection) DrawSprite(false, 20, x, y - shadowLift, -1);
  DrawPim(reflection, facing, pose, x, y, lift);
}
