// Cost of the timeline's two draw passes per frame over a full, busy scene on synthetic sheets.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "render/fade_render.h"
#include "render/item_render.h"
#include "render/player_render.h"
#include "render/projection.h"
#include "render/tile_render.h"
#include "render/timeline.h"
#include "resources/graphics.h"
#include "resources/sprite_sheet.h"
#include "shell/shell.h"

namespace {

SDL_Surface* NewSheet(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 31, 39, 135));
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 31, 39, 135));
  return s;
}

// Every sprite a w x h picture (64 x 50 is like a trimmed tile) with a keyed border.
void SetSpriteSize(int w, int h) {
  for (int s = 0; s < kSpriteCount; ++s) {
    const int n = s % kSheetCells;
    spriteRect[s] = SDL_Rect{Sint16((n % 10) * 64), Sint16((n / 10) * 64 + 14), Uint16(w), Uint16(h)};
    spriteOffset[s] = SpriteOffset{0, 14};
  }
}

void MakeSheets() {
  backSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  tilesSurface = NewSheet(640, 448);
  tilesReflectSurface = NewSheet(640, 448);
  pimSurface = NewSheet(384, 800);
  for (int s = 0; s < kSpriteCount; ++s) {
    SDL_Surface* sheet = s < kSheetCells ? tilesSurface : tilesReflectSurface;
    const int n = s % kSheetCells;
    SDL_Rect r{Sint16((n % 10) * 64), Sint16((n / 10) * 64 + 14), 64, 50};
    SDL_Rect inner{Sint16(r.x + 4), Sint16(r.y + 4), 56, 42};
    SDL_FillRect(sheet, &inner, SDL_MapRGB(sheet->format, Uint8(n * 3), 90, 60));
  }
  SetSpriteSize(64, 50);
  SDL_Rect frames{0, 0, 384, 800};
  SDL_FillRect(pimSurface, &frames, SDL_MapRGB(pimSurface->format, 200, 150, 100));
}

double MicrosecondsPerFrame(Timeline& timeline, double start, int frames) {
  // Processor time, not wall time: the machine may be shared.
  const std::clock_t begin = std::clock();
  for (int f = 0; f < frames; ++f) {
    const double t = start + f * 0.02;
    timeline.DrawTimeline(t, true);
    timeline.DrawTimeline(t, false);
  }
  const std::clock_t end = std::clock();
  return 1e6 * static_cast<double>(end - begin) / CLOCKS_PER_SEC / frames;
}

}  // namespace

int main() {
  MakeSheets();
  Timeline timeline;
  // A level filling the screen: every cell a tile, every third an item, Pim in the middle.
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 30; ++y) {
      const HexPos p{x, y};
      timeline.ListFor(p, false).AddStage(new TileRender(1 + (x * 7 + y * 3) % 16, p, 0), 0);
      timeline.ListFor(p, true).AddStage(new ItemRender((x + y) % 3 == 0 ? AntiIce : NoItem, 0, p), 0);
    }
  timeline.playerList.AddStage(new PlayerRender(7, 6, 0, false), 0);
  scrollX = 0;
  scrollY = 0;
  const int frames = 2000;
  MicrosecondsPerFrame(timeline, 0, 100);  // warm up
  std::printf("busy level, both passes: %.1f us per frame\n", MicrosecondsPerFrame(timeline, 1, frames));
  // Sprites of 4 x 4 pixels leave the walk, the seeks and the calls: the timeline's own cost.
  SetSpriteSize(4, 4);
  std::printf("same scene, 4x4 sprites: %.1f us per frame\n", MicrosecondsPerFrame(timeline, 1, frames));
  SetSpriteSize(64, 50);
  timeline.NextEffectList().AddStage(new FadeRender(0), 100);
  std::printf("with a full fade cover:  %.1f us per frame\n", MicrosecondsPerFrame(timeline, 100, 25));
  timeline.Rewind(-1);
  for (SDL_Surface* s : {backSurface, tilesSurface, tilesReflectSurface, pimSurface}) SDL_FreeSurface(s);
  return 0;
}
