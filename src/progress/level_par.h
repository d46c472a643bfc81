// A level's par read straight from its archive entry, without loading the level.
#pragma once

#include <cstddef>

class LevelArchive;

// Par of a level whose name is not in the archive.
constexpr int kParOfMissingLevel = 999;
// Par of a level entry too short to hold one.
constexpr int kParOfShortLevel = 99999;

// The par stored in a level file's bytes 2-5 (little-endian, whatever the file's version).
int ParOfLevelData(const unsigned char* data, size_t size);
// The par of the named level: currentPar for the level loaded now (currentLevelName, may be
// null), else the archive entry's par.
int LevelPar(const char* name, const char* currentLevelName, int currentPar, const LevelArchive& archive);
