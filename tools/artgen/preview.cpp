// The window icon as a BMP and the review sheet as a PNG.
#include "preview.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "backdrops.h"
#include "render/screenshot.h"
#include "tile_sheet.h"

// Turns finished pictures into files and scenes for people to look at: a BMP icon, a PNG that
// stacks titled pictures, and two sample screens built from the sheets. The sample screens place
// cells with x * 46 across and x * 18 + y * 36 down, less the scroll, and hand that anchor to the
// sprite helpers. Drawing order decides what covers what, since the helpers simply overwrite
// pixels. Both writers go through an SDL surface and return false if it cannot be created or
// saved.
bool WriteBmp(const Picture& picture, const std::string& path) {
  // 24 bits with red in the high byte: SDL keeps each pixel as the blue, green, red bytes a BMP
  // file holds. Transparent pixels are black; the window icon's mask hides them.
  SDL_Surface* surface =
      SDL_CreateRGBSurface(SDL_SWSURFACE, picture.width, picture.height, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  if (surface == nullptr) return false;
  for (int y = 0; y < picture.height; ++y) {
    // Rows are found through pitch, not width * 3, because SDL may pad each row.
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.Opaque(x, y) ? picture.At(x, y) : 0;
      const Uint32 pixel = SDL_MapRGB(surface->format, Uint8(p >> 16), Uint8(p >> 8), Uint8(p));
      // Lowest byte first: a pixel value of 0x112233 is stored as 33, 22, 11, which is blue,
      // green, red.
      for (int k = 0; k < 3; ++k) row[3 * x + k] = Uint8(pixel >> (8 * k));
    }
  }
  const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

bool WritePreview(const std::vector<PreviewItem>& items, const FontSheet& font, const std::string& path) {
  const int margin = 10, titleH = 28;
  int width = 0, height = margin;
  for (const PreviewItem& it : items) {
    width = std::max(width, it.picture->width + 2 * margin);
    // This sum must match how far y moves in the drawing loop below. A single picture 100 pixels
    // high gives 10 + 28 + 100 + 10 = 148.
    height += titleH + it.picture->height + margin;
  }
  Picture sheet(width, height);
  sheet.Fill(0xFF303038);
  int y = margin;
  for (const PreviewItem& it : items) {
    DrawSheetText(sheet, font, margin, y, it.title);
    y += titleH;
    const Picture& p = *it.picture;
    for (int py = 0; py < p.height; ++py)
      for (int px = 0; px < p.width; ++px) {
        // Transparent pixels show a checkerboard of 8-pixel squares, which tells them apart from
        // drawn dark or grey ones.
        const bool light = ((px / 8) + (py / 8)) % 2;
        const uint32_t back = light ? 0xFF7C7C88 : 0xFF6A6A76;
        sheet.Set(margin + px, y + py, p.Opaque(px, py) ? p.At(px, py) : back);
      }
    if (it.cellW > 0) {
      // cellH must be nonzero whenever cellW is; a partial row at the bottom gets no grid.
      const int rows = p.height / it.cellH;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < it.columns; ++c) {
          const int x0 = margin + c * it.cellW, y0 = y + r * it.cellH;
          for (int k = 0; k < it.cellW; ++k) sheet.Set(x0 + k, y0, 0xFF202028);
          for (int k = 0; k < it.cellH; ++k) sheet.Set(x0, y0 + k, 0xFF202028);
          // With 10 columns and a first number of 0, row 2, column 3 is labelled 23, the same
          // index that Sprite takes.
          DrawSheetText(sheet, font, x0 + 2, y0 + 1, std::to_string(it.firstNumber + r * it.columns + c));
        }
    }
    y += p.height + margin;
  }
  // The surface borrows the sheet's pixels instead of copying them, so sheet must outlive it, and
  // freeing the surface leaves them alone. The zero alpha mask makes SDL ignore the top byte.
  SDL_Surface* s = SDL_CreateRGBSurfaceFrom(sheet.pixels.data(), sheet.width, sheet.height, 32, sheet.width * 4,
                                            0xFF0000, 0xFF00, 0xFF, 0);
  if (s == nullptr) return false;
  const bool ok = SaveSurfacePng(s, path.c_str());
  SDL_FreeSurface(s);
  return ok;
}

namespace {
// Blits a sprite cell of a sheet so that the cell's anchor lands at (ax, ay), as DrawSprite.
void Sprite(Picture& to, const Picture& sheet, int index, int ax, int ay, bool reflected) {
  // Sheets have ten 64-pixel cells per row, so index 23 starts at (192, 128). The anchor is at
  // (32, 46) inside the cell, and reflections land 24 pixels lower.
  const int sx = (index % 10) * 64, sy = (index / 10) * 64;
  const int dx = ax - 32, dy = ay - 46 + (reflected ? 24 : 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (sheet.Opaque(sx + x, sy + y)) to.Set(dx + x, dy + y, sheet.At(sx + x, sy + y));
}
// DrawSprite with a cut: the sprite sunk into its cell, its last rows narrowed to the middle.
void SpriteCut(Picture& to, const Picture& sheet, int index, int ax, int ay, int cut) {
  const int cx = (index % 10) * 64, cy = (index / 10) * 64;
  int top = 64, bottom = -1, left = 64, right = -1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (sheet.Opaque(cx + x, cy + y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  if (bottom < 0) return;
  // n is how many rows stay after cut rows are dropped from the bottom of the opaque box. With h =
  // 40 and cut = 20, 11 rows are drawn at full width and the last 9 lose 18 pixels on each side.
  // Below 19 rows everything left is narrowed, and at zero or less nothing is drawn.
  const int h = bottom - top + 1, n = h - cut;
  auto blit = [&](int sy0, int rows, int sx0, int cols) {
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x)
        if (sheet.Opaque(cx + sx0 + x, cy + sy0 + y))
          to.Set(ax - 32 + sx0 + x, ay - 46 + sy0 + y, sheet.At(cx + sx0 + x, cy + sy0 + y));
  };
  int start = top, rows = n;
  if (n >= 19) {
    blit(top, n - 9, left, right - left + 1);
    start = top + n - 9;
    rows = 9;
  }
  if (rows > 0) blit(start, rows, left + 18, right - left + 1 - 36);
}
void PimFrame(Picture& to, const Picture& pim, int facing, int pose, int ax, int ay, int height, bool reflected) {
  const int sx = facing * 64, sy = pose * 160 + (reflected ? 80 : 0);
  // Height moves the two frames apart: at height 10 the upright one starts at ay - 75 and the
  // reflection at ay - 11, against ay - 65 and ay - 21 on the ground.
  const int dx = ax - 32, dy = reflected ? ay + height + 44 - 65 : ay - height - 65;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 64; ++x)
      if (pim.Opaque(sx + x, sy + y)) to.Set(dx + x, dy + y, pim.At(sx + x, sy + y));
}
}  // namespace

Picture ComposeSampleLevel(const TileSheets& sheets, const Picture& pim, const Picture& gradient) {
  Picture out = gradient;
  // A little level: (x, y, tile, item); item 1 anti-ice, 2 jump.
  const int cells[][4] = {{3, 3, 1, 0}, {4, 2, 2, 0},  {4, 3, 2, 2},  {5, 2, 3, 0},  {5, 3, 7, 0},  {6, 1, 8, 0},
                          {6, 2, 4, 0}, {3, 4, 10, 0}, {4, 4, 11, 0}, {5, 4, 12, 0}, {6, 3, 13, 0}, {7, 1, 9, 0},
                          {7, 2, 5, 0}, {2, 4, 6, 0},  {2, 5, 15, 0}, {3, 5, 16, 0}, {7, 3, 14, 0}, {8, 1, 1, 1},
                          {8, 2, 2, 0}, {4, 5, 1, 0},  {5, 5, 42, 0}};
  const int scrollX = -60, scrollY = -40;
  const int pimCell[2] = {4, 3};
  auto ax = [&](int x) { return 46 * x - scrollX; };
  auto ay = [&](int x, int y) { return 18 * x + 36 * y - scrollY; };
  // Reflections go down before any upright sprite, so that tiles cover them wherever they overlap.
  for (const auto& c : cells) Sprite(out, sheets.reflect, c[2], ax(c[0]), ay(c[0], c[1]), true);
  for (const auto& c : cells)
    if (c[3]) Sprite(out, sheets.reflect, c[3] == 1 ? 59 : 39, ax(c[0]), ay(c[0], c[1]) + 5, true);
  PimFrame(out, pim, 2, 0, ax(pimCell[0]), ay(pimCell[0], pimCell[1]), 0, true);
  for (int row = 0; row < 60; ++row)
    for (const auto& c : cells) {
      // Cells with equal x + 2y share a screen height, as ay is 18 * (x + 2y) plus a constant.
      // Rising rows therefore paint from far to near; the largest here is 15, for cell (5, 5),
      // well under the limit of 60.
      if (c[0] + 2 * c[1] != row) continue;
      Sprite(out, sheets.tiles, c[2], ax(c[0]), ay(c[0], c[1]), false);
      if (c[3]) {
        Sprite(out, sheets.tiles, 20, ax(c[0]), ay(c[0], c[1]), false);
        Sprite(out, sheets.tiles, c[3] == 1 ? 59 : 39, ax(c[0]), ay(c[0], c[1]) - 5, false);
      }
      if (c[2] == 14) {
        // Pim riding the boat: the boat's front rim is drawn over his feet.
        PimFrame(out, pim, 4, 0, ax(c[0]), ay(c[0], c[1]), 0, false);
        // The rim comes from the reflection sheet, and the 24 subtracted here cancels the shift
        // Sprite adds for reflections, so it lands level with the boat.
        Sprite(out, sheets.reflect, 17, ax(c[0]), ay(c[0], c[1]) - 24, true);
      }
      if (c[0] == pimCell[0] && c[1] == pimCell[1]) {
        Sprite(out, sheets.tiles, 20, ax(c[0]), ay(c[0], c[1]), false);
        PimFrame(out, pim, 2, 0, ax(c[0]), ay(c[0], c[1]), 0, false);
      }
    }
  // A green wall rising out of its floor, and a lift on its way up.
  {
    const int x = ax(9), y = ay(9, 0);
    Sprite(out, sheets.tiles, 2, x, y, false);
    // Moving the sprite down 14 and cutting 20 rows leaves its lower edge 6 pixels above where the
    // uncut sprite would end.
    SpriteCut(out, sheets.tiles, 3, x, y + 14, 20);
    Sprite(out, sheets.tiles, 29, x, y, false);
    const int lx = ax(10), ly = ay(10, 0), e = 15;
    Sprite(out, sheets.tiles, 25, lx, ly, false);
    SpriteCut(out, sheets.tiles, 27, lx, ly + e, e - 8);
    Sprite(out, sheets.tiles, 26, lx, ly, false);
  }
  // Beams over the water and a splash.
  Sprite(out, sheets.tiles, 51, ax(8), ay(8, 3), false);
  Sprite(out, sheets.tiles, 51, ax(9), ay(9, 2), false);
  Sprite(out, sheets.tiles, 18, ax(2), ay(2, 3), false);
  return out;
}

Picture ComposeSampleMap(const TileSheets& sheets, const MapLayout& layout, const MapPictures& map) {
  Picture out(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.Set(x, y, map.sea.At(x, y));
  out.Paste(map.top, 0, 0);
  const int step[6][2] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}};
  for (size_t i = 0; i < layout.markers.size(); ++i) {
    const HexPos p = layout.markers[i];
    const int ax = 46 * p.x - layout.homeScrollX, ay = 18 * p.x + 36 * p.y - layout.homeScrollY;
    // The steps run in facing order, so sprite 30 + d points toward neighbour d. Each adjacent
    // pair is found from both ends, and each marker draws its own half of the link.
    for (int d = 0; d < 6; ++d)
      for (const HexPos& q : layout.markers)
        if (q.x == p.x + step[d][0] && q.y == p.y + step[d][1]) Sprite(out, sheets.tiles, 30 + d, ax, ay, false);
  }
  // Markers get a second pass so that no link from a later marker is painted over an earlier one.
  for (size_t i = 0; i < layout.markers.size(); ++i) {
    const HexPos p = layout.markers[i];
    const int ax = 46 * p.x - layout.homeScrollX, ay = 18 * p.x + 36 * p.y - layout.homeScrollY;
    // Kinds go by list position only: 0 to 2 use sprite 23, 3 to 5 use 22, 6 and 7 use 21, and the
    // rest 24, so nine markers are needed to show all four.
    const int kind = i < 3 ? 23 : i < 6 ? 22 : i < 8 ? 21 : 24;
    Sprite(out, sheets.tiles, kind, ax, ay, false);
    if (i == 4) Sprite(out, sheets.tiles, 0, ax, ay, false);
  }
  return out;
}
