// The level tool's file handling: whole-file reads and writes, text to level bytes and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_text.h"
#include "puzzle/puzzle.h"

// The level as the tool plays it: like the game, it refuses every move on a world map, which
// the game recognises by a cell carrying a level's name (not a gate's) and no item.
class ToolPuzzle : public Puzzle {
 public:
  void SetUpLevel() override;
  bool IsWorldMap() const override { return worldMap; }

 private:
  bool worldMap = false;
};

// Opens a regular file for reading, never waiting on a FIFO or reading a device; null otherwise.
FILE* OpenRegularFile(const std::string& path);
// The longest level or drawing file read: far beyond any level, far below any machine's memory.
constexpr size_t kMaxInputFileSize = 16u * 1024u * 1024u;
// Reads a whole file of at most kMaxInputFileSize bytes; false (bytes empty) when it cannot be
// read or is longer.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
// Writes a whole file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The level as the level fields hold it, and back.
void PictureFromPuzzle(const Puzzle& puzzle, LevelPicture& picture);
void PuzzleFromPicture(const LevelPicture& picture, Puzzle& puzzle);

// A text drawing compiled to the version 4 bytes the game's writer produces.
bool CompileLevelText(const std::string& text, std::vector<uint8_t>& bytes, std::string& error);
// Level file bytes (any version) drawn as text, with the cells where the file stores them
// (no shift), so that compiling the text gives the same file back.
std::string DecompileLevel(const std::vector<uint8_t>& bytes);

// True when path ends with suffix, ignoring ASCII case.
bool EndsWithNoCase(const std::string& path, const std::string& suffix);

// The bytes of a level given as a file: a text drawing (".txt") is compiled, anything else is
// taken as a level file.
bool LoadLevelSource(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Reads level bytes exactly as the game does (small levels shifted) and sets the level up, which
// gives it the drawn window the game shows it in, so that boats burst at the same cells.
void ReadLevelAsGame(Puzzle& puzzle, const std::vector<uint8_t>& bytes);
