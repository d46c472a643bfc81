// The play screen's frame: a level or the world map with its status texts, the open menu and the
// pointer. It only draws; what the frame decides was settled by the update before it.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "menus/menu.h"
#include "menus/save_notice_box.h"
#include "progress/level_info.h"
#include "progress/world_map.h"
#include "render/fade_render.h"
#include "render/play_screen.h"
#include "render/projection.h"
#include "render/scroll_render.h"
#include "render/sprite_drawing.h"
#include "render/text_band.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/shell.h"

namespace {

constexpr int kStatusLineY = 455;
// The title banner's top at the top of the screen (below the pickup count), or its distance
// from the bottom (above the par line) when Pim's cell is drawn above kTitleBannerClearance.
constexpr int kTitleBannerTop = 28;
constexpr int kTitleBannerBottomGap = 90;
constexpr int kTitleBannerClearance = 150;
// A map title at most this wide is drawn on one line.
constexpr int kMapLabelWidth = 300;
// The widest result line under it ("Incomplete", "Best: 99"), the band's padding on both sides
// together, and the least gap between a band and the screen's edge.
constexpr int kMapResultWidth = 110;
constexpr int kMapBandPad = 20;
constexpr int kMapLabelMargin = 4;

void DrawLevelStatus(const HexPuzzle& game) {
  if (mapBackground || mapMode || fadeState != 0) return;
  if (parActive) Print(0, kStatusLineY, " Par: %d   Current: %d", game.par, game.score);
  if (game.antiIceCount != 0) {
    Print(0, 0, " Anti-Ice: %d", game.antiIceCount);
  } else if (game.jumpCount != 0) {
    Print(0, 0, " Jumps: %d", game.jumpCount);
  }
}

// The completion line of the world map.
void DrawMapStatus(const HexPuzzle& game) {
  if (!mapBackground || !mapMode || fadeState != 0) return;
  char line[64];
  FormatMapStatus(line, sizeof line, game.progress.endingsSeen);
  Print(0, kStatusLineY, "%s", line);
}

void DrawMapCursor(const HexPuzzle& game) {
  const LevelInfoEntry* info = game.worldMap.levelInfo;
  if (!(info != nullptr || mouseOutside) || !mapMode || !mapBackground || topMenu != nullptr || fadeState >= 1) return;
  const HexPos cell = mouseOutside ? mapCursor : hoverCell;
  DrawSprite(false, 0, HexScreenX(cell), HexScreenY(cell), -1);
  if (info == nullptr) return;
  int tx = HexScreenX(cell) - scrollX;
  const int ty = HexScreenY(cell) - scrollY - 87;
  // Short titles read on one line; long ones keep their breaks. The band stays on the screen,
  // moved sideways from above the marker where it would leave it.
  const std::string title = TitleForLabel(info->title, kMapLabelWidth);
  int titleWidth = 0;
  int titleLines = 0;
  CentredTextSize(title.c_str(), &titleWidth, &titleLines);
  tx = KeepBandOnScreen(tx, std::max(titleWidth, kMapResultWidth) + kMapBandPad, kScreenWidth, kMapLabelMargin);
  // Over the markers around it the title reads only on a shaded band.
  PrintCentredOnBand(tx, ty - 6, title.c_str());
  if (info->path[0] == '\0') return;  // a gate: its title is the lock message
  // The result lines lie over markers and the map picture too, so they get a band of their own.
  char best[32] = "Incomplete";
  char par[32] = "";
  if (game.score > 0) {
    if (game.progress.parUnlocked != 0) {
      std::snprintf(best, sizeof best, "Best:% 3d", game.score);
      std::snprintf(par, sizeof par, "Par:% 3d", game.par);
    } else {
      std::snprintf(best, sizeof best, "Completed");
    }
  }
  const char* const lines[] = {best, par};
  PrintLinesOnBand(tx, ty + 94, lines, 2);
}

// The lost-position sign, and the hint marker once asked for: only over the level being played,
// with no menu open, before the level is won or lost.
void DrawAdvice(const HexPuzzle& game) {
  if (topMenu != nullptr || mapMode || fadeState != 0 || game.won || game.dead) return;
  const LevelAdvice& advice = game.levelAdvice;
  if (const char* sign = advice.SignText()) DrawAdviceSign(sign);
  HexPos cell;
  if (advice.HintCell(&cell)) {
    const HexPos below = Step(game.playerPos, South);
    const bool jump = cell.x == game.playerPos.x && cell.y == game.playerPos.y;
    const bool south = cell.x == below.x && cell.y == below.y;
    DrawAdviceMarker(HexScreenX(cell) - scrollX, HexScreenY(cell) - scrollY, game.timeNow,
                     jump    ? HintPointer::kJump
                     : south ? HintPointer::kBelow
                             : HintPointer::kAbove);
  }
  if (advice.NoHintKnown()) DrawAdviceSign("No hint: too many ways to search");
}

// When a level opens its title shows for a moment: at the top of the screen, or at the bottom
// when Pim stands in the top part, so the banner never hides Pim.
void DrawLevelTitle(const HexPuzzle& game) {
  // Not under a menu or help page: its age stands still there, and it shows once they close.
  if (mapBackground || mapMode || fadeState != 0 || topMenu != nullptr || game.levelTitle.empty()) return;
  const double opacity = TitleBannerOpacity(game.levelTitleAge);
  if (opacity <= 0.0) return;
  const int pimY = HexScreenY(game.playerPos) - scrollY;
  const int y = pimY < kTitleBannerClearance ? kScreenHeight - kTitleBannerBottomGap : kTitleBannerTop;
  DrawTitleBanner(game.levelTitle.c_str(), y, opacity);
}

// Until the level-complete screen opens, the banner rises after the winning move has played.
void DrawWinBanner(const HexPuzzle& game) {
  if (!game.won || game.undoCount <= 0 || game.winShown) return;
  const double end = game.undoRecords[game.undoCount - 1].endTime;
  if (game.timeNow > end) DrawLevelCompleteBanner(game.timeNow - end);
}

}  // namespace

void HexPuzzle::Render() {
  if (topMenu == nullptr || topMenu->showsPlayfield) {
    PrepareAllPictures();
    const bool pictureShown = mapBackground && mapSurface != nullptr;
    const int mapLeft = pictureShown ? MapWindowLeft(scrollX, mapHomeScrollX, mapSurface->w, mapLimitX) : 0;
    DrawPlayBackground(mapLeft);
    timeline.DrawTimeline(timeNow, true);
    RippleRows(backSurface, timeNow, mapBackground);
    if (mapBackground) DrawMapOverlay(mapLeft);
    timeline.DrawTimeline(timeNow, false);
    DrawLevelStatus(*this);
    DrawMapStatus(*this);
    DrawMapCursor(*this);
    DrawLevelTitle(*this);
    DrawWinBanner(*this);
    DrawAdvice(*this);
  }
  if (topMenu != nullptr) topMenu->Render();
  DrawSaveNotice();
  if (!mouseOutside) Print(mouseX, mouseY - 2, "%c", 127);
}
