// The player's display choices and the small text file that keeps them beside the save files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/file_access.h"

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
  // The assists: the lost-position sign and the hints. Off unless the player turns them on, so
  // a level is solved by thought first.
  bool lostWarning = false;
  // Undo takes back every move of the attempt instead of the classic three.
  bool unlimitedUndo = false;
  // The game has offered the assists once (after a level was restarted or lost a few times).
  bool assistsOffered = false;
  bool soundOn = true;
  bool musicOn = true;
  // The window is the largest that fits the desktop rather than windowScale times the picture
  // (windowScale is still kept, for versions of the game that know only whole scales).
  bool windowLargest = false;
  // The picture fills the window or screen, smoothly resized where no whole scale fills it;
  // off, it keeps sharp whole-number pixels with black borders. Files from before the choice
  // read as on: the room of the screen used.
  bool fillScreen = true;
  MapCell lastEntered[kResumeSlotCount] = {};
};

// The file's name, in the save folder (resources/game_folders.h) like the save files.
extern const char* const kOptionsFileName;
// Longest options file read; anything longer is not ours and is left alone.
constexpr size_t kMaxOptionsFileSize = 4096;
// Room kept for the lines this version does not understand, so the file it writes always
// reads back whole.
constexpr size_t kMaxOtherLinesSize = 2048;
// Largest scale a file may name; more is damage.
constexpr int kMaxStoredScale = 16;

// Windowed, at the largest scale that fits the desktop but at most 2x; on a desktop where only
// 1x fits (a 1366x768 laptop), the largest window that fits, so the picture uses the room.
DisplayOptions DefaultDisplayOptions(int largestWindowScale);

// Reads the file's lines onto options, one at a time: "fullscreen 0|1", "scale N" (1-16),
// "assists 0|1", "undo 0|1" (1: unlimited), "offered 0|1", "sound 0|1", "music 0|1" and "mapN X,Y" (slot N 1-4, a cell
// of the 30x30 grid). Each good line sets its choice; whatever else is there (a damaged line, a repeated one, a name of
// a later version) changes nothing and is appended to otherLines (when not null), so a rewrite of the file keeps it. A
// leading UTF-8 byte-order mark, CR LF line ends and a missing last newline read as usual. False, with nothing read,
// for null or for more than kMaxOptionsFileSize bytes. An older file's "warning 0|1" line, written whatever the player
// chose while the assists were on by default, is read and dropped.
bool ParseOptions(const uint8_t* bytes, size_t size, DisplayOptions* options, std::string* otherLines = nullptr);
// The text ParseOptions reads back, followed by the kept other lines.
void FormatOptions(const DisplayOptions& options, std::vector<uint8_t>* bytes, const std::string& otherLines = "");

// The defaults with the stored choices read over them; a stored scale larger than what fits
// this desktop is reduced to the largest that fits. Returns the read's status: kOk, kMissing
// (no file: the defaults), or why the file that is there could not be read (too long counts as
// kIoError); the caller must then never replace it.
FileStatus LoadOptions(SaveFileAccess& files, int largestWindowScale, DisplayOptions* options);
// Keeps the choices that differ between before (what this copy of the game last read or
// wrote) and after: under the save folder's lock the file is read again, those choices are
// put over it and everything else in it (another copy's changes, lines of a later version)
// stays. The new text is written beside the file, then renamed over it, so a failed write
// leaves the old file whole. False when nothing was replaced: a failed write, or a file that is
// there but cannot be read.
bool SaveOptions(SaveFileAccess& files, const DisplayOptions& before, const DisplayOptions& after);
