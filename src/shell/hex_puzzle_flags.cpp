// Process-wide flags and positions of the running game, with their start-up values.
#include "shell/hex_puzzle_flags.h"

bool parActive = false;
bool hintShown = false;
HexPos hoverCell{0, 0};
HexPos mapCursor{4, 20};
int mapHomeScrollX = 0;
int mapHomeScrollY = 0;
int savedMapScrollX = 0;
