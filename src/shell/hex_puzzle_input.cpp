// The game's key-state table and the HexPuzzle input handling.
#include "shell/hex_puzzle_input.h"

int keyState[kKeyStateSize] = {};

void ClearKeyState() {
  for (int& k : keyState) k = 0;
}
