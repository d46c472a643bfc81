// Every mutable process-wide value of the game, put back to its start-up value in one call.
#pragma once

// Puts every value a session changes back to how the process starts, whichever layer keeps it:
// the menus closed and destroyed, no slot chosen and no save notice, the world-map figures and
// flags, the key table and the pad's held directions, the pointer, the display choices, the view
// scroll and fade, the step parity, and the hooks tests or the game install (sprite observer,
// failed-screen opener, option and title file access). Tests call it around each case instead
// of keeping their own lists.
//
// Deliberately kept: what belongs to the display or devices or is built once for the process:
// the video surfaces and layout, the desktop size and the largest window scale measured from it,
// the pad's layout, the data and save folders chosen at start-up, the loaded pictures with their
// sprite and glyph tables, and the registered state makers.
void ResetProcessValues();
