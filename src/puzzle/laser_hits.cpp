// Look-up and bounded append for the list of laser hits.
#include "puzzle/laser_hits.h"

int LaserHits::Find(HexPos p) const {
  for (int i = 0; i < count; ++i) {
    if (entries[i].pos == p) return i;
  }
  return -1;
}

bool LaserHits::Append(HexPos p, int mask) {
  if (count >= kLaserHitLimit) {
    overflowed = true;
    return false;
  }
  entries[count].pos = p;
  entries[count].mask = mask;
  ++count;
  return true;
}
