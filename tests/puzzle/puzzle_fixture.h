// Builds small test levels from a picture: one character per cell, rows are y, columns are x.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle/tile_chars.h"

// Pictures are drawn in the level tool's alphabet (puzzle/tile_chars.h): '.' Empty, 'f' Floor,
// 'g' Green, 'G' GreenWall, 't' Trampoline, 's' Spinner, 'F' RaisedFloor, 'b' Blue, 'B' BlueWall,
// '*' Laser, 'i' Ice, 'h' ToughBlue, 'c' Builder, 'n' Inverter, 'o' Boat, 'l' LiftDown, 'L' LiftUp.
// A character outside it fails the test: a mistyped picture must not quietly become water.
inline int PictureTile(char c) {
  const int tile = TileFromChar(c);
  EXPECT_GE(tile, 0) << "'" << c << "' names no tile";
  return tile < 0 ? Empty : tile;
}

// The picture's top-left character is cell origin; the level is set up (counts, per-attempt values).
inline void LoadPicture(Puzzle& puzzle, const std::vector<std::string>& rows, HexPos player,
                        HexPos origin = HexPos{0, 0}) {
  puzzle.ClearLevel();
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      const HexPos p{origin.x + x, origin.y + y};
      if (IsInGrid(p)) puzzle.tiles[CellIndex(p)] = PictureTile(rows[y][x]);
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
