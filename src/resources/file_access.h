// The one way the game opens files: logs every request, then opens the path as given.
#pragma once

#include <cstdio>

// Longest path file_open accepts, terminator included.
constexpr int kPathBufferSize = 1024;

// Prints three log lines to standard output, then returns fopen(name, mode), or null. No path
// translation is done. A null name or one that does not fit the path buffer opens nothing.
FILE* file_open(const char* name, const char* mode);
