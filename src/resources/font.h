// The bitmap font: glyphs found by scanning fontSurface, and text drawn into backSurface.
#pragma once

#include <SDL.h>

#include <cstddef>

// Formatted text is cut to this buffer, terminator included.
constexpr int kTextBufferSize = 1000;
// Height of a glyph band in the font picture, and the line spacing of centred text.
constexpr int kFontBandHeight = 25;

// Glyphs after the pointer (127) in the font picture: arrows pointing up and down. A picture
// without them leaves their rectangles zero.
constexpr int kUpArrowGlyph = 128;
constexpr int kDownArrowGlyph = 129;

// Indexed by the character's byte value as unsigned. Codes 33..127 hold glyphs after ScanFont,
// and 128..129 when the picture has them; 32 (space) has zero height and the width of 'j' once
// the scan reached 127; every other code is a zero rectangle.
extern SDL_Rect glyphRect[256];

// Sees each run of text as it is drawn, formatted, with the top-left corner of its first glyph
// (length characters of text, not terminated); null, the default, sees nothing. The browser
// build's test reads the words on the screen through it.
extern void (*textDrawnHook)(int x, int y, const char* text, size_t length);

// Fills glyphRect from fontSurface (all zero when there is no font picture).
void ScanFont();
// The sum of (glyph width - 1) over the text's characters.
int TextWidth(const char* text);
// Draws text into backSurface with its first glyph's top-left corner at (x, y).
void DrawText(int x, int y, const char* text);
// printf-style text from (x, y).
void Print(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// printf-style text ending at x.
void PrintRight(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// printf-style text centred on x; with multiline, each double space starts a new line 25 pixels
// lower.
void PrintCentred(bool multiline, int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
