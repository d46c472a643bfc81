// What the benchmark programs share: a thread's CPU clock, the shipped levels read from levels.dat, a spinner field.
#pragma once

#include <time.h>

#include <cstdio>

#include "puzzle/puzzle.h"
#include "resources/level_archive.h"

// CPU seconds of the calling thread: unlike the wall clock, other processes on the machine barely move it.
inline double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// Reads the level archive at `path` into `archive`; says why on stderr (as `program`) and returns false when the
// file cannot be opened.
inline bool LoadShippedLevels(const char* program, const char* path, LevelArchive* archive) {
  FILE* file = std::fopen(path, "rb");
  if (!file) {
    std::fprintf(stderr, "%s: cannot open %s (give the levels.dat path)\n", program, path);
    return false;
  }
  archive->Load(file);
  std::fclose(file);
  return true;
}

// A 12 x 12 field of floor with a spinner in the middle and Pim beside it: stepping on and off
// the spinner turns its ring every second move, so moves exercise undo records and tile stages.
inline void MakeSpinnerField(Puzzle& puzzle) {
  puzzle.ClearLevel();
  for (int x = 9; x < 21; ++x) {
    for (int y = 9; y < 21; ++y) puzzle.tiles[CellIndex(HexPos{x, y})] = Floor;
  }
  puzzle.tiles[CellIndex(HexPos{15, 15})] = Spinner;
  puzzle.playerPos = HexPos{14, 15};
  puzzle.SetUpLevel();
}
