// The box that shows a level's share code over the screen, in lines that fit, with where it is kept.
#pragma once

#include <string>

// Darkens the screen and draws the code in the help pages' box, with a line saying where the
// code file is (for the player to copy from), how to play it, and "Press any key" below.
void DrawShareCodeBox(const std::string& code, const std::string& whereLine);
