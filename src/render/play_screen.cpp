// The play screen: one whole frame of a level or of the world map, with status texts and menus.
#include "render/play_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "menus/fader.h"
#include "menus/menu.h"
#include "menus/win_lose_screen.h"
#include "progress/level_info.h"
#include "progress/save_slots.h"
#include "progress/world_map.h"
#include "render/fade_render.h"
#include "render/projection.h"
#include "render/scroll_render.h"
#include "render/sprite_drawing.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/shell.h"

namespace {

// The banner rises this far from the bottom edge, reaching y 136 after two seconds.
constexpr int kBannerRise = 344;
// The level-complete screen replaces the banner this long after the winning move's end.
constexpr double kWinScreenDelay = 2.0;
constexpr int kStatusLineY = 455;

// Returns the left edge of the map window drawn (0 for a level).
int DrawBackground() {
  SDL_Rect dst{0, 0, 0, 0};
  if (mapBackground) {
    if (mapSurface == nullptr) return 0;
    const int left = MapWindowLeft(mapSurface->w);
    SDL_Rect src{static_cast<Sint16>(left), 0, kScreenWidth, kScreenHeight};
    SDL_BlitSurface(mapSurface, &src, backSurface, &dst);
    return left;
  }
  if (gradientSurface != nullptr) {
    SDL_Rect src{0, 0, kScreenWidth, kScreenHeight};
    SDL_BlitSurface(gradientSurface, &src, backSurface, &dst);
  }
  return 0;
}

// The overlay uses the same window as the background.
void DrawMapOverlay(int left) {
  if (mapTopSurface == nullptr) return;
  SDL_Rect src{static_cast<Sint16>(left), 0, kScreenWidth, kScreenHeight};
  SDL_Rect dst{0, 0, 0, 0};
  SDL_BlitSurface(mapTopSurface, &src, backSurface, &dst);
}

void DrawLevelStatus(const HexPuzzle& game) {
  if (mapBackground || mapMode || fadeState != 0) return;
  if (parActive) Print(0, kStatusLineY, " Par: %d   Current: %d", game.par, game.score);
  if (game.antiIceCount != 0) {
    Print(0, 0, " Anti-Ice: %d", game.antiIceCount);
  } else if (game.jumpCount != 0) {
    Print(0, 0, " Jumps: %d", game.jumpCount);
  }
}

// The completion line, then the ending milestones: mastering everything shows the second ending
// (skipping the first if it was never seen), completing everything the first.
void DrawMapStatus(HexPuzzle& game) {
  if (!mapBackground || !mapMode || fadeState != 0) return;
  char line[64];
  FormatMapStatus(line, sizeof line, game.progress.endingsSeen);
  Print(0, kStatusLineY, "%s", line);
  // A map without levels has nothing to complete, so it never starts an ending.
  if (numLevels <= 0) return;
  if (numMastered >= numLevels && game.progress.endingsSeen <= 1) {
    game.progress.endingsSeen = 2;
    SaveProgress(game.progress);
    new Fader(-1, Fader::ShowSecondEnding, 0.3);
  }
  if (numComplete >= numLevels && game.progress.endingsSeen <= 0) {
    game.progress.endingsSeen = 1;
    SaveProgress(game.progress);
    new Fader(-1, Fader::ShowEnding, 0.3);
  }
}

void DrawMapCursor(HexPuzzle& game) {
  const LevelInfoEntry* info = game.worldMap.levelInfo;
  if (!(info != nullptr || mouseOutside) || !mapMode || !mapBackground || topMenu != nullptr || fadeState >= 1) return;
  const HexPos cell = mouseOutside ? mapCursor : hoverCell;
  DrawSprite(false, 0, HexScreenX(cell), HexScreenY(cell), -1);
  if (info == nullptr) return;
  mapCursor = cell;
  const int tx = HexScreenX(cell) - scrollX;
  const int ty = HexScreenY(cell) - scrollY - 87;
  PrintCentred(true, tx, ty - 6, "%s", info->title);
  if (info->path[0] == '\0') return;  // a gate: its title is the lock message
  if (game.score > 0) {
    if (game.progress.parUnlocked != 0) {
      PrintCentred(false, tx, ty + 94, "Best:% 3d", game.score);
      PrintCentred(false, tx, ty + 119, "Par:% 3d", game.par);
    } else {
      PrintCentred(false, tx, ty + 94, "Completed");
    }
  } else {
    PrintCentred(false, tx, ty + 94, "Incomplete");
  }
}

// Records the win in the slot and opens the level-complete screen.
void OpenLevelComplete(HexPuzzle& game) {
  LevelRecord* record = game.progress.Find(game.currentLevelName, true);
  const int previousBest = (record != nullptr && parActive && record->IsCompleted()) ? record->bestScore : 0;
  new WinLoseScreen(true, game.score, parActive ? game.par : 0, previousBest);
  if (record != nullptr && ProgressStore::RecordWin(record, game.score)) {
    record->bestScore = game.score;
    uint8_t moves[kUndoDepth];
    for (int i = 0; i < game.undoCount; ++i) moves[i] = static_cast<uint8_t>(game.undoRecords[i].direction);
    record->SetMoveLog(moves, game.undoCount);
  }
  SaveProgress(game.progress);
}

// Two seconds after the winning move has played, the level-complete screen opens once; until
// then the banner rises. An undo after the win clears winShown, so a later win opens it again.
void CheckLevelComplete(HexPuzzle& game) {
  const double t = game.timeNow;
  if (!game.won || game.undoCount <= 0) {
    game.winShown = 0;
    return;
  }
  const double end = game.undoRecords[game.undoCount - 1].endTime;
  if (t > end + kWinScreenDelay) {
    if (!game.winShown && game.currentLevelName[0] != '\0') OpenLevelComplete(game);
    game.winShown = 1;
  } else {
    game.winShown = 0;
  }
  if (t > end && !game.winShown) PrintCentred(true, 320, BannerY(t - end), "Level Complete!");
}

}  // namespace

int BannerY(double secondsAfterEnd) {
  const double s = secondsAfterEnd / 2.0;
  const double w = 1.0 - (1.0 - s) * (1.0 - s) * (1.0 - s);
  return kScreenHeight - static_cast<int>(kBannerRise * w);
}

int MapWindowLeft(int pictureWidth) {
  int sx = static_cast<int16_t>(scrollX - mapHomeScrollX);
  const int limit = std::min(pictureWidth, 46 * mapLimitX + 166);
  if (sx + kScreenWidth > limit) {
    const int excess = sx + kScreenWidth - limit;
    sx -= excess;
    if (mapMode) scrollX -= excess;
  }
  if (sx < 0) {
    if (mapMode) scrollX += -sx;
    sx = 0;
  }
  if (mapMode) savedMapScrollX = scrollX;
  return sx;
}

void RippleOffsets(int i, double t, bool worldMap, int* dx, int* dy) {
  if (worldMap) {
    *dx = static_cast<int>(4 * std::sin(0.9 * i + 3.7 * t) * std::sin(0.3 * i + 0.7 * t));
    *dy = static_cast<int>(1.99 * (std::sin(0.3 * i - 2.2 * t) * std::sin(0.48 * i + 0.47 * t) - 1));
  } else {
    *dx = static_cast<int>(5 * std::sin(0.5 * i + 6.2 * t) * std::sin(0.3 * i + 1.05 * t));
    *dy = static_cast<int>(2.5 * (std::sin(0.4 * i - 4.3 * t) * std::sin(0.08 * i + 1.9 * t) - 1));
  }
}

// Each row r receives the strip at (dx, r + dy) as a clipped blit would copy it: a positive dx
// leaves the rightmost dx pixels as they were, a negative one the leftmost, and a source row
// above the top edge copies nothing. The rows are moved directly in the pixel memory.
void RippleRows(SDL_Surface* surface, double t, bool worldMap) {
  if (surface == nullptr) return;
  const int width = std::min<int>(surface->w, kScreenWidth);
  const int height = std::min<int>(surface->h, kScreenHeight);
  const int bpp = surface->format->BytesPerPixel;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int i = 0; i < kScreenHeight; ++i) {
    const int r = kScreenHeight - 1 - i;
    if (r >= height) continue;
    int dx, dy;
    RippleOffsets(i, t, worldMap, &dx, &dy);
    const int sourceRow = r + dy;
    if (sourceRow < 0 || sourceRow >= height || std::abs(dx) >= width) continue;
    if (dx == 0 && dy == 0) continue;
    uint8_t* dst = pixels + r * surface->pitch;
    const uint8_t* src = pixels + sourceRow * surface->pitch;
    const int count = width - std::abs(dx);
    if (dx >= 0) {
      std::memmove(dst, src + dx * bpp, static_cast<size_t>(count) * bpp);
    } else {
      std::memmove(dst - dx * bpp, src, static_cast<size_t>(count) * bpp);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void RenderPlayScreen(HexPuzzle& game) {
  if (topMenu == nullptr || topMenu->showsPlayfield) {
    const int mapLeft = DrawBackground();
    game.timeline.DrawTimeline(game.timeNow, true);
    if (!hintShown && fadeState == 0) game.CheckHints();
    RippleRows(backSurface, game.timeNow, mapBackground);
    if (mapBackground) DrawMapOverlay(mapLeft);
    game.timeline.DrawTimeline(game.timeNow, false);
    DrawLevelStatus(game);
    DrawMapStatus(game);
    DrawMapCursor(game);
    CheckLevelComplete(game);
  }
  if (topMenu != nullptr) topMenu->Render();
  if (!mouseOutside) Print(mouseX, mouseY - 2, "%c", 127);
}

void HexPuzzle::Render() { RenderPlayScreen(*this); }
