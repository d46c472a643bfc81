// The full-screen pictures: level water, title picture and the window icon.
#include "backdrops.h"

#include <algorithm>
#include <cmath>

#include "art_rng.h"
#include "palette.h"
#include "pim_sheet.h"
#include "raster.h"
#include "ray_scene.h"

namespace {

// Water colour at a pixel: a vertical gradient with long horizontal streaks.
Rgb WaterAt(int x, int y, int height, Rgb light, Rgb deep, uint32_t seed, bool sparkle = true) {
  const float t = float(y) / float(height);
  Rgb c = Mix(light, deep, std::pow(t, 0.8f));
  const double streak = FractalNoise(x * 0.012, y * 0.22, seed, 3);
  const double fine = ValueNoise(x * 0.05, y * 0.6, seed + 9);
  const float s = float(std::clamp((streak - 0.5) * 0.5 + (fine - 0.5) * 0.12, -0.12, 0.16));
  c = Scale(c, 1.0f + s);
  if (sparkle && streak > 0.7 && fine > 0.75) c = Mix(c, MakeRgb(230, 245, 255), 0.35f);
  return c;
}

Picture SheetCell(const Picture& sheet, int index, int cellW, int cellH, int columns, int yOffset = 0) {
  Picture cell(cellW, cellH);
  const int x0 = (index % columns) * cellW, y0 = (index / columns) * cellH + yOffset;
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cellW; ++x) cell.Set(x, y, sheet.At(x0 + x, y0 + y));
  return cell;
}

}  // namespace

Picture DrawGradient() {
  Picture pic(kScreenWidth, kScreenHeight);
  const Rgb light = Pal("water_light"), deep = Pal("water_deep");
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pic.Set(x, y, Pack(WaterAt(x, y, kScreenHeight, light, deep, 11)));
  return pic;
}

Picture DrawTitle(const TileSheets& sheets, const Picture& pimSheet, const std::string& fontPath) {
  Picture pic(kScreenWidth, kScreenHeight);
  const int horizon = 150;
  // Sky with a few soft clouds, then the sea.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      Rgb c;
      if (y < horizon) {
        c = Mix(MakeRgb(96, 160, 226), MakeRgb(206, 232, 248), float(y) / horizon);
        const double cloud = FractalNoise(x * 0.008, y * 0.03, 21, 4);
        if (cloud > 0.55) c = Mix(c, Pal("cloud"), float(std::min(1.0, (cloud - 0.55) * 4)));
      } else {
        // No glints where the title menu's entries go.
        const bool menuArea = x > kMenuAreaLeft && y > kMenuAreaTop;
        c = WaterAt(x, y - horizon, kScreenHeight - horizon, Mix(Pal("water_light"), MakeRgb(200, 230, 245), 0.35f),
                    Pal("water_deep"), 23, !menuArea);
      }
      pic.Set(x, y, Pack(c));
    }
  // A far island on the horizon.
  {
    Raster r(kScreenWidth, kScreenHeight);
    r.FillEllipse(520, horizon + 2, 70, 12, Mix(Pal("grass_dark"), MakeRgb(150, 190, 210), 0.55f));
    r.FillEllipse(470, horizon + 2, 40, 7, Mix(Pal("grass_dark"), MakeRgb(150, 190, 210), 0.65f));
    pic.Paste(r.Resolve(), 0, 0);
    for (int x = 420; x < 600; ++x) pic.Set(x, horizon + 1, Pack(MakeRgb(220, 238, 248)));
  }

  // The island and the stepping stones, as the game would draw them: reflections first, then
  // the tiles from back to front.
  struct Placed {
    int cx, cy, type;
  };
  const int baseX = 40, baseY = 330;
  std::vector<Placed> tiles = {
      {0, 0, 1}, {1, 0, 2}, {0, 1, 2}, {1, 1, 6},   {2, 0, 7},  {2, 1, 3},
      {0, 2, 4}, {1, 2, 1}, {3, 0, 2}, {-1, 2, 10}, {0, 3, 11}, {3, 1, 5},
  };
  // Stepping stones skipping away to the right, above the menu's area.
  const int stones[][2] = {{250, 205}, {330, 192}, {410, 208}, {490, 196}, {570, 210}};
  std::vector<std::pair<int, int>> anchors;
  std::vector<int> types;
  for (const Placed& t : tiles) {
    anchors.push_back({baseX + 46 * t.cx, baseY + 18 * t.cx + 36 * t.cy});
    types.push_back(t.type);
  }
  for (int i = 0; i < 5; ++i) {
    anchors.push_back({stones[i][0], stones[i][1]});
    types.push_back(i % 2 ? 2 : 1);
  }
  std::vector<size_t> order(anchors.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return anchors[a].second < anchors[b].second; });
  for (size_t i : order)
    pic.Paste(SheetCell(sheets.reflect, types[i], 64, 64, 10), anchors[i].first - 32,
              anchors[i].second - 46 + kReflectionShift);
  (void)pimSheet;
  // Pim, a little larger than in the game, hopping up from the island.
  const double scale = 1.5;
  Raster pimRaster(96, 112);
  TraceScene(pimRaster, PimModel(2, 1, scale), 48, 100);
  Picture big = pimRaster.Resolve();
  Outline(big, Pal("pim_outline"));
  Outline(big, Pal("pim_outline"));
  // Feet in the air above the island's back, clear of the title menu's area (right of x 212
  // and below y 240).
  const int fx = 156, fy = 238;
  // His reflection in the water below him.
  const int water = fy + 22;
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) {
      if (!big.Opaque(x, y)) continue;
      const int px = fx - 48 + x, py = 2 * water - (fy - 100 + y);
      if (py >= kScreenHeight) continue;
      const Rgb under = Unpack(pic.At(px, py));
      pic.Set(px, py, Pack(Mix(under, Mix(Scale(Unpack(big.At(x, y)), 0.6f), Pal("reflection"), 0.4f), 0.45f)));
    }
  for (size_t i : order)
    pic.Paste(SheetCell(sheets.tiles, types[i], 64, 64, 10), anchors[i].first - 32, anchors[i].second - 46);
  // A ring where the last stone skipped.
  pic.Paste(SheetCell(sheets.tiles, 19, 64, 64, 10), 608 - 32, 222 - 46);
  pic.Paste(SheetCell(sheets.tiles, 18, 64, 64, 10), 626 - 32, 231 - 46);
  pic.Paste(big, fx - 48, fy - 100);

  // The game's name.
  const Picture name = RenderBigText(fontPath, "Pebbleskip", 76, MakeRgb(255, 236, 150), MakeRgb(246, 140, 40),
                                     Pal("font_outline"), 4.5);
  if (name.width > 0) {
    // A soft drop shadow, then the letters.
    const int nx = (kScreenWidth - name.width) / 2, ny = 22;
    for (int y = 0; y < name.height; ++y)
      for (int x = 0; x < name.width; ++x)
        if (name.Opaque(x, y)) {
          const int sx = nx + x + 5, sy = ny + y + 6;
          pic.Set(sx, sy, Pack(Scale(Unpack(pic.At(sx, sy)), 0.55f)));
        }
    pic.Paste(name, nx, ny);
  }
  return pic;
}

// The icon mask, one row per value, most significant bit leftmost.
bool IconMaskBit(int x, int y) {
  static const uint32_t rows[32] = {
      0x00001FC0, 0x00003FE0, 0x00007FF0, 0x0F007DF8, 0x0000F0F8, 0x0000F07C, 0x0005F87C, 0x0FBFFF3C,
      0x1FFFFFFE, 0x3FFFFFFE, 0x3FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE, 0xEFFFFFFF,
      0x1FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFE,
      0x3FFFFFF8, 0x3FFFFFF0, 0x3FFFFFF0, 0x3FFFFFF0, 0x3FFFFFE0, 0x3FFFFFE0, 0x1FFFFFF0, 0x1FFFFFF1,
  };
  if (x < 0 || y < 0 || x >= 32 || y >= 32) return false;
  return (rows[y] >> (31 - x)) & 1u;
}

Picture DrawIcon() {
  // Pim close up, facing the viewer, filling the mask; what the mask leaves out stays clear.
  Raster r(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      for (int j = 0; j < Raster::kSub; ++j)
        for (int i = 0; i < Raster::kSub; ++i) r.SetSample(x * Raster::kSub + i, y * Raster::kSub + j, Pal("pim_body"));
  TraceScene(r, PimModel(3, 0, 1.15), 16, 33);
  Picture traced = r.Resolve();
  Picture icon(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (!IconMaskBit(x, y)) continue;
      // The mask's small shape above the head is Pim's sprout; its edge is his outline.
      uint32_t c = traced.At(x, y);
      if (y < 8) c = Pack(Scale(Pal("pim_sprout"), 1.1f - 0.05f * float(y)));
      const bool edge =
          !IconMaskBit(x - 1, y) || !IconMaskBit(x + 1, y) || !IconMaskBit(x, y - 1) || !IconMaskBit(x, y + 1);
      icon.Set(x, y, edge ? Pack(Pal("pim_outline")) : c);
    }
  return icon;
}
