// Laser shots: tracing beams over water, splitting them at ice, and destroying what they hit.
#include "puzzle/puzzle.h"

namespace {

// A beam's head approaches the moment of destruction, this long after the shot, without reaching it.
constexpr double kBeamTime = 0.7;
// A straight beam gives up after crossing this many water cells.
constexpr int kBeamReach = 30;
// The flash where a beam strikes, after the head arrives.
constexpr double kFlashDelay = 0.1;
constexpr int kHitFlat = 67;
constexpr int kHitRaised = 68;

}  // namespace

void Puzzle::FireLaser(HexPos origin, HexDir dir, bool nested, double tb) {
  if (!nested) laserHits.Clear();
  const int first = (dir >= North && dir <= NorthWest) ? dir : North;
  const int last = (dir >= North && dir <= NorthWest) ? dir : NorthWest;
  for (int d = first; d <= last; ++d) {
    double beamTime = tb;
    HexPos p = Step(origin, d);
    int k = 0;
    while (k < kBeamReach && GetTile(p) == Empty) {
      if (Drawn()) DrawBeam(p, 1 << (d % 3), beamTime);
      beamTime += (timeNow + kBeamTime - beamTime) / 40;
      ++k;
      p = Step(p, d);
    }
    if (k >= kBeamReach) continue;

    const int hit = GetTile(p);
    if (hit != Ice && Drawn())
      stageSink->AddTileRender(IsRaised(p) ? kHitRaised : kHitFlat, p, 0, beamTime + kFlashDelay);

    const int index = laserHits.Find(p);
    if (index >= 0) {
      // Each cell is destroyed once; an ice cell passes on a beam only once per direction.
      if (hit != Ice) continue;
      if (laserHits.entries[index].mask & (1 << d)) continue;
      laserHits.entries[index].mask |= 1 << d;
    } else if (!laserHits.Append(p, 1 << d)) {
      // A shot hitting more cells than the list holds is abandoned as a whole, split beams
      // included: nothing more is traced and nothing destroyed.
      return;
    }

    if (hit == Ice) {
      if (Drawn() && DrawBeam(p, (1 << ((d + 2) % 6)) | (1 << ((d + 4) % 6)), beamTime)) {
        beamTime += (timeNow + kBeamTime - beamTime) / 40;
      }
      FireLaser(p, (d + 1) % 6, true, beamTime);
      if (laserHits.overflowed) return;
      FireLaser(p, (d + 5) % 6, true, beamTime);
      if (laserHits.overflowed) return;
    }
  }
  if (nested) return;

  timeNow += kBeamTime;
  for (int i = 0; i < laserHits.count; ++i) {
    const HexPos c = laserHits.entries[i].pos;
    const int tile = GetTile(c);
    // Ice splits beams and is not destroyed by them.
    if (tile == Ice) continue;
    AddNonGreenPenalty(c);
    if (Drawn()) stageSink->AddExplosionRender(c, tile == Laser ? 1 : 0, 0, timeNow);
    SetTile(c, Empty, false, true);
    // The item stays, floating on the water.
    if (GetItem(c) != NoItem && Drawn()) stageSink->AddItemRender(GetItem(c), 1, c, timeNow);
    if (tile != Laser) continue;
    // A destroyed laser takes its six neighbours with it, whatever they hold; a neighbouring
    // laser does not explode in turn.
    for (int j = 0; j < 6; ++j) {
      const HexPos n = Step(c, j);
      if (GetTile(n) != Empty && Drawn()) {
        stageSink->AddTileRender(IsRaised(n) ? kHitRaised : kHitFlat, n, 0, timeNow + 0.05);
        stageSink->AddExplosionRender(n, 0, 0, timeNow + 0.2);
        if (GetItem(n) != NoItem) stageSink->AddItemRender(GetItem(n), 1, n, timeNow);
      }
      AddNonGreenPenalty(n);
      SetTile(n, Empty, false, true);
    }
  }
  timeNow += 0.15;
  CheckColourWalls();
}

bool Puzzle::DrawBeam(HexPos cell, int bits, double tb) {
  if (!IsInGrid(cell)) return false;
  const int tile = GetTile(cell);
  // Every segment of one shot vanishes 0.1 s after the moment of destruction.
  const double beamTime = (timeNow + kBeamTime) - tb + 0.1;
  const double last = stageSink->TileListEndTime(cell);
  const double latest = timeNow + 10;
  if (timeNow > last) {
    // The cell has no stage from the current move.
    stageSink->AddBeamRender(tile, cell, bits, beamTime, tb);
  } else if (last > tb) {
    // A later stage of this move stays on top: it must show this beam too.
    stageSink->AddBeamRender(tile, cell, bits, beamTime, tb);
    stageSink->WidenTileVariantAt(cell, latest, bits);
  } else {
    // The new stage is the latest: it shows the earlier beams too.
    stageSink->AddBeamRender(tile, cell, bits | stageSink->TileVariantAt(cell, latest), beamTime, tb);
  }
  return true;
}

void Puzzle::AddNonGreenPenalty(HexPos cell) {
  const int tile = GetTile(cell);
  if (tile != Empty && tile != Green && tile != GreenWall) score += 10;
}
