// The level tool's text form of a level: the field drawn as it looks on screen, with header lines.
#pragma once

#include <string>

#include "puzzle/hex.h"
#include "puzzle/tile_chars.h"

// Everything a level file stores, in plain arrays indexed by CellIndex.
struct LevelPicture {
  int tiles[kCellCount] = {};
  int items[kCellCount] = {};
  bool hasName[kCellCount] = {};
  std::string names[kCellCount];
  int par = 0;
  int auxValue = 0;
  HexPos player;
};

// Tiles are drawn with the game's one tile alphabet (TileChar and TileFromChar).

// Draws the level. The drawing covers the rectangle the level writer would store (every cell
// with a tile, an item or a name, and the player's cell), so text and file round-trip exactly.
std::string DrawLevelText(const LevelPicture& level);

// Reads a drawing made by DrawLevelText or by hand. On failure returns false and sets error to
// a message naming the line; level is then unspecified.
bool ParseLevelText(const std::string& text, LevelPicture& level, std::string& error);
