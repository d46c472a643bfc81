// The level editor's frame: the level as in play, the cursor, the palette, the proof, the name and the bottom bar.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "editor/palette.h"
#include "editor/share_code_box.h"
#include "menus/hint_message.h"
#include "progress/own_level_files.h"
#include "render/play_screen.h"
#include "render/projection.h"
#include "render/sprite_drawing.h"
#include "render/text_band.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/platform.h"

namespace {

constexpr int kLineY = 2;

// The editor's help page: every key, and what the pointer does. Every double space breaks a line.
constexpr const char* kHelpHeading = "Level editor:";
constexpr const char* kHelpBody =
    "Cursor: q w e / a s d or the arrow keys, or point  "
    "Move the whole level: Shift with those keys  "
    "Palette: Tab and Shift+Tab, or click an entry  "
    "Put: Space or Return (left button, held to paint)  "
    "Erase: x, Delete or Backspace (right button)  "
    "Tools: p pen, l line, r rectangle  "
    "Line or rectangle: Space at each corner in turn,  "
    "or press the left button at one and let go at the other  "
    "Undo z, redo y, name n, save F2, share code c  "
    "Best solution v, test play F5, this page F1 or h  "
    "My Levels (play, share, enter a code) Escape";
constexpr int kHelpLines = 11;

// A sprite anchored at a screen point (DrawSprite takes world pixels).
void SpriteAt(int index, int x, int y) { DrawSprite(false, index, x + scrollX, y + scrollY, -1); }

void DrawEntryPicture(const PaletteEntry& e, int x, int y) {
  switch (e.kind) {
    case PaletteEntry::Kind::Tile:
      if (e.value == Empty) {
        Print(x - 14, y - 12, "~~~");
      } else {
        SpriteAt(e.value, x, y);
      }
      break;
    case PaletteEntry::Kind::Item:
      SpriteAt(Floor, x, y);
      SpriteAt(e.value == AntiIce ? 59 : 39, x, y);
      break;
    case PaletteEntry::Kind::Start:
      SpriteAt(Floor, x, y);
      DrawPim(false, 3, 0, x + scrollX, y + scrollY, 0);
      break;
  }
}

void DrawPalette(int selected, int hover) {
  ShadeRect(500, 0, 140, 424, 150);
  for (int i = 0; i < kPaletteSize; ++i) {
    const int x = 535 + 64 * (i % 2);
    const int y = 46 + 38 * (i / 2) + 26;
    DrawEntryPicture(kPalette[i], x, y);
  }
  // The selected entry wears the level's cursor, over its neighbours.
  SpriteAt(0, 535 + 64 * (selected % 2), 46 + 38 * (selected / 2) + 26);
  // The selected entry's name over the palette, and the one under the pointer while it points
  // at another.
  const int named = hover >= 0 ? hover : selected;
  PrintCentred(false, 570, kLineY, "Palette");
  PrintCentred(false, 570, kLineY + 21, "%s", kPalette[named].name);
}

void DrawProof(const ProofReport& r) {
  char line[96];
  char figures[96] = "";
  switch (r.state) {
    case ProofState::Searching:
    case ProofState::Cancelled:
      std::snprintf(line, sizeof line, "Proving... %llu positions", static_cast<unsigned long long>(r.positions));
      break;
    case ProofState::Winnable:
      std::snprintf(line, sizeof line, "Winnable in %d moves, best score %d", r.moves, r.bestScore);
      std::snprintf(figures, sizeof figures, "Difficulty %.1f, %llu of %llu positions dead ends", r.difficulty,
                    static_cast<unsigned long long>(r.deadEnds), static_cast<unsigned long long>(r.positions));
      break;
    case ProofState::Unwinnable:
      std::snprintf(line, sizeof line, "Cannot be won");
      std::snprintf(figures, sizeof figures,
                    r.positions == 1 ? "%llu position, a dead end" : "%llu positions, all dead ends",
                    static_cast<unsigned long long>(r.positions));
      break;
    case ProofState::TooBig:
      std::snprintf(line, sizeof line, "Too big to prove (over %zu MB)", r.memoryBound >> 20);
      break;
  }
  const int w = TextWidth(line) > TextWidth(figures) ? TextWidth(line) : TextWidth(figures);
  ShadeRect(0, 0, w + 16, figures[0] ? 2 * kFontBandHeight + 4 : kFontBandHeight + 4, 150);
  Print(6, kLineY, "%s", line);
  if (figures[0]) Print(6, kLineY + kFontBandHeight, "%s", figures);
}

}  // namespace

void LevelEditor::Render() const {
  PrepareAllPictures();
  DrawPlayBackground(0);
  if (scene) scene->DrawTimeline(clock, true);
  RippleRows(backSurface, clock, false);
  if (scene) scene->DrawTimeline(clock, false);
  // The cursor as the world map's, over the cell (on a raised tile's top), and over every cell
  // a pending line or rectangle would fill.
  std::vector<HexPos> marked = PendingCells();
  if (!solutionLevel) marked.push_back(cursor);
  for (HexPos cell : marked) {
    const int lift = draft.Level().IsRaised(cell) ? -22 : 0;
    DrawSprite(false, 0, HexScreenX(cell), HexScreenY(cell) + lift, -1);
  }

  DrawPalette(selected, hoverEntry);
  DrawProof(report);
  const int nameY = 3 * kFontBandHeight - 8;
  ShadeRect(0, nameY - 2, 320, kFontBandHeight, 150);
  if (naming) {
    Print(6, nameY, "Name: %s_   (Return)", draft.name.c_str());
  } else {
    Print(6, nameY, "Level: %s", draft.name.c_str());
  }
  if (solutionLevel) {
    char line[64];
    std::snprintf(line, sizeof line, "Solution: move %d of %d (any key stops)", solutionMade,
                  static_cast<int>(solutionMoves.size()));
    PrintCentredOnBand(250, 362, line);
  }
  if (!notice.empty()) PrintCentredOnBand(kScreenWidth / 2, 392, notice.c_str());

  // The tool row runs under the level and the palette.
  ShadeRect(0, 424, kScreenWidth, 28, 150);
  ShadeRect(0, 452, kScreenWidth, 28, 170);
  const EditorButton chosen = tool == EditorTool::Pen    ? EditorButton::Pen
                              : tool == EditorTool::Line ? EditorButton::Line
                                                         : EditorButton::Rectangle;
  for (int b = 0; b < static_cast<int>(EditorButton::Count); ++b) {
    const auto button = static_cast<EditorButton>(b);
    const ButtonBox box = ButtonAt(button);
    // The tool in use is underlined.
    if (button == chosen) {
      SDL_Rect line = {static_cast<Sint16>(box.x), static_cast<Sint16>(box.y + kFontBandHeight - 4),
                       static_cast<Uint16>(box.w), 2};
      SDL_FillRect(backSurface, &line, SDL_MapRGB(backSurface->format, 240, 220, 120));
    }
    Print(box.x, box.y, "%s", ButtonText(button));
  }
  if (showingHelp) {
    // The page over a darkened editor, as the game's pages over a level.
    ShadeRect(0, 0, kScreenWidth, kScreenHeight, 140);
    ShadeRect(0, 452, kScreenWidth, 28, 255);
    DrawHelpBox(0, 60, kHelpHeading, kHelpBody, kHelpLines);
    Print(480, 455, "Press any key");
  }
  // The code as saved beside the level (F2 writes it there too).
  if (!shownCode.empty())
    DrawShareCodeBox(shownCode, "F2 saves it beside the level, in " + OwnLevelCodePath(draft.name));
}
