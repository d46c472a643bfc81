// Synthetic tile and Pim sheets for drawing tests: every sprite and frame has its own colour, so
// a pixel of the back surface tells which sprite landed there.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "render/projection.h"
#include "render/render_stage.h"
#include "render/sprite_drawing.h"
#include "render/stage_list.h"
#include "resources/graphics.h"
#include "resources/sprite_sheet.h"
#include "shell/shell.h"

// A pixel's meaning: -1 nothing drawn; 0..69 a tile sprite, 100..169 a reflection-sheet sprite;
// 1000 + 100 * reflected + 10 * pose + column a Pim frame.
constexpr int kNothing = -1;
inline int TileCode(bool reflectionSheet, int index) { return (reflectionSheet ? 100 : 0) + index; }
inline int PimCode(bool reflected, int pose, int column) { return 1000 + (reflected ? 100 : 0) + 10 * pose + column; }

struct SpriteCall {
  bool reflectionSheet;
  int index;
  int wx;
  int wy;
  int cut;
  bool operator==(const SpriteCall& o) const {
    return reflectionSheet == o.reflectionSheet && index == o.index && wx == o.wx && wy == o.wy && cut == o.cut;
  }
};

// The bounding box and pixel count of one code on the back surface.
struct Found {
  int count = 0;
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right/bottom inclusive
};

class SyntheticSheets : public ::testing::Test {
 protected:
  // Default sprite geometry: a 4x16 strip whose column inside the 64x64 cell depends on the
  // index, so that sprites drawn at one anchor rarely hide each other.
  static constexpr int kStripW = 4;
  static constexpr int kStripH = 16;
  static constexpr int kStripTop = 30;
  static int StripLeft(int index) { return (index % 16) * kStripW; }

  void SetUp() override {
    backSurface = NewSurface(640, 480);
    tilesSurface = NewSurface(640, 448);
    tilesReflectSurface = NewSurface(640, 448);
    pimSurface = NewSurface(384, 800);
    for (SDL_Surface* sheet : {tilesSurface, tilesReflectSurface, pimSurface}) {
      SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 31, 39, 135));
      SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, SDL_MapRGB(sheet->format, 31, 39, 135));
    }
    for (int sheet = 0; sheet < 2; ++sheet)
      for (int n = 0; n < kSheetCells; ++n) SetSprite(sheet != 0, n, StripLeft(n), kStripTop, kStripW, kStripH);
    // Each Pim frame carries a 4x4 marker at (30, 70) inside its 64x80 frame.
    for (int column = 0; column < 6; ++column)
      for (int pose = 0; pose < 5; ++pose)
        for (int reflected = 0; reflected < 2; ++reflected) {
          SDL_Rect r{Sint16(64 * column + 30), Sint16(160 * pose + 80 * reflected + 70), 4, 4};
          SDL_FillRect(
              pimSurface, &r,
              SDL_MapRGB(pimSurface->format, Uint8(10 + 30 * column), Uint8(10 + 40 * pose), reflected ? 230 : 200));
        }
    scrollX = 0;
    scrollY = 0;
    calls().clear();
    spriteDrawObserver = [](bool sheet, int index, int wx, int wy, int cut) {
      calls().push_back(SpriteCall{sheet, index, wx, wy, cut});
    };
    Clear();
  }

  void TearDown() override {
    spriteDrawObserver = nullptr;
    for (SDL_Surface** s : {&backSurface, &tilesSurface, &tilesReflectSurface, &pimSurface}) {
      SDL_FreeSurface(*s);
      *s = nullptr;
    }
    scrollX = 0;
    scrollY = 0;
  }

  static std::vector<SpriteCall>& calls() {
    static std::vector<SpriteCall> log;
    return log;
  }

  static SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  }

  // Places sprite (sheet, index) as a w x h rectangle at (dx, dy) inside its cell, in its colour.
  static void SetSprite(bool reflectionSheet, int index, int dx, int dy, int w, int h) {
    SDL_Surface* sheet = reflectionSheet ? tilesReflectSurface : tilesSurface;
    const int cellX = (index % 10) * 64, cellY = (index / 10) * 64;
    SDL_Rect whole{Sint16(cellX), Sint16(cellY), 64, 64};
    SDL_FillRect(sheet, &whole, SDL_MapRGB(sheet->format, 31, 39, 135));
    SDL_Rect r{Sint16(cellX + dx), Sint16(cellY + dy), Uint16(w), Uint16(h)};
    SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, Uint8(5 + 3 * index), reflectionSheet ? 160 : 60, 70));
    const int s = (reflectionSheet ? kSheetCells : 0) + index;
    spriteRect[s] = r;
    spriteOffset[s] = SpriteOffset{Sint16(dx), Sint16(dy)};
  }

  static void Clear() {
    SDL_FillRect(backSurface, nullptr, 0);
    calls().clear();
  }

  static int CodeAt(int x, int y) {
    const Uint32 pixel = static_cast<Uint32*>(backSurface->pixels)[y * backSurface->pitch / 4 + x];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, backSurface->format, &r, &g, &b);
    if (b == 70) return TileCode(g == 160, (r - 5) / 3);
    if (b == 200 || b == 230) return PimCode(b == 230, (g - 10) / 40, (r - 10) / 30);
    return kNothing;
  }

  static Found Find(int code) {
    Found f;
    for (int y = 0; y < backSurface->h; ++y)
      for (int x = 0; x < backSurface->w; ++x)
        if (CodeAt(x, y) == code) {
          ++f.count;
          f.left = std::min(f.left, x);
          f.top = std::min(f.top, y);
          f.right = std::max(f.right, x);
          f.bottom = std::max(f.bottom, y);
        }
    return f;
  }

  static std::set<int> VisibleCodes() {
    std::set<int> codes;
    for (int y = 0; y < backSurface->h; ++y)
      for (int x = 0; x < backSurface->w; ++x)
        if (CodeAt(x, y) != kNothing) codes.insert(CodeAt(x, y));
    return codes;
  }

  // The anchor at which a default strip sprite was drawn, read back from its pixels.
  static SDL_Rect AnchorOf(bool reflectionSheet, int index) {
    const Found f = Find(TileCode(reflectionSheet, index));
    EXPECT_EQ(f.count, kStripW * kStripH) << "sprite " << index << " not drawn whole, once";
    SDL_Rect a;
    a.x = Sint16(f.left + scrollX + 32 - StripLeft(index));
    a.y = Sint16(f.top + scrollY + 46 - kStripTop - (reflectionSheet ? 24 : 0));
    a.w = a.h = 0;
    return a;
  }

  // Where Pim's marker says its frame was drawn: the anchor x and the frame's lift.
  struct PimSeen {
    int code;
    int wx;
    int lift;
  };
  static PimSeen FindPim(int anchorY) {
    for (int y = 0; y < backSurface->h; ++y)
      for (int x = 0; x < backSurface->w; ++x) {
        const int code = CodeAt(x, y);
        if (code < 1000) continue;
        const bool reflected = code >= 1100;
        // Upright: frame top = wy - lift - 65; reflection: frame top = wy + lift + 44 - 65.
        const int frameTop = y - 70 + scrollY;
        const int lift = reflected ? frameTop - anchorY + 21 : anchorY - 65 - frameTop;
        return PimSeen{code, x - 30 + 32 + scrollX, lift};
      }
    return PimSeen{kNothing, 0, 0};
  }
};

// Draws one stage at a local time onto a cleared screen, as the list holding it would.
class StageCanvas : public SyntheticSheets {
 protected:
  StageList list;
  // As a frame does: the stage settles in the update, then draws.
  void Draw(RenderStage& stage, double t, bool reflection) {
    Clear();
    stage.Settle(t);
    stage.Render(list, t, reflection);
  }
};
