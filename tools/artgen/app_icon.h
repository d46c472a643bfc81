// The application icon of the desktop's menus: Pim on a green tile, drawn afresh at each size.
#pragma once

#include <string>

#include "picture.h"

// The sizes installed in the hicolor icon theme.
constexpr int kAppIconSizes[] = {32, 64, 128, 256};

// Pim standing on a green hex tile, traced at size x size pixels (never scaled from another
// size), with a transparent background and an outline whose width grows with the size.
Picture DrawAppIcon(int size);

// Writes the picture as an 8-bit RGBA PNG (transparent pixels fully transparent).
bool WriteRgbaPng(const Picture& picture, const std::string& path);

// Writes DIR/<N>x<N>/apps/pebbleskip.png for every size; false on the first failure.
bool WriteAppIcons(const std::string& folder);
