// The level editor's frame: the level as in play, the cursor, the palette, the proof, the name and the bottom bar.
#include <SDL.h>

#include <cstdio>

#include "editor/level_editor.h"
#include "editor/palette.h"
#include "render/play_screen.h"
#include "render/projection.h"
#include "render/sprite_drawing.h"
#include "render/text_band.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/platform.h"

namespace {

constexpr int kLineY = 2;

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
  ShadeRect(500, 0, 140, 452, 150);
  PrintCentred(false, 570, kLineY, "Palette");
  for (int i = 0; i < kPaletteSize; ++i) {
    const int x = 535 + 64 * (i % 2);
    const int y = 46 + 38 * (i / 2) + 26;
    DrawEntryPicture(kPalette[i], x, y);
  }
  // The selected entry wears the level's cursor, over its neighbours.
  SpriteAt(0, 535 + 64 * (selected % 2), 46 + 38 * (selected / 2) + 26);
  // The selected entry's name, and the one under the pointer while it points at another.
  const int named = hover >= 0 ? hover : selected;
  PrintCentred(false, 570, 46 + 38 * (kPaletteSize / 2) + 4, "%s", kPalette[named].name);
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
  // The cursor as the world map's, over the cell (on a raised tile's top).
  const int lift = draft.Level().IsRaised(cursor) ? -22 : 0;
  DrawSprite(false, 0, HexScreenX(cursor), HexScreenY(cursor) + lift, -1);

  DrawPalette(selected, hoverEntry);
  DrawProof(report);
  const int nameY = 3 * kFontBandHeight - 8;
  ShadeRect(0, nameY - 2, 320, kFontBandHeight, 150);
  if (naming) {
    Print(6, nameY, "Name: %s_   (Return)", draft.name.c_str());
  } else {
    Print(6, nameY, "Level: %s", draft.name.c_str());
  }
  if (!notice.empty()) PrintCentredOnBand(kScreenWidth / 2, 405, notice.c_str());

  ShadeRect(0, 452, kScreenWidth, 28, 170);
  for (int b = 0; b < static_cast<int>(EditorButton::Count); ++b) {
    const auto button = static_cast<EditorButton>(b);
    Print(ButtonAt(button).x, 455, "%s", ButtonText(button));
  }
}
