// The text alphabet of tile types.
#include "puzzle/tile_chars.h"

// Converts tile types to characters and back, using each type's number as its index in one string.
const char kTileChars[kTileTypeCount + 1] = ".fgGtsFbB*ihcnolL";

char TileChar(int tile) {
  if (tile < 0 || tile >= kTileTypeCount) return '?';
  return kTileChars[tile];
}

int TileFromChar(char c) {
  if (c == ' ') return Empty;
  // Stops before the string's terminating zero, so '\0' gives -1.
  for (int t = 0; t < kTileTypeCount; ++t) {
    if (kTileChars[t] == c) return t;
  }
  return -1;
}
