// Cell coordinates, the six hex directions, tile types and items of the 30 x 30 field.
#pragma once

#include <cstdint>

constexpr int kGridSize = 30;
constexpr int kCellCount = kGridSize * kGridSize;

// A cell address. Positions outside 0..29 are legal values that name no cell.
struct HexPos {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const HexPos& o) const { return x == o.x && y == o.y; }
  bool operator!=(const HexPos& o) const { return !(*this == o); }
};

inline bool IsInGrid(HexPos p) { return p.x >= 0 && p.x < kGridSize && p.y >= 0 && p.y < kGridSize; }
// Per-cell arrays are stored x-major.
inline int CellIndex(HexPos p) { return p.x * kGridSize + p.y; }

// Clockwise from straight up; None is a jump in place.
using HexDir = int;
enum : int { None = -1, North = 0, NorthEast = 1, SouthEast = 2, South = 3, SouthWest = 4, NorthWest = 5 };

inline HexPos Step(HexPos p, HexDir d) {
  static const int dx[6] = {0, 1, 1, 0, -1, -1};
  static const int dy[6] = {-1, -1, 0, 1, 1, 0};
  if (d < 0 || d > 5) return p;
  return HexPos{p.x + dx[d], p.y + dy[d]};
}
inline HexDir Opposite(HexDir d) { return (d + 3) % 6; }
inline HexDir TurnClockwise(HexDir d) { return (d + 1) % 6; }
inline HexDir TurnAnticlockwise(HexDir d) { return (d + 5) % 6; }

using TileType = int;
enum : int {
  Empty = 0,
  Floor,
  Green,
  GreenWall,
  Trampoline,
  Spinner,
  RaisedFloor,
  Blue,
  BlueWall,
  Laser,
  Ice,
  ToughBlue,
  Builder,
  Inverter,
  Boat,
  LiftDown,
  LiftUp
};
constexpr int kTileTypeCount = 17;

// -1 no floor (water), 0 flat, 1 raised.
inline int TileHeight(int tile) {
  static const int height[kTileTypeCount] = {-1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
  return (tile >= 0 && tile < kTileTypeCount) ? height[tile] : -1;
}

using ItemType = int;
enum : int { NoItem = 0, AntiIce = 1, JumpPickup = 2 };
