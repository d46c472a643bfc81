// Nothing on a level hides behind what stands in front of it: with the real pictures and the
// real drawing (raised tiles see-through over what the player must see), every flat tile and
// item of every shipped level shows most of itself, and so does Pim where a level starts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "render/item_render.h"
#include "render/player_render.h"
#include "render/projection.h"
#include "render/tile_render.h"
#include "render/timeline.h"
#include "resources/game_folders.h"
#include "resources/graphics.h"
#include "resources/level_archive.h"
#include "resources/platform.h"
#include "shell/process_values.h"
#include "shell/shell.h"
#include "support/shipped_archive.h"

namespace {

// A cell whose drawn pixels show less than this share of themselves cannot be told apart.
constexpr double kLeastShown = 0.75;

const Puzzle* shownLevel = nullptr;

// The game's look of the cells of the level being drawn.
int LookOfShownCell(HexPos cell) { return shownLevel == nullptr ? 0 : LookOfCell(*shownLevel, cell); }

constexpr Uint32 kBackground = 0x00123456;
constexpr HexPos kNoCell{-1, -1};

enum class Part { kAll, kAllBut, kOnly };

// The screen pixels a cell's things can reach: its sprites are drawn from 46 pixels above its
// anchor, an item bobs above it and Pim stands taller still.
SDL_Rect AroundCell(HexPos p) {
  const int x = HexScreenX(p) - scrollX;
  const int y = HexScreenY(p) - scrollY;
  const int left = std::max(0, x - 48), top = std::max(0, y - 128);
  const int right = std::min(kScreenWidth, x + 48), bottom = std::min(kScreenHeight, y + 32);
  return SDL_Rect{Sint16(left), Sint16(top), Uint16(std::max(0, right - left)), Uint16(std::max(0, bottom - top))};
}

// The level as it stands at its start, drawn as the game draws it, as the pixels of `window`:
// every cell's tile and item (all, all but `cell`'s, or only `cell`'s), and Pim when asked.
std::vector<Uint32> Draw(const Puzzle& level, Part part, HexPos cell, bool withPim, SDL_Rect window) {
  // Every list takes its idle phase (an item's bob, a boat's) from rand(): the same in every
  // drawing, so they differ only by what they leave out.
  std::srand(1);
  Timeline timeline;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      if ((part == Part::kAllBut && p == cell) || (part == Part::kOnly && p != cell)) continue;
      if (level.GetItem(p) != NoItem)
        timeline.ListFor(p, true).AddStage(new ItemRender(level.GetItem(p), level.GetTile(p) == Empty, p), 0.0);
      if (level.GetTile(p) != Empty) timeline.ListFor(p, false).AddStage(new TileRender(level.GetTile(p), p, 0), 0.0);
    }
  if (withPim) {
    const HexPos at = level.playerPos;
    timeline.playerList.AddStage(new PlayerRender(at.x, at.y, TileHeight(level.GetTile(at)) == 1 ? 1 : 0, false), 0.0);
  }
  SDL_Rect fill = window;
  SDL_FillRect(backSurface, &fill, kBackground);
  timeline.DrawTimeline(0.0, false);
  std::vector<Uint32> pixels;
  pixels.reserve(size_t(window.w) * window.h);
  SDL_LockSurface(backSurface);
  for (int y = window.y; y < window.y + window.h; ++y)
    for (int x = window.x; x < window.x + window.w; ++x)
      pixels.push_back(static_cast<const Uint32*>(backSurface->pixels)[y * (backSurface->pitch / 4) + x]);
  SDL_UnlockSurface(backSurface);
  return pixels;
}

// The share of the pixels of `withThing` that `without` lacks, out of `alone`'s own pixels.
double ShownShare(const std::vector<Uint32>& withThing, const std::vector<Uint32>& without,
                  const std::vector<Uint32>& alone) {
  int shown = 0;
  int own = 0;
  for (size_t k = 0; k < alone.size(); ++k) {
    if (alone[k] != kBackground) ++own;
    if (withThing[k] != without[k]) ++shown;
  }
  return own == 0 ? 1.0 : double(shown) / own;
}

struct Hidden {
  HexPos cell;
  double shown;
};

void ShowLevel(const Puzzle& level) {
  shownLevel = &level;
  const LevelView view = ComputeLevelView(level, false);
  scrollX = view.scrollX;
  scrollY = view.scrollY;
}

// The flat tiles and items of the level that show less than kLeastShown of themselves. Pim is
// left out: he stands in front of a cell only until his next move.
std::vector<Hidden> HiddenCells(const Puzzle& level) {
  ShowLevel(level);
  std::vector<Hidden> hidden;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      if (level.GetItem(p) == NoItem && TileHeight(level.GetTile(p)) != 0) continue;
      const SDL_Rect window = AroundCell(p);
      const double shown =
          ShownShare(Draw(level, Part::kAll, p, false, window), Draw(level, Part::kAllBut, p, false, window),
                     Draw(level, Part::kOnly, p, false, window));
      if (shown < kLeastShown) hidden.push_back({p, shown});
    }
  return hidden;
}

// The share of Pim that shows where the level starts.
double PimShown(const Puzzle& level) {
  ShowLevel(level);
  const SDL_Rect window = AroundCell(level.playerPos);
  return ShownShare(Draw(level, Part::kAll, kNoCell, true, window), Draw(level, Part::kAll, kNoCell, false, window),
                    Draw(level, Part::kOnly, kNoCell, true, window));
}

class HiddenCellsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResetProcessValues();
    SDL_Init(SDL_INIT_VIDEO);
    SetVideoMode();
    SetDataFolder(PEBBLESKIP_GAME_DIR);
    LoadGraphics();
  }
  static void TearDownTestSuite() {
    FreeGraphics();
    ResetProcessValues();
  }
  void SetUp() override {
    ASSERT_NE(tilesSurface, nullptr) << "build the game_data target first";
    ASSERT_EQ(backSurface->format->BitsPerPixel, 32);
    cellLook = LookOfShownCell;
  }
  void TearDown() override {
    cellLook = nullptr;
    shownLevel = nullptr;
  }
};

// Small pictures over water: the cell under test at (12, 11) and what stands in front of it (one
// row lower on the screen: south-west, south, south-east), and Pim's floor far off.
struct Scene {
  const char* label;
  int tile;
  ItemType item;
  int southWest, south, southEast;
  bool seeThrough;  // the game's see-through rule on
  bool hidden;
};

TEST_F(HiddenCellsTest, TheMeasureFindsWhatTallTilesInFrontHide) {
  const Scene scenes[] = {
      {"green behind raised floor", Green, NoItem, Floor, RaisedFloor, Floor, true, false},
      {"green behind raised floor, drawn solid", Green, NoItem, Floor, RaisedFloor, Floor, false, true},
      {"inverter behind a green wall", Inverter, NoItem, Floor, GreenWall, Floor, true, false},
      {"inverter behind a green wall, drawn solid", Inverter, NoItem, Floor, GreenWall, Floor, false, true},
      {"ice between two walls", Ice, NoItem, GreenWall, Floor, BlueWall, true, false},
      {"ice between two walls, drawn solid", Ice, NoItem, GreenWall, Floor, BlueWall, false, true},
      {"green with a wall on one corner", Green, NoItem, GreenWall, Floor, Floor, true, false},
      {"green with walls on all three sides", Green, NoItem, GreenWall, BlueWall, GreenWall, true, false},
      {"pickup behind a lift that is up", Floor, JumpPickup, Floor, LiftUp, Floor, true, false},
      {"laser behind an empty boat", Laser, NoItem, Empty, Boat, Empty, true, false},
      {"laser behind an empty boat, drawn solid", Laser, NoItem, Empty, Boat, Empty, false, true},
      {"nothing in front", Green, NoItem, Floor, Floor, Floor, false, false},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.label);
    auto level = std::make_unique<Puzzle>();
    level->ClearLevel();
    const HexPos cell{12, 11};
    level->tiles[CellIndex(cell)] = s.tile;
    level->items[CellIndex(cell)] = s.item;
    level->tiles[CellIndex(Step(cell, SouthWest))] = s.southWest;
    level->tiles[CellIndex(Step(cell, South))] = s.south;
    level->tiles[CellIndex(Step(cell, SouthEast))] = s.southEast;
    level->playerPos = HexPos{9, 8};
    level->tiles[CellIndex(level->playerPos)] = Floor;
    if (!s.seeThrough) cellLook = nullptr;
    const std::vector<Hidden> hidden = HiddenCells(*level);
    bool found = false;
    for (const Hidden& h : hidden) {
      EXPECT_EQ(h.cell, cell) << "only the cell under test can be hidden: " << h.cell.x << "," << h.cell.y;
      found = found || h.cell == cell;
    }
    EXPECT_EQ(found, s.hidden);
    cellLook = LookOfShownCell;
  }
}

TEST_F(HiddenCellsTest, EveryCellAndPimOfEveryShippedLevelShows) {
  const int levels = ForEachShippedLevel([&](const std::string& name, const Puzzle& level, int) {
    for (const Hidden& h : HiddenCells(level))
      ADD_FAILURE() << name << ": the cell " << h.cell.x << "," << h.cell.y << " (tile " << level.GetTile(h.cell)
                    << ", item " << level.GetItem(h.cell) << ") shows only " << h.shown << " of itself";
    EXPECT_GE(PimShown(level), kLeastShown) << name;
  });
  EXPECT_GT(levels, 90) << "build the game_data target first";
}

}  // namespace
