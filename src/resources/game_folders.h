// Where the process reads the game's data and keeps the player's files, and the paths inside them.
#pragma once

#include <string>

// An empty folder is the working directory: names then open as given, as in a build tree.
// Set once at start-up, before the first file is opened.
void SetDataFolder(const std::string& folder);
void SetSaveFolder(const std::string& folder);
// No folder can hold the player's files (no home folder is known): saves and options are
// neither read nor written.
void SetNoSaveFolder();

const std::string& DataFolder();
const std::string& SaveFolder();
// False after SetNoSaveFolder, until a save folder is set again.
bool HasSaveFolder();

// "folder/name", or name itself when the folder is empty.
std::string JoinPath(const std::string& folder, const char* name);
// The name inside the data folder, e.g. "/usr/share/games/pebbleskip/levels.dat".
std::string DataPath(const char* name);
// The name inside the save folder; empty when there is none.
std::string SavePath(const char* name);
