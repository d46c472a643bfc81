// The player's display choices and the small text file that keeps them beside the save files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SaveFileAccess;

// Save slots whose map cell is remembered (the game's four).
constexpr int kResumeSlotCount = 4;

// A world-map cell; x is -1 when none is known.
struct MapCell {
  int x = -1;
  int y = -1;
};

// What the options file keeps: fullscreen or a window, the window's integer scale (used
// whenever the game is windowed); whether the play screen warns of a lost position and gives
// hints; whether sound effects and music play; and for each save slot the map cell of the level
// it last entered, so a resumed game's map cursor starts there. The cells live here and not in
// the save files, whose format other versions of the game read.
struct DisplayOptions {
  bool fullscreen;
  int windowScale;
  bool lostWarning = true;
  bool soundOn = true;
  bool musicOn = true;
  MapCell lastEntered[kResumeSlotCount] = {};
};

// The file's name, in the save folder (resources/game_folders.h) like the save files.
extern const char* const kOptionsFileName;
// Longest options file read; anything longer is not ours.
constexpr size_t kMaxOptionsFileSize = 256;
// Largest scale a file may name; more is damage.
constexpr int kMaxStoredScale = 16;

// Windowed, at the largest scale that fits the desktop but at most 2x.
DisplayOptions DefaultDisplayOptions(int largestWindowScale);

// Reads "fullscreen 0|1" and "scale N" lines (in any order, each at most once, both present),
// at most one "warning 0|1" (on when missing: files from before it was offered), optional
// "mapN X,Y" lines (slot N 1-4, a cell of the 30x30 grid, each slot at most once), and
// "sound 0|1" and "music 0|1" lines (each at most once; a file without them, written before
// the game had sound, plays both).
// Unknown names are skipped so a later version may add options. False for anything else:
// the caller then keeps the defaults.
bool ParseOptions(const uint8_t* bytes, size_t size, DisplayOptions* options);
// The text ParseOptions reads back.
void FormatOptions(const DisplayOptions& options, std::vector<uint8_t>* bytes);

// The stored choices, or the defaults when the file is missing or damaged; a stored scale
// larger than what fits this desktop is reduced to the largest that fits.
DisplayOptions LoadOptions(SaveFileAccess& files, int largestWindowScale);
// Writes beside the file, then renames over it, so a failed write leaves the old file whole.
// False when nothing was replaced.
bool SaveOptions(SaveFileAccess& files, const DisplayOptions& options);
