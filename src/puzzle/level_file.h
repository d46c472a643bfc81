// Reading level files (versions 1 to 4, small levels shifted to the middle) and writing version 4.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

class Puzzle;

// The version the writer produces.
constexpr int kLevelFileVersion = 4;

// Reads a level into puzzle (write false) or writes the puzzle's level as version 4 to stream
// (write true); either way the level is set up afresh (puzzle.SetUpLevel) at the end. Reading
// takes its bytes through ReadFromArchive while an archive entry is open for reading
// (archiveReadPos set; stream may then be null), from stream otherwise. An empty input changes
// nothing and skips the set-up; an unknown version clears the level names and stops there.
void ReadWriteLevel(Puzzle& puzzle, FILE* stream, bool write);

// Reads a level from a byte buffer exactly as ReadWriteLevel does. The level tool passes
// shiftSmallLevels false to see a file's cells where they are stored.
void ReadLevelFromMemory(Puzzle& puzzle, const uint8_t* data, size_t size, bool shiftSmallLevels = true);

// The version 4 bytes of the puzzle's level. Like the writer it stores every cell of the
// written rectangle back as a reader would see it and sets the level up afresh.
std::vector<uint8_t> WriteLevelToMemory(Puzzle& puzzle);

// The shift that centres a small stored rectangle on reading: zero unless the level is at most
// 15 columns wide.
struct LevelShift {
  int offX;
  int offY;
};
LevelShift SmallLevelShift(int minX, int maxX, int minY, int maxY);
