// Builds small test levels from a picture: one character per cell, rows are y, columns are x.
#pragma once

#include <string>
#include <vector>

#include "puzzle/puzzle.h"

// '.' Empty, 'f' Floor, 'g' Green, 'G' GreenWall, 't' Trampoline, 's' Spinner, 'R' RaisedFloor,
// 'b' Blue, 'B' BlueWall, 'L' Laser, 'i' Ice, 'T' ToughBlue, 'u' Builder, 'v' Inverter,
// 'o' Boat, 'd' LiftDown, 'U' LiftUp.
inline int TileFromChar(char c) {
  const std::string codes = ".fgGtsRbBLiTuvodU";
  const auto at = codes.find(c);
  return at == std::string::npos ? Empty : static_cast<int>(at);
}

// The picture's top-left character is cell origin; the level is set up (counts, per-attempt values).
inline void LoadPicture(Puzzle& puzzle, const std::vector<std::string>& rows, HexPos player,
                        HexPos origin = HexPos{0, 0}) {
  puzzle.ClearLevel();
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      const HexPos p{origin.x + x, origin.y + y};
      if (IsInGrid(p)) puzzle.tiles[CellIndex(p)] = TileFromChar(rows[y][x]);
    }
  }
  puzzle.playerPos = player;
  puzzle.SetUpLevel();
}

// A count of the tiles of each type, for checking tileCount against the grid.
inline std::vector<int> CountTiles(const Puzzle& puzzle) {
  std::vector<int> counts(kTileTypeCount, 0);
  for (int i = 0; i < kCellCount; ++i) ++counts[puzzle.tiles[i]];
  return counts;
}
