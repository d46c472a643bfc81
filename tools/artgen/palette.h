// The named colours of the artwork, read from content/art/palette.txt.
#pragma once

#include <string>

#include "picture.h"

// Reads "name red green blue" lines ('#' starts a comment). False when the file is missing or a
// line is malformed.
bool LoadPalette(const std::string& path);
// The colour of that name; a missing name ends the generator with a message naming it.
Rgb Pal(const char* name);
