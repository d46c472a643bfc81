// The font picture (glyphs 33..129 in 25-pixel bands, outlined; 127 the pointer, 128 and 129 the
// up and down arrows) and big text.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

constexpr int kGlyphBand = 25;
constexpr int kFirstGlyph = 33;
constexpr int kPointerGlyph = 127;
constexpr int kUpArrowGlyph = 128;
constexpr int kDownArrowGlyph = 129;
constexpr int kLastGlyph = kDownArrowGlyph;

struct GlyphBox {
  int x = 0, y = 0, w = 0;
};

struct FontSheet {
  Picture picture;
  std::vector<GlyphBox> boxes;  // one per code 33..129, as the game's scan finds them
};

// Renders the sheet from the font file at fontPath. False (with a message) when FreeType or
// the font cannot be used.
bool DrawFontSheet(const std::string& fontPath, FontSheet* out);

// Renders a text with FreeType into a picture: filled with the shader's colours, outlined in
// outline colour `radius` pixels wide. Used for the title. Returns an empty picture on failure.
Picture RenderBigText(const std::string& fontPath, const std::string& text, int pixelSize, Rgb top, Rgb bottom,
                      Rgb outline, double radius);

// Draws text with the sheet's glyphs (as the game does: each glyph advances by its width - 1).
void DrawSheetText(Picture& target, const FontSheet& font, int x, int y, const std::string& text);
