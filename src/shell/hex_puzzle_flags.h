// Process-wide flags and positions of the running game that the play screen, the world map,
// the menus and the input share with HexPuzzle.
#pragma once

#include "puzzle/hex.h"

// Par scores are unlocked and the current level had been completed when it was loaded.
extern bool parActive;
// The help pages for the current level's tiles have been offered (cleared at level set-up).
extern bool hintShown;
// The cell under the pointer, (0, 0) at start-up.
extern HexPos hoverCell;
// The keyboard cursor on the world map, (4, 20) at start-up.
extern HexPos mapCursor;
// The view position computed for the world map at its set-up.
extern int mapHomeScrollX;
extern int mapHomeScrollY;
// The horizontal map scroll to restore when the map is loaded again; 0 = none yet.
extern int savedMapScrollX;
