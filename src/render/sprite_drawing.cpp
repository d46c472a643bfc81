// Sprite blitting into the back surface: tile sprites with their cut, Pim frames, the fade cover.
#include "render/sprite_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "puzzle/hex.h"
#include "render/projection.h"
#include "resources/graphics.h"
#include "resources/platform.h"
#include "resources/sprite_sheet.h"

namespace {

// SDL_UpperBlit rewrites the destination rectangle while clipping, so each blit gets copies.
void Blit(SDL_Surface* sheet, SDL_Rect src, Sint16 x, Sint16 y) {
  SDL_Rect dst{x, y, src.w, src.h};
  SDL_UpperBlit(sheet, &src, backSurface, &dst);
}

// The edge pixels of a tile sprite: drawn pixels beside the background or the trimmed
// rectangle's border, in the sprite's own colour lightened, relative to the rectangle.
struct EdgePixel {
  Sint16 x;
  Sint16 y;
  Uint8 r, g, b;
};

// Edges found once per sprite of the sheet and rectangle they were found in (a new sheet or a
// sprite trimmed anew finds them again).
struct SpriteEdges {
  const SDL_Surface* sheet = nullptr;
  std::vector<EdgePixel> pixels[kSheetCells];
  SDL_Rect foundIn[kSheetCells] = {};
  bool found[kSheetCells] = {};
};
SpriteEdges spriteEdges;

Uint32 ReadPixel(const SDL_Surface* surface, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
  switch (surface->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    default: return *reinterpret_cast<const Uint32*>(p);
  }
}

const std::vector<EdgePixel>& EdgesOf(int index) {
  if (spriteEdges.sheet != tilesSurface) {
    spriteEdges = SpriteEdges();
    spriteEdges.sheet = tilesSurface;
  }
  std::vector<EdgePixel>& edges = spriteEdges.pixels[index];
  const SDL_Rect rect = spriteRect[index];
  const SDL_Rect& was = spriteEdges.foundIn[index];
  if (spriteEdges.found[index] && was.x == rect.x && was.y == rect.y && was.w == rect.w && was.h == rect.h)
    return edges;
  spriteEdges.found[index] = true;
  spriteEdges.foundIn[index] = rect;
  edges.clear();
  SDL_Surface* sheet = tilesSurface;
  if (SDL_MUSTLOCK(sheet) && SDL_LockSurface(sheet) < 0) return edges;
  const Uint32 key = sheet->format->colorkey;
  const auto drawn = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < rect.w && y < rect.h && ReadPixel(sheet, rect.x + x, rect.y + y) != key;
  };
  for (int y = 0; y < rect.h; ++y) {
    for (int x = 0; x < rect.w; ++x) {
      if (!drawn(x, y) || (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1))) continue;
      Uint8 r, g, b;
      SDL_GetRGB(ReadPixel(sheet, rect.x + x, rect.y + y), sheet->format, &r, &g, &b);
      // Halfway to white: the wall's own hue, lighter than anything of its colour behind it.
      edges.push_back(
          EdgePixel{Sint16(x), Sint16(y), Uint8((r + 255) / 2), Uint8((g + 255) / 2), Uint8((b + 255) / 2)});
    }
  }
  if (SDL_MUSTLOCK(sheet)) SDL_UnlockSurface(sheet);
  return edges;
}

}  // namespace

SpriteDrawObserver spriteDrawObserver = nullptr;

void DrawSprite(bool reflectionSheet, int index, int wx, int wy, int cut) {
  if (spriteDrawObserver != nullptr) spriteDrawObserver(reflectionSheet, index, wx, wy, cut);
  if (index < 0 || index >= kSheetCells) return;
  SDL_Surface* sheet = reflectionSheet ? tilesReflectSurface : tilesSurface;
  if (sheet == nullptr || backSurface == nullptr) return;
  const int s = (reflectionSheet ? kSheetCells : 0) + index;
  SDL_Rect src = spriteRect[s];
  Sint16 x = static_cast<Sint16>(wx - scrollX - 32 + spriteOffset[s].dx);
  Sint16 y = static_cast<Sint16>(wy - scrollY - 46 + spriteOffset[s].dy);
  if (reflectionSheet) y = static_cast<Sint16>(y + 24);
  if (cut == -1 || reflectionSheet) {
    Blit(sheet, src, x, y);
    return;
  }
  // Sunk into its cell: the last rows left above the hole are drawn only in their middle.
  const int n = src.h - cut;
  int height = n;
  if (n >= 19) {
    SDL_Rect top = src;
    top.h = static_cast<Uint16>(n - 9);
    Blit(sheet, top, x, y);
    src.y = static_cast<Sint16>(src.y + n - 9);
    y = static_cast<Sint16>(y + n - 9);
    height = 9;
  }
  // A cut deeper than the sprite draws nothing, and so does a sprite too narrow for the band.
  if (height <= 0 || src.w <= 36) return;
  src.h = static_cast<Uint16>(height);
  src.w = static_cast<Uint16>(src.w - 36);
  src.x = static_cast<Sint16>(src.x + 18);
  Blit(sheet, src, static_cast<Sint16>(x + 18), y);
}

void DrawSpriteSeeThrough(int index, int wx, int wy, int alpha) {
  if (tilesSurface == nullptr || alpha >= 255) {
    DrawSprite(false, index, wx, wy, -1);
    return;
  }
  // The sheet keeps its colour key; the surface alpha applies for this one blit only.
  SDL_SetAlpha(tilesSurface, SDL_SRCALPHA, Uint8(alpha < 0 ? 0 : alpha));
  DrawSprite(false, index, wx, wy, -1);
  SDL_SetAlpha(tilesSurface, 0, SDL_ALPHA_OPAQUE);
  if (index < 0 || index >= kSheetCells || backSurface == nullptr) return;
  // A solid outline keeps the see-through tile's shape readable over tiles of its own colour.
  const int left = wx - scrollX - 32 + spriteOffset[index].dx;
  const int top = wy - scrollY - 46 + spriteOffset[index].dy;
  for (const EdgePixel& e : EdgesOf(index)) {
    SDL_Rect dot{Sint16(left + e.x), Sint16(top + e.y), 1, 1};
    SDL_FillRect(backSurface, &dot, SDL_MapRGB(backSurface->format, e.r, e.g, e.b));
  }
}

void DrawPim(bool reflected, int column, int pose, int wx, int wy, int height) {
  if (pimSurface == nullptr || backSurface == nullptr) return;
  if (column < 0 || column > 5 || pose < 0) return;
  SDL_Rect src;
  src.x = static_cast<Sint16>(64 * column);
  src.y = static_cast<Sint16>(160 * pose + (reflected ? 80 : 0));
  src.w = 64;
  src.h = 80;
  const int x = wx - scrollX - 32;
  const int y = reflected ? wy + height + 44 - scrollY - 65 : wy - height - scrollY - 65;
  Blit(pimSurface, src, static_cast<Sint16>(x), static_cast<Sint16>(y));
}

void DrawFadePattern(double t, int strength, unsigned seed) {
  srand(seed);
  const int x0 = rand() % 22 - 11;
  bool flag = false;
  for (int x = x0; x < 662; x += 32) {
    for (int y = flag ? 20 : 0; y < 510; y += 40) {
      const int r = (rand() & 255) * strength;
      // The threshold rises in whole steps from row to row, which gives the fade its bands.
      const double threshold = (t * 1024 + (320 * y - 153600) / 480) * strength;  // NOLINT(bugprone-integer-division)
      if (r >= threshold) DrawSprite(false, 69, scrollX + x, scrollY + y, -1);
    }
    flag = !flag;
  }
}

int LiftOffset(double t, int tileType) {
  const bool up = tileType == LiftUp;
  const double u = up ? 0.5 - t : t;
  const double v = std::clamp(u / 0.5, 0.0, 1.0);
  double s = 3 * v * v - 2 * v * v * v;
  if (up) {
    s = 3 * s * s - 2 * s * s * s;
    return static_cast<int>(30 * s);
  }
  return static_cast<int>(22 * s) + 4;
}
