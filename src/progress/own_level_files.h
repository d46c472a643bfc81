// The levels the player made in the editor: one ordinary level file each in a folder of the save folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/save_file_access.h"

// The folder inside the save folder that holds the player's own levels.
constexpr const char* kOwnLevelsFolder = "levels";
// The longest name a level of the player's may have (its file name without ".lev").
constexpr size_t kMaxOwnLevelName = 40;

// Whether name can be a level's file name on every system: 1 to kMaxOwnLevelName letters,
// digits, spaces, '-' and '_', not starting or ending with a space.
bool IsOwnLevelName(const std::string& name);
// "levels/NAME.lev"; empty when name is not an own level's name.
std::string OwnLevelPath(const std::string& name);
// Writes the level file (its bytes, as the level tool and --play read them) under its name,
// beside the old one first and then renamed over it, so a failed save keeps the old file. The
// folder is made when it is missing.
FileStatus SaveOwnLevel(SaveFileAccess& files, const std::string& name, const std::vector<uint8_t>& bytes);
// "levels/NAME.code": the proven level's share code, one line beside its file, for the player to
// copy from (the game has no clipboard on the desktop); empty when name is not an own level's.
std::string OwnLevelCodePath(const std::string& name);
// Writes the code file as SaveOwnLevel writes the level; an empty code removes it, since a
// draft has none and an old code would share a level that is no longer there.
FileStatus SaveOwnLevelCode(SaveFileAccess& files, const std::string& name, const std::string& code);
