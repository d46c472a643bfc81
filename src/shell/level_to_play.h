// What --play names: a level file by its path, or the level of a share code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The largest level file --play reads; a level with every cell and long level names stays far below.
constexpr size_t kMaxLevelFileToPlay = 1024 * 1024;

// Fills file with the level's bytes and title with what its banner shows (a file's name without
// folder and ".lev", "Shared level" for a code). An argument that opens as a file is a file;
// otherwise it is read as a share code. False with one line in error when neither gives a level.
bool LevelToPlay(const std::string& argument, std::vector<uint8_t>* file, std::string* title, std::string* error);
