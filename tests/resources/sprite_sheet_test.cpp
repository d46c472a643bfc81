// Trimming the 64x64 cells of the tile sheets to their visible pixels.
#include <gtest/gtest.h>

#include "resources/graphics.h"
#include "resources/sprite_sheet.h"
#include "surface_helpers.h"

namespace {

// Paints blobs at known places in 640x448 sheets, ten cells to a row and seven rows, and checks
// what the trimming reports for them. ExpectTrim holds the reported rectangle, which counts from
// the sheet's corner, and the offset, which counts from the cell's corner, against one rectangle
// given inside the cell. The last test goes through TrimSprites instead, which takes its sheets
// from global pointers and fills the global tables spriteRect and spriteOffset.
constexpr int kSheetWidth = 640, kSheetHeight = 448;

// Cell 45 is column 5 of row 4, so its corner lies at 320,256.
int CellX(int cell) { return (cell % 10) * kSpriteCellSize; }
int CellY(int cell) { return (cell / 10) * kSpriteCellSize; }

struct Blob {
  int x, y, w, h;  // inside the cell
};

struct TrimCase {
  const char* what;
  int cell;
  std::vector<Blob> blobs;
  SDL_Rect expectedInCell;  // the trimmed rectangle relative to the cell's corner
};

void ExpectTrim(SDL_Surface* sheet, int cell, const SDL_Rect& inCell) {
  SDL_Rect rect;
  SpriteOffset offset;
  TrimSpriteCell(sheet, cell, &rect, &offset);
  EXPECT_EQ(rect.x, CellX(cell) + inCell.x);
  EXPECT_EQ(rect.y, CellY(cell) + inCell.y);
  EXPECT_EQ(rect.w, inCell.w);
  EXPECT_EQ(rect.h, inCell.h);
  EXPECT_EQ(offset.dx, inCell.x);
  EXPECT_EQ(offset.dy, inCell.y);
}

TEST(SpriteTrimTest, CellsShrinkToTheirDrawnPixels) {
  SDL_Surface* sheet = MakeSurface(kSheetWidth, kSheetHeight, 0, 120, 0);
  const Uint32 ink = SDL_MapRGB(sheet->format, 250, 250, 250);
  const Uint32 keyColour = SDL_MapRGB(sheet->format, 31, 39, 135);
  // In the two-block case the blocks cover columns 3-4 and 30 and rows 40-41 and 7; the union is
  // columns 3 to 30 and rows 7 to 41, hence 28x35.
  const TrimCase cases[] = {
      {"empty cell ends at its bottom-right pixel", 0, {}, {63, 63, 1, 1}},
      {"cell touching all four edges is untrimmed",
       1,
       {{0, 0, 64, 1}, {0, 63, 64, 1}, {0, 0, 1, 64}, {63, 0, 1, 64}},
       {0, 0, 64, 64}},
      {"one block", 12, {{10, 5, 10, 3}}, {10, 5, 10, 3}},
      {"two blocks span their union", 45, {{3, 40, 2, 2}, {30, 7, 1, 1}}, {3, 7, 28, 35}},
      {"single pixel in the top-right corner of the last cell", 69, {{63, 0, 1, 1}}, {63, 0, 1, 1}},
      {"single pixel in the bottom-left corner", 33, {{0, 63, 1, 1}}, {0, 63, 1, 1}},
  };
  // The cases use different cells, so they can share one sheet. Cell 60 holds the sheet's
  // bottom-left pixel and must stay unpainted, or the background colour would change for every
  // case.
  for (const TrimCase& c : cases) {
    for (const Blob& b : c.blobs) Fill(sheet, CellX(c.cell) + b.x, CellY(c.cell) + b.y, b.w, b.h, ink);
  }
  // The colour key is just another colour to the trimming.
  Fill(sheet, CellX(27) + 20, CellY(27) + 30, 4, 4, keyColour);
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectTrim(sheet, c.cell, c.expectedInCell);
  }
  {
    SCOPED_TRACE("key-coloured block on a green background");
    ExpectTrim(sheet, 27, SDL_Rect{20, 30, 4, 4});
  }
  SDL_FreeSurface(sheet);
}

TEST(SpriteTrimTest, BackgroundIsTheSheetsBottomLeftPixelWhateverItsColour) {
  // A sheet of the key colour whose bottom-left pixel is white: every key-coloured pixel is
  // drawn content, so nothing is trimmed.
  SDL_Surface* sheet = MakeSurface(kSheetWidth, kSheetHeight, 31, 39, 135);
  Fill(sheet, 0, kSheetHeight - 1, 1, 1, SDL_MapRGB(sheet->format, 255, 255, 255));
  ExpectTrim(sheet, 0, SDL_Rect{0, 0, 64, 64});
  // Cell 60 contains the white pixel itself, but the key-coloured pixels beside and above it still
  // reach all four edges.
  ExpectTrim(sheet, 60, SDL_Rect{0, 0, 64, 64});
  SDL_FreeSurface(sheet);
}

TEST(SpriteTrimTest, TrimSpritesFillsBothSheetsTables) {
  SDL_Surface* tiles = MakeSurface(kSheetWidth, kSheetHeight, 0, 0, 0);
  SDL_Surface* reflections = MakeSurface(kSheetWidth, kSheetHeight, 0, 0, 0);
  const Uint32 ink = SDL_MapRGB(tiles->format, 255, 0, 0);
  // The same cell gets a different block on each sheet, so mixed-up sheets would show.
  Fill(tiles, CellX(5) + 8, CellY(5) + 9, 10, 11, ink);
  Fill(reflections, CellX(5) + 1, CellY(5) + 2, 3, 4, ink);
  tilesSurface = tiles;
  tilesReflectSurface = reflections;
  TrimSprites();
  // The globals are cleared before the surfaces are freed, so they never point at freed memory.
  tilesSurface = nullptr;
  tilesReflectSurface = nullptr;

  const struct {
    int sprite;
    SDL_Rect inCell;
  } cases[] = {
      {5, {8, 9, 10, 11}}, {kSheetCells + 5, {1, 2, 3, 4}}, {0, {63, 63, 1, 1}}, {kSpriteCount - 1, {63, 63, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    // The second sheet's entries start at kSheetCells, so the remainder gives the cell on its own
    // sheet.
    const int cell = c.sprite % kSheetCells;
    EXPECT_EQ(spriteRect[c.sprite].x, CellX(cell) + c.inCell.x);
    EXPECT_EQ(spriteRect[c.sprite].y, CellY(cell) + c.inCell.y);
    EXPECT_EQ(spriteRect[c.sprite].w, c.inCell.w);
    EXPECT_EQ(spriteRect[c.sprite].h, c.inCell.h);
    EXPECT_EQ(spriteOffset[c.sprite].dx, c.inCell.x);
    EXPECT_EQ(spriteOffset[c.sprite].dy, c.inCell.y);
  }
  SDL_FreeSurface(tiles);
  SDL_FreeSurface(reflections);
}

}  // namespace
