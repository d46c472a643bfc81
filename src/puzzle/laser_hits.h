// The cells a laser shot has hit so far, each with the directions its beams arrived in.
#pragma once

#include "puzzle/hex.h"

constexpr int kLaserHitLimit = 100;

struct LaserHit {
  HexPos pos;
  int mask = 0;  // bit d set when a beam travelling in direction d reached the cell
};

// Emptied by every outermost shot and filled by its tracing, nested split beams included.
struct LaserHits {
  LaserHit entries[kLaserHitLimit];
  int count = 0;
  // Set when the shot needed more entries than the list holds; the whole shot is then abandoned.
  bool overflowed = false;

  void Clear() {
    count = 0;
    overflowed = false;
  }
  // Index of the cell's entry, -1 when it has none.
  int Find(HexPos p) const;
  // Appends the cell with the mask; false (nothing added, overflowed set) when the list is full.
  bool Append(HexPos p, int mask);
};
