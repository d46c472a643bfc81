// The one text alphabet of tile types: the level tool's drawings and the tests' pictures.
#pragma once

#include "puzzle/hex.h"

// One character per tile type 0..16, ".fgGtsFbB*ihcnolL": lower case is flat and upper case
// raised where a type has both forms (floor, green, blue, lift).
extern const char kTileChars[kTileTypeCount + 1];

// The character of a tile type; '?' for a value that names no tile type.
char TileChar(int tile);
// The tile type of a character, -1 when it names none (' ' and '.' are Empty).
int TileFromChar(char c);
