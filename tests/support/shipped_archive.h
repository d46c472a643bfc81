// Reads the level archive the build packed, for the tests that check the shipped content.
#pragma once

#include <cstdio>

#include "resources/level_archive.h"

// False when the build made no levels.dat (the game_data target was not built).
inline bool LoadShippedArchive(LevelArchive& archive) {
  FILE* file = std::fopen(PEBBLESKIP_GAME_DIR "/levels.dat", "rb");
  if (file == nullptr) return false;
  archive.Load(file);
  std::fclose(file);
  return true;
}
