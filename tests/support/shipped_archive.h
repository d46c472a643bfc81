// Reads the level archive the build packed, for the tests that check the shipped content.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/level_archive.h"

// False when the build made no levels.dat (the game_data target was not built).
inline bool LoadShippedArchive(LevelArchive& archive) {
  FILE* file = std::fopen(PEBBLESKIP_GAME_DIR "/levels.dat", "rb");
  if (file == nullptr) return false;
  archive.Load(file);
  std::fclose(file);
  return true;
}

// Reads each shipped level but the world map as the game reads it and hands it to
// visit(name, level, entry index); returns how many, or -1 when the build made no levels.dat.
template <typename Visit>
int ForEachShippedLevel(Visit visit) {
  LevelArchive archive;
  if (!LoadShippedArchive(archive)) return -1;
  int levels = 0;
  for (int i = 0; i < archive.count; ++i) {
    const std::string name = LevelArchive::EntryName(archive.index[i]);
    if (name == worldMapName) continue;
    const unsigned char* entry = archive.Find(name.c_str());
    if (entry == nullptr) continue;
    auto level = std::make_unique<Puzzle>();
    ReadLevelFromMemory(*level, EntryData(entry), EntrySize(entry));
    ++levels;
    visit(name, *level, i);
  }
  return levels;
}
