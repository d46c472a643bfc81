// Tests of the art generator's pictures: formats, sprite placement, font, map fit, repeatability.
#include <gtest/gtest.h>

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "render/projection.h"
#include "resources/archive_writer.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/image_loader.h"
#include "resources/level_archive.h"
#include "resources/sprite_sheet.h"
#include "resources/text_typeface.h"

namespace fs = std::filesystem;

namespace {

const char* const kPictures[] = {"font.dat",          "gradient.dat", "map.dat",   "map_top.dat", "tiles.dat",
                                 "tiles_reflect.dat", "pim.dat",      "title.dat", "icon.bmp"};
constexpr uint32_t kKey = 0xFF1F2787;

std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A small world map: markers at chosen cells (one of them a gate), the rest water.
std::vector<unsigned char> TestArchive() {
  Puzzle* map = new Puzzle();
  const HexPos cells[] = {{3, 17}, {4, 16}, {5, 16}, {7, 14}, {9, 13}, {12, 12}, {16, 13}, {19, 9}, {22, 7}};
  const char* names[] = {"Levels\\a.lev", "Levels\\b.lev", "_3",
                         "Levels\\c.lev", "Levels\\d.lev", "Levels\\e.lev",
                         "Levels\\f.lev", "Levels\\g.lev", "Levels\\h.lev"};
  for (int i = 0; i < 9; ++i) map->SetLevelName(cells[i], names[i], false, false);
  map->playerPos = HexPos{3, 17};
  const std::vector<uint8_t> level = WriteLevelToMemory(*map);
  delete map;
  ArchiveWriter writer;
  writer.Add("Levels\\map_maybe\\map.lev", std::vector<unsigned char>(level.begin(), level.end()));
  return writer.Build();
}

int RunArtgen(const fs::path& out, const fs::path& archive) {
  fs::create_directories(out);
  const std::string cmd =
      std::string(PEBBLESKIP_TOOLS_DIR) + "/artgen --out " + out.string() + " --archive " + archive.string();
  return std::system(cmd.c_str());
}

class ArtgenOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::current_path() / "artgen_test_output";
    fs::remove_all(root);
    fs::create_directories(root);
    archive = root / "levels.dat";
    const std::vector<unsigned char> bytes = TestArchive();
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    firstRun = RunArtgen(root / "a", archive);
    secondRun = RunArtgen(root / "b", archive);
    SDL_Init(SDL_INIT_VIDEO);
    // The handheld's 16-bit display is the strictest for the colour key.
    SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE);
  }
  static void TearDownTestSuite() {
    SDL_Quit();
    fs::remove_all(root);
  }

  static DecodedImage Decoded(const char* name) {
    const std::vector<unsigned char> bytes = ReadFile(root / "a" / name);
    DecodedImage image;
    EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image)) << name;
    return image;
  }
  static SDL_Surface* Loaded(const char* name, bool keyed) {
    const std::vector<unsigned char> bytes = ReadFile(root / "a" / name);
    return LoadImageFromMemory(bytes.data(), bytes.size(), keyed);
  }

  static fs::path root, archive;
  static int firstRun, secondRun;
};
fs::path ArtgenOutput::root, ArtgenOutput::archive;
int ArtgenOutput::firstRun = -1, ArtgenOutput::secondRun = -1;

TEST_F(ArtgenOutput, TwoRunsWriteTheSameBytes) {
  ASSERT_EQ(firstRun, 0);
  ASSERT_EQ(secondRun, 0);
  for (const char* name : kPictures) {
    const std::vector<unsigned char> a = ReadFile(root / "a" / name), b = ReadFile(root / "b" / name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == b) << name;
  }
}

TEST_F(ArtgenOutput, PicturesHaveTheirSizesAndKeyedOnesAKeyBackground) {
  ASSERT_EQ(firstRun, 0);
  struct Expect {
    const char* name;
    int minW, maxW, h;
    bool keyed;
  };
  const Expect expects[] = {{"tiles.dat", 640, 640, 448, true},  {"tiles_reflect.dat", 640, 640, 448, true},
                            {"pim.dat", 384, 384, 800, true},    {"gradient.dat", 640, 640, 480, false},
                            {"title.dat", 640, 640, 480, false}, {"map.dat", 46 * 23 + 166, 1500, 480, false}};
  for (const Expect& e : expects) {
    const DecodedImage img = Decoded(e.name);
    EXPECT_GE(img.width, e.minW) << e.name;
    EXPECT_LE(img.width, e.maxW) << e.name;
    EXPECT_EQ(img.height, e.h) << e.name;
    if (e.keyed && !img.pixels.empty()) {
      EXPECT_EQ(img.pixels[size_t(img.height - 1) * img.width], kKey) << e.name;
    }
  }
  const DecodedImage map = Decoded("map.dat"), top = Decoded("map_top.dat");
  EXPECT_EQ(top.width, map.width);
  EXPECT_EQ(top.height, map.height);
  const DecodedImage font = Decoded("font.dat");
  EXPECT_EQ(font.height % 25, 0);
  ASSERT_FALSE(font.pixels.empty());
  EXPECT_EQ(font.pixels[size_t(font.height - 1) * font.width], kKey);
}

TEST_F(ArtgenOutput, TitleLeavesTheMenuAreaCalm) {
  ASSERT_EQ(firstRun, 0);
  // Right of x 212 and below y 240 the title menu's entries are drawn: only gently varying
  // water there, no bright or dark features.
  const DecodedImage title = Decoded("title.dat");
  ASSERT_EQ(title.width, 640);
  auto luminance = [](uint32_t p) { return 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255); };
  for (int y = 241; y < 480; ++y) {
    double mean = 0;
    for (int x = 213; x < 640; ++x) mean += luminance(title.pixels[size_t(y) * 640 + x]);
    mean /= 640 - 213;
    for (int x = 213; x < 640; ++x)
      ASSERT_LT(std::fabs(luminance(title.pixels[size_t(y) * 640 + x]) - mean), 30) << x << "," << y;
  }
}

TEST_F(ArtgenOutput, IconIsA32By32BitmapShapedByTheMask) {
  ASSERT_EQ(firstRun, 0);
  SDL_Surface* icon = SDL_LoadBMP((root / "a" / "icon.bmp").string().c_str());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->w, 32);
  EXPECT_EQ(icon->h, 32);
  SDL_FreeSurface(icon);
  // Inside the mask the picture is drawn (not black).
  const std::vector<unsigned char> bmp = ReadFile(root / "a" / "icon.bmp");
  ASSERT_EQ(bmp.size(), 54u + 32 * 32 * 3);
  const uint32_t row0 = 0x00001FC0;  // top row of the mask
  for (int x = 0; x < 32; ++x) {
    const size_t at = 54 + size_t(31) * 96 + size_t(x) * 3;  // bottom-up rows
    const bool drawn = bmp[at] || bmp[at + 1] || bmp[at + 2];
    EXPECT_EQ(drawn, bool((row0 >> (31 - x)) & 1)) << x;
  }
}

// Every sprite the drawing code uses is drawn; tiles sit on the hexagon of their cell.
TEST_F(ArtgenOutput, EverySpriteInUseIsDrawnWhereTheProjectionPutsIt) {
  ASSERT_EQ(firstRun, 0);
  SDL_Surface* sheets[2] = {Loaded("tiles.dat", true), Loaded("tiles_reflect.dat", true)};
  std::vector<int> used[2];
  for (int i = 0; i < 70; ++i)
    if (i != 40) used[0].push_back(i);
  used[1] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25, 27,
             29, 36, 37, 38, 39, 41, 42, 43, 44, 45, 46, 47, 48, 49, 56, 57, 58, 59, 66, 67, 68};
  SDL_Rect rect[2][70];
  SpriteOffset off[2][70];
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 70; ++i) TrimSpriteCell(sheets[s], i, &rect[s][i], &off[s][i]);
  for (int s = 0; s < 2; ++s)
    for (int i : used[s])
      EXPECT_FALSE(off[s][i].dx == 63 && off[s][i].dy == 63 && rect[s][i].w == 1) << "sheet " << s << " sprite " << i;

  // Flat tiles span the hexagon from corner to corner and reach its bottom edge (anchor + 18);
  // raised tiles stand 26 pixels higher than the floor.
  const int floorTop = off[0][1].dy;
  for (int type = 1; type <= 16; ++type) {
    if (type == 14) continue;  // the boat floats lower
    if (type == 16) {
      // The raised lift is its platform, as the moving platform shows it at the top.
      EXPECT_EQ(off[0][16].dy, off[0][27].dy);
      continue;
    }
    EXPECT_LE(off[0][type].dx, 1) << type;
    EXPECT_GE(off[0][type].dx + rect[0][type].w, 63) << type;
    EXPECT_GE(off[0][type].dy + rect[0][type].h, 63) << type;
    EXPECT_LE(off[0][type].dy + rect[0][type].h, 64) << type;
    const bool raised = type == 3 || type == 6 || type == 8 || type == 16;
    EXPECT_NEAR(off[0][type].dy, raised ? floorTop - 26 : floorTop, 2) << type;
  }
  // Sprites drawn sunk into their cell lose 18 pixels on each side of their last rows: the
  // moving lift platform and the rising walls are wider than that.
  for (int sunk : {3, 8, 27}) EXPECT_GT(rect[0][sunk].w, 36) << sunk;
  // The floor's top face is a little above the ground hexagon (whose top edge is anchor - 18).
  EXPECT_GE(floorTop, 46 - 18 - 8);
  EXPECT_LE(floorTop, 46 - 18);
  for (SDL_Surface* s : sheets) SDL_FreeSurface(s);
}

// Sprite n of a decoded sheet as a mask of its 64x64 cell.
std::vector<bool> CellMask(const DecodedImage& sheet, int n) {
  std::vector<bool> mask(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      mask[y * 64 + x] = sheet.pixels[size_t((n / 10) * 64 + y) * sheet.width + (n % 10) * 64 + x] != kKey;
  return mask;
}

TEST_F(ArtgenOutput, FadeCellsCloseUpInTheirLattice) {
  ASSERT_EQ(firstRun, 0);
  const std::vector<bool> cell = CellMask(Decoded("tiles.dat"), 69);
  // Stamp the cell as DrawFadePattern does and look for holes in the middle of the screen.
  std::vector<bool> covered(640 * 480, false);
  for (int col = 0, x = 0; x < 662; x += 32, ++col)
    for (int y = (col % 2) ? 20 : 0; y < 510; y += 40)
      for (int cy = 0; cy < 64; ++cy)
        for (int cx = 0; cx < 64; ++cx) {
          const int sx = x - 32 + cx, sy = y - 46 + cy;
          if (cell[cy * 64 + cx] && sx >= 0 && sy >= 0 && sx < 640 && sy < 480) covered[sy * 640 + sx] = true;
        }
  int holes = 0;
  for (int y = 40; y < 440; ++y)
    for (int x = 40; x < 600; ++x) holes += !covered[y * 640 + x];
  EXPECT_EQ(holes, 0);
}

TEST_F(ArtgenOutput, PathsAndBeamsPointAlongTheirDirections) {
  ASSERT_EQ(firstRun, 0);
  const DecodedImage tiles = Decoded("tiles.dat");
  const double step[6][2] = {{0, -36}, {46, -18}, {46, 18}, {0, 36}, {-46, 18}, {-46, -18}};
  for (int d = 0; d < 6; ++d) {
    // The drawn pixels of path segment d lie toward the neighbour in direction d.
    const std::vector<bool> m = CellMask(tiles, 30 + d);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (m[y * 64 + x]) {
          sx += x - 32;
          sy += y - 46;
          ++n;
        }
    ASSERT_GT(n, 0) << d;
    const double len = std::hypot(step[d][0], step[d][1]);
    const double along = (sx * step[d][0] + sy * step[d][1]) / n / len;
    const double across = std::fabs(sx * step[d][1] - sy * step[d][0]) / n / len;
    EXPECT_GT(along, 8) << d;
    EXPECT_LT(across, 3) << d;
  }
  for (int axis = 0; axis < 3; ++axis) {
    // A straight beam crosses the cell from edge to edge along its axis.
    for (int base : {50, 53}) {
      const std::vector<bool> m = CellMask(tiles, base + axis);
      double lo = 1e9, hi = -1e9;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          if (m[y * 64 + x]) {
            const double t =
                ((x - 32) * step[axis][0] + (y - 46) * step[axis][1]) / std::hypot(step[axis][0], step[axis][1]);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
          }
      // From the edge facing one neighbour to the edge facing the other, so pieces join up.
      EXPECT_GE(hi - lo, std::hypot(step[axis][0], step[axis][1])) << base + axis;
    }
  }
}

TEST_F(ArtgenOutput, PimFramesStandOnTheAnchorWithReflectionsBelow) {
  ASSERT_EQ(firstRun, 0);
  const DecodedImage pim = Decoded("pim.dat");
  for (int pose = 0; pose < 5; ++pose)
    for (int facing = 0; facing < 6; ++facing) {
      int lowest = -1, highestReflected = 80;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x) {
          if (pim.pixels[size_t(pose * 160 + y) * pim.width + facing * 64 + x] != kKey) lowest = std::max(lowest, y);
          if (pim.pixels[size_t(pose * 160 + 80 + y) * pim.width + facing * 64 + x] != kKey)
            highestReflected = std::min(highestReflected, y);
        }
      // Feet on the top face of a flat tile, about the anchor row 65 (a leading foot nearer the
      // viewer reaches a little lower); the reflection's feet at the mirrored row (DrawPim draws
      // it 44 pixels lower).
      EXPECT_GE(lowest, 58) << pose << "," << facing;
      EXPECT_LE(lowest, 69) << pose << "," << facing;
      EXPECT_NEAR(highestReflected, 2 * 65 - 44 - lowest, 1) << pose << "," << facing;
    }
  // Facing South shows more of the face than facing North: the frames differ by facing.
  std::vector<uint32_t> north, south;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 64; ++x) {
      north.push_back(pim.pixels[size_t(y) * pim.width + x]);
      south.push_back(pim.pixels[size_t(y) * pim.width + 3 * 64 + x]);
    }
  EXPECT_NE(north, south);
}

TEST_F(ArtgenOutput, FontScanFindsEveryGlyph) {
  ASSERT_EQ(firstRun, 0);
  fontSurface = Loaded("font.dat", true);
  ScanFont();
  for (int c = 33; c <= kDownArrowGlyph; ++c) {
    EXPECT_GT(glyphRect[c].w, 1) << c;
    EXPECT_GT(glyphRect[c].h, 8) << c;
  }
  EXPECT_EQ(glyphRect[32].w, glyphRect['j'].w);
  // Exactly 97 runs of drawn columns: no glyph falls apart into two (which would shift every
  // later character by one).
  const DecodedImage font = Decoded("font.dat");
  int runs = 0;
  for (int band = 0; band + 25 <= font.height; band += 25) {
    bool inRun = false;
    for (int x = 0; x < font.width; ++x) {
      bool drawn = false;
      for (int y = band; y < band + 25 && !drawn; ++y) drawn = font.pixels[size_t(y) * font.width + x] != kKey;
      if (drawn && !inRun) ++runs;
      inRun = drawn;
    }
  }
  EXPECT_EQ(runs, 97);
  // In character order: a wide capital is wider than a narrow one.
  EXPECT_GT(glyphRect['W'].w, glyphRect['i'].w);
  EXPECT_GT(glyphRect['M'].w, glyphRect['l'].w);
  SDL_FreeSurface(fontSurface);
  fontSurface = nullptr;
}

// A colour as CIE L*a*b*, as seen with normal vision or simulated for a colour-vision
// deficiency by the matrices of Machado, Oliveira and Fernandes (2009, severity 1) on linear RGB.
struct Lab {
  double l, a, b;
};
enum class Vision { kNormal, kProtanopia, kDeuteranopia, kTritanopia };

Lab SeenAs(uint32_t argb, Vision vision) {
  static const double kMatrices[3][3][3] = {
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
  };
  double rgb[3];
  for (int i = 0; i < 3; ++i) {
    const double c = double((argb >> (16 - 8 * i)) & 0xFF) / 255.0;
    rgb[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  if (vision != Vision::kNormal) {
    const double(&m)[3][3] = kMatrices[int(vision) - 1];
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    std::copy(out, out + 3, rgb);
  }
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return Lab{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// Tile kinds of one height differ in colour and in the marks on their tops. Each pair must
// differ clearly (a colour distance of at least 25) over at least 5 % of their pixels, with
// normal vision and with each of the three common colour-vision deficiencies simulated. Green
// and blue tiles that differed only in hue had no such pixel under tritanopia; their marks
// (a pale centre, a dark ring and dot) now differ in lightness.
TEST_F(ArtgenOutput, EveryPairOfTileKindsDiffersForEveryColourVision) {
  ASSERT_EQ(firstRun, 0);
  const DecodedImage tiles = Decoded("tiles.dat");
  const std::vector<std::vector<int>> heights = {{1, 2, 4, 5, 7, 9, 10, 11, 12, 13, 15}, {3, 6, 8, 16}};
  const char* const names[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
  for (const Vision vision : {Vision::kNormal, Vision::kProtanopia, Vision::kDeuteranopia, Vision::kTritanopia}) {
    for (const std::vector<int>& kinds : heights) {
      for (size_t i = 0; i < kinds.size(); ++i) {
        for (size_t j = i + 1; j < kinds.size(); ++j) {
          int drawn = 0;
          int different = 0;
          for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
              const auto at = [&](int n) {
                return tiles.pixels[size_t((n / 10) * 64 + y) * tiles.width + (n % 10) * 64 + x];
              };
              const uint32_t p = at(kinds[i]), q = at(kinds[j]);
              if (p == kKey && q == kKey) continue;
              ++drawn;
              if (p == kKey || q == kKey || Distance(SeenAs(p, vision), SeenAs(q, vision)) >= 25) ++different;
            }
          }
          EXPECT_GE(double(different) / drawn, 0.05)
              << names[int(vision)] << ": tiles " << kinds[i] << " and " << kinds[j];
        }
      }
    }
  }
}

// Land lies under every marker of the world map, at the place the game shows the marker.
void ExpectLandUnderMarkers(const fs::path& archivePath, const fs::path& graphics) {
  const std::vector<unsigned char> bytes = ReadFile(archivePath);
  LevelArchive archive;
  archive.LoadFromMemory(bytes.data(), bytes.size());
  const unsigned char* entry = archive.Find("Levels\\map_maybe\\map.lev");
  ASSERT_NE(entry, nullptr);
  Puzzle* map = new Puzzle();
  ReadLevelFromMemory(*map, EntryData(entry), EntrySize(entry));
  const LevelView home = ComputeLevelView(*map, true);
  const std::vector<unsigned char> topBytes = ReadFile(graphics / "map_top.dat");
  DecodedImage top;
  ASSERT_TRUE(DecodeImage(topBytes.data(), topBytes.size(), &top));
  int markers = 0;
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 30; ++y) {
      const auto& name = map->levelNames[CellIndex(HexPos{x, y})];
      if (!name || name->empty()) continue;
      ++markers;
      const int px = HexScreenX(HexPos{x, y}) - home.scrollX, py = HexScreenY(HexPos{x, y}) - home.scrollY;
      ASSERT_TRUE(px >= 0 && py >= 0 && px < top.width && py < top.height) << x << "," << y;
      // The marker's token covers about 12 pixels around the anchor: all of it on land.
      for (int dy = -4; dy <= 4; dy += 4)
        for (int dx = -12; dx <= 12; dx += 6)
          EXPECT_NE(top.pixels[size_t(py + dy) * top.width + px + dx], kKey) << x << "," << y;
    }
  EXPECT_GT(markers, 0);
  delete map;
}

TEST_F(ArtgenOutput, MapLandLiesUnderTheMarkers) {
  ASSERT_EQ(firstRun, 0);
  ExpectLandUnderMarkers(archive, root / "a");
}

TEST(ArtgenGameData, BuiltMapFitsTheBuiltWorldMap) {
  const fs::path game = PEBBLESKIP_GAME_DIR;
  if (!fs::exists(game / "levels.dat") || !fs::exists(game / "graphics" / "map_top.dat"))
    GTEST_SKIP() << "the game's data has not been built";
  ExpectLandUnderMarkers(game / "levels.dat", game / "graphics");
}

TEST(ArtgenCommandLine, WithoutAnArchiveEveryPictureIsStillDrawn) {
  const fs::path out = fs::current_path() / "artgen_test_no_archive";
  fs::remove_all(out);
  ASSERT_EQ(RunArtgen(out, out / "missing_levels.dat"), 0);
  for (const char* name : kPictures) EXPECT_TRUE(fs::exists(out / name)) << name;
  // The map has land somewhere for the default layout.
  const std::vector<unsigned char> bytes = ReadFile(out / "map_top.dat");
  DecodedImage top;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &top));
  int land = 0;
  for (int y = 60; y < top.height - 60; ++y)
    for (int x = 0; x < top.width; ++x) land += top.pixels[size_t(y) * top.width + x] != kKey;
  EXPECT_GT(land, 10000);
  fs::remove_all(out);
}

TEST(ArtgenCommandLine, UnknownOptionsAndMissingPaletteFail) {
  const std::string tool = std::string(PEBBLESKIP_TOOLS_DIR) + "/artgen";
  EXPECT_NE(std::system((tool + " --bogus 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((tool + " --content /nonexistent --out . 2>/dev/null").c_str()), 0);
}

// The credits print kTextTypefaceName and artgen draws from kTextTypefaceFile: the file must be
// that face, or the credits would name a font the pictures do not come from.
TEST(ArtgenTypeface, TheDefaultFontFileIsTheFaceTheCreditsName) {
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(lib, kTextTypefaceFile, 0, &face), 0) << kTextTypefaceFile;
  ASSERT_NE(face->family_name, nullptr);
  ASSERT_NE(face->style_name, nullptr);
  EXPECT_EQ(std::string(face->family_name) + " " + face->style_name, kTextTypefaceName);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

}  // namespace
