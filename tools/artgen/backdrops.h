// The full-screen pictures: the water behind a level, the title picture and the world map.
#pragma once

#include <string>
#include <vector>

#include "font_sheet.h"
#include "picture.h"
#include "puzzle/hex.h"
#include "tile_sheet.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The water behind a level: light far away at the top, deep at the bottom, with streaks the
// game's ripple sets moving.
Picture DrawGradient();

// The title menu's entries are drawn right of and below this corner of the title picture.
constexpr int kMenuAreaLeft = 212;
constexpr int kMenuAreaTop = 240;

// The title picture: the game's name, an island with Pim, stepping stones; the area right of
// x 212 and below y 240 is left as calm water for the title menu.
Picture DrawTitle(const TileSheets& sheets, const Picture& pimSheet, const std::string& fontPath);

// Where the world map's markers are, in map-picture pixels (the picture's column 0 is shown at
// the map's home scroll, its top row at the top of the screen).
struct MapLayout {
  std::vector<HexPos> markers;
  int homeScrollX = 0;
  int homeScrollY = 0;
  int width = 1224;
  bool fromArchive = false;
};

// Reads the world map level from the archive file; falls back to a default layout (and says
// so on standard error) when the archive or the map is missing.
MapLayout LoadMapLayout(const std::string& archivePath);

struct MapPictures {
  Picture sea;  // map.dat: sea and land
  Picture top;  // map_top.dat: land, surf and clouds over the rippling sea, colour-keyed
};
MapPictures DrawWorldMap(const MapLayout& layout);

// The 32x32 window icon: Pim's face inside the icon mask.
Picture DrawIcon();
// True for the opaque pixels of the window icon's mask.
bool IconMaskBit(int x, int y);
