// The world map pictures: sea, land under the markers of the world map level, surf and clouds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "art_rng.h"
#include "backdrops.h"
#include "palette.h"
#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "raster.h"
#include "ray_scene.h"
#include "render/projection.h"
#include "resources/level_archive.h"

namespace {

// Finds where the world map's markers go and paints the map as two pictures of equal size.
// LoadMapLayout turns the named cells of the map level into a MapLayout, or falls back on a
// built-in one, and DrawWorldMap paints from that layout. It first fills a height field around the
// markers, from which beaches, slopes, tree places and surf are then read. Both pictures carry the
// same land and trees, but open water goes only to sea, and surf and clouds only to top. Later
// steps paint over earlier ones, so their order matters.
const char kMapName[] = "Levels\\map_maybe\\map.lev";

// The map picture is at least as wide as the farthest map scroll the game allows
// (46 x 23 + 166) and at most as wide as the loader accepts.
constexpr int kMinMapWidth = 46 * 23 + 166;
constexpr int kMaxMapWidth = 1500;

// Without a world map to fit, markers stand along the band of the map cursor's columns.
MapLayout DefaultLayout() {
  // One entry for each column from 3 to 23, indexed by x - 3, so the table and the loop bounds
  // must change together. The marker's y is the entry plus one: column 3 gives (3, 18).
  static const int lowestY[21] = {17, 16, 15, 14, 13, 13, 13, 13, 13, 13, 12, 11, 11, 13, 12, 11, 8, 8, 7, 6, 7};
  MapLayout layout;
  int minX = 1 << 30, minY = 1 << 30, maxY = -(1 << 30);
  for (int x = 3; x <= 23; ++x) {
    const HexPos p{x, lowestY[x - 3] + 1};
    layout.markers.push_back(p);
    minX = std::min(minX, HexScreenX(p));
    minY = std::min(minY, HexScreenY(p) - 36);
    maxY = std::max(maxY, HexScreenY(p) + 36);
  }
  // Puts the leftmost marker 292 pixels from the picture's left edge. The next line centres the
  // markers, with 36 pixels added above and below, in a height of 480 and then moves them 18
  // pixels down.
  layout.homeScrollX = minX - 292;
  layout.homeScrollY = (maxY + minY - 480) / 2 - 18;
  return layout;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies; clamping makes the ends round. When
  // both ends coincide, the result is the distance to that one point.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

MapLayout LoadMapLayout(const std::string& archivePath) {
  std::ifstream in(archivePath, std::ios::binary);
  // Three cases end in the default layout instead of an error: no readable archive, no map entry
  // in it, and a map without a named cell.
  if (!in) {
    std::fprintf(stderr, "artgen: no %s yet, drawing the map for a default layout\n", archivePath.c_str());
    return DefaultLayout();
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LevelArchive archive;
  archive.LoadFromMemory(bytes.data(), bytes.size());
  const unsigned char* entry = archive.Find(kMapName);
  if (entry == nullptr) {
    std::fprintf(stderr, "artgen: %s holds no world map, drawing a default layout\n", archivePath.c_str());
    return DefaultLayout();
  }
  Puzzle* map = new Puzzle();
  ReadLevelFromMemory(*map, EntryData(entry), EntrySize(entry));
  MapLayout layout;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      const auto& name = map->levelNames[CellIndex(p)];
      if (name && !name->empty()) layout.markers.push_back(p);
    }
  // The same home view the game computes when it sets the map up.
  const LevelView view = ComputeLevelView(*map, true);
  delete map;
  if (layout.markers.empty()) {
    std::fprintf(stderr, "artgen: the world map has no markers, drawing a default layout\n");
    return DefaultLayout();
  }
  layout.homeScrollX = view.scrollX;
  layout.homeScrollY = view.scrollY;
  layout.fromArchive = true;
  int right = 0;
  // Keeps 200 pixels to the right of the farthest marker, within the limits: a marker at picture x
  // 1100 gives a width of 1300, one at 900 is raised to 1224 and one at 1400 is cut to 1500.
  for (const HexPos& p : layout.markers) right = std::max(right, HexScreenX(p) - layout.homeScrollX + 200);
  layout.width = std::clamp(right, kMinMapWidth, kMaxMapWidth);
  return layout;
}

MapPictures DrawWorldMap(const MapLayout& layout) {
  const int w = layout.width, h = kScreenHeight;
  // Marker anchors in picture pixels.
  std::vector<Point> anchors;
  for (const HexPos& p : layout.markers)
    anchors.push_back(Point{double(HexScreenX(p) - layout.homeScrollX), double(HexScreenY(p) - layout.homeScrollY)});

  // Neighbouring markers are joined by a land bridge.
  struct Bridge {
    Point a, b;
    // The box around both ends, widened by 102 pixels, three times the bridge width of 34. There
    // the bridge has faded to 0.9 * exp(-9), about 0.0001.
    double minX, maxX, minY, maxY;
  };
  std::vector<Bridge> bridges;
  for (size_t i = 0; i < anchors.size(); ++i)
    for (size_t j = i + 1; j < anchors.size(); ++j) {
      const Point a = anchors[i], b = anchors[j];
      if (std::hypot(a.x - b.x, a.y - b.y) > 110) continue;
      // Beyond 3 widths the bridge adds nothing.
      bridges.push_back(Bridge{a, b, std::min(a.x, b.x) - 102, std::max(a.x, b.x) + 102, std::min(a.y, b.y) - 102,
                               std::max(a.y, b.y) + 102});
    }

  // Land height field: soft round islands around every marker that merge where markers are
  // near each other, the bridges, a noisy coast.
  std::vector<float> land(size_t(w) * h, 0.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double blobs = 0, bridge = 0;
      for (const Point& m : anchors) {
        const double dx = (x - m.x) / 66.0, dy = (y - m.y) / 44.0;
        if (std::fabs(dx) > 3 || std::fabs(dy) > 3) continue;
        blobs += std::exp(-(dx * dx + dy * dy));
      }
      for (const Bridge& br : bridges) {
        if (x < br.minX || x > br.maxX || y < br.minY || y > br.maxY) continue;
        const double d = SegmentDistance(x, y, br.a.x, br.a.y, br.b.x, br.b.y) / 34.0;
        // The strongest bridge counts, not the sum, so several paths meeting at one marker do not
        // pile up.
        bridge = std::max(bridge, 0.9 * std::exp(-d * d));
      }
      const double n = FractalNoise(x * 0.02, y * 0.03, 77, 4) - 0.5;
      // Without noise, the coast at 0.3 needs a blob or bridge height of 0.55. A lone marker then
      // makes an island reaching about 51 pixels sideways and 34 up and down, and a bridge reaches
      // about 24 pixels to either side of its line. The cap at 1.3 stops crowded markers from
      // adding up without limit.
      const double best = std::min(std::max(blobs, bridge), 1.3) - 0.25;
      land[size_t(y) * w + x] = float(best + n * 0.5);
    }
  // Outside the picture counts as deep sea, so the slope and surf lookups need no bounds checks of
  // their own.
  auto landAt = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? -1.f : land[size_t(y) * w + x]; };
  const float coast = 0.3f;

  MapPictures out{Picture(w, h), Picture(w, h)};
  const Rgb light = Pal("water_light"), deep = Pal("water_deep");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float v = landAt(x, y);
      Rgb sea = Mix(light, deep, 0.55f + 0.35f * float(FractalNoise(x * 0.004, y * 0.006, 5, 3)));
      const double streak = FractalNoise(x * 0.015, y * 0.2, 8, 3);
      sea = Scale(sea, float(1.0 + (streak - 0.5) * 0.25));
      // Shallow water around the islands.
      if (v > coast - 0.22f) sea = Mix(sea, MakeRgb(88, 190, 200), std::min(1.f, (v - (coast - 0.22f)) / 0.22f) * 0.7f);
      out.sea.Set(x, y, Pack(sea));
      if (v < coast) continue;
      Rgb ground;
      if (v < coast + 0.07f) {
        ground = Mix(Scale(Pal("sand"), 0.82f), Pal("sand"), (v - coast) / 0.07f);
      } else {
        const double patch = FractalNoise(x * 0.03, y * 0.045, 13, 3);
        ground = Mix(Pal("grass"), Pal("grass_dark"), float(std::clamp((patch - 0.45) * 2.0, 0.0, 0.8)));
        // Broad regions: dry meadows and darker woods.
        const double region = FractalNoise(x * 0.005, y * 0.008, 51, 3);
        if (region < 0.42)
          ground = Mix(ground, MakeRgb(190, 196, 110), float(std::min(1.0, (0.42 - region) * 6) * 0.45));
        if (region > 0.58)
          ground = Mix(ground, Scale(Pal("grass_dark"), 0.85f), float(std::min(1.0, (region - 0.58) * 6) * 0.5));
        // Fades from sand to grass between 0.07 and 0.11 above the coast. The weight starts at 0
        // where the beach ends in full sand, so the two branches meet without an edge.
        if (v < coast + 0.11f) ground = Mix(Pal("sand"), ground, (v - coast - 0.07f) / 0.04f);
        const double rock = FractalNoise(x * 0.08, y * 0.12, 31, 2);
        if (rock > 0.78 && v > coast + 0.25f) ground = Mix(ground, Pal("rock"), 0.45f);
        // Rolling hills, lit from the upper left.
        const double hill = FractalNoise((x - 2) * 0.012, (y - 2) * 0.018, 61, 3) -
                            FractalNoise((x + 2) * 0.012, (y + 2) * 0.018, 61, 3);
        ground = Scale(ground, float(1.0 + std::clamp(hill * 6.0, -0.12, 0.12)));
      }
      // Light from the upper left on the land's slopes.
      const float slope = (landAt(x - 2, y - 2) - landAt(x + 2, y + 2)) * 2.f;
      // Ground rising towards the lower right faces the light, which gives a negative slope and a
      // brighter colour. A drop of 0.1 in that direction gives a slope of 0.2 and darkens to 0.8,
      // the limit.
      ground = Scale(ground, std::clamp(1.0f - slope, 0.8f, 1.15f));
      out.sea.Set(x, y, Pack(ground));
      out.top.Set(x, y, Pack(ground));
    }

  // Trees and bushes inland, clear of the markers and their paths.
  ArtRng rng(4242);
  for (int i = 0; i < w * h / 900; ++i) {
    // All three draws come before the tests, so a rejected spot does not shift the places and
    // sizes of later trees.
    const double x = rng.Range(0, w), y = rng.Range(10, h - 10);
    const double size = rng.Range(4.5, 7.5);
    if (landAt(int(x), int(y)) < coast + 0.12f) continue;
    bool clear = true;
    // Vertical distance is stretched by 1.4, so the space kept free around a marker is 34 pixels
    // sideways but only about 24 up and down.
    for (size_t a = 0; a < anchors.size() && clear; ++a)
      if (std::hypot(x - anchors[a].x, (y - anchors[a].y) * 1.4) < 34) clear = false;
    for (size_t b = 0; b < bridges.size() && clear; ++b)
      if (SegmentDistance(x, y, bridges[b].a.x, bridges[b].a.y, bridges[b].b.x, bridges[b].b.y) < 16) clear = false;
    if (!clear) continue;
    std::vector<Ellipsoid> tree = {MakeEllipsoid(V3(0, size * 0.6, 0), 1.4, size * 0.6, 1.4, MakeRgb(110, 74, 44), 0.1),
                                   MakeEllipsoid(V3(0, size * 1.5, 0), size, size * 0.95, size,
                                                 Mix(Pal("grass_dark"), MakeRgb(40, 110, 50), 0.5f), 0.15)};
    Raster one(24, 32);
    // A dark patch on the ground under the tree.
    one.FillEllipse(13.5, 28.5, size * 0.9, size * 0.4, Scale(Pal("grass_dark"), 0.6f));
    TraceScene(one, tree, 12, 28);
    const Picture pic = one.Resolve();
    out.sea.Paste(pic, int(x) - 12, int(y) - 28);
    out.top.Paste(pic, int(x) - 12, int(y) - 28);
  }

  // Surf: a broken white line just off the coast, over the rippling sea.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float v = landAt(x, y);
      if (v >= coast || v < coast - 0.05f) continue;
      if (ValueNoise(x * 0.25, y * 0.5, 99) < 0.35) continue;
      bool nearLand = false;
      // On a flat shore the height band alone could be many pixels wide; requiring land within 3
      // pixels keeps the line thin.
      for (int dy = -3; dy <= 3 && !nearLand; ++dy)
        for (int dx = -3; dx <= 3 && !nearLand; ++dx) nearLand = landAt(x + dx, y + dy) >= coast;
      if (!nearLand) continue;
      out.top.Set(x, y, Pack(Pal("surf")));
    }

  // Clouds along the top and bottom edges: puffs with a shaded underside.
  ArtRng crng(777);
  const uint32_t shade = Pack(MakeRgb(200, 212, 226)), white = Pack(Pal("cloud"));
  auto puff = [&](double cx, double cy, double rx, double ry, uint32_t colour) {
    for (int y = std::max(0, int(cy - ry)); y <= std::min(h - 1, int(cy + ry)); ++y)
      for (int x = std::max(0, int(cx - rx)); x <= std::min(w - 1, int(cx + rx)); ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1) out.top.Set(x, y, colour);
      }
  };
  for (int edge = 0; edge < 2; ++edge)
    for (int x = -20; x < w + 20; x += 34) {
      const double cx = x + crng.Range(-10, 10);
      const double cy = edge == 0 ? crng.Range(-14, 4) : h - crng.Range(-14, 4);
      for (int k = 0; k < 4; ++k) {
        const double px = cx + crng.Range(-18, 18), py = cy + crng.Range(-8, 8), r = crng.Range(12, 24);
        // The white puff is smaller and sits higher than the shaded one, so a rim shows
        // underneath: for r = 20 the shade ends 16 pixels below py and the white about 11.
        puff(px, py + 2, r, r * 0.7, shade);
        puff(px - 2, py - 1, r * 0.92, r * 0.62, white);
      }
    }
  return out;
}
