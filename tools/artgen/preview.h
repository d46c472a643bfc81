// Files besides the image format: the window icon as a BMP and the review sheet as a PNG.
#pragma once

#include <string>
#include <vector>

#include "font_sheet.h"
#include "picture.h"

// Writes a 24-bit BMP; transparent pixels are black (the icon mask hides them).
bool WriteBmp(const Picture& picture, const std::string& path);

struct PreviewItem {
  std::string title;
  const Picture* picture;
  int cellW, cellH, columns;  // cellW 0: no grid or numbers
  int firstNumber;
};

// Lays the pictures out one below another with titles, cell grids and index numbers, keyed
// pixels shown on a checkerboard, and writes it as a PNG.
bool WritePreview(const std::vector<PreviewItem>& items, const FontSheet& font, const std::string& path);

struct TileSheets;
// A small level drawn the way the game draws one (water, reflections, tiles back to front,
// items with shadows, Pim), for judging the sheets together.
Picture ComposeSampleLevel(const TileSheets& sheets, const Picture& pim, const Picture& gradient);

struct MapLayout;
struct MapPictures;
// The first screen of the world map as the game shows it: the map pictures with markers of
// every kind, the paths between neighbouring markers and the cursor.
Picture ComposeSampleMap(const TileSheets& sheets, const MapLayout& layout, const MapPictures& map);
