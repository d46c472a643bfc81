// What the benchmark programs share: a thread's CPU clock and the shipped levels read from levels.dat.
#pragma once

#include <time.h>

#include <cstdio>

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
