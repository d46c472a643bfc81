// The bitmap font: glyphs found by scanning fontSurface, and text drawn into backSurface.
#include "resources/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "resources/graphics.h"
#include "resources/pixel_access.h"
#include "resources/platform.h"

SDL_Rect glyphRect[256];
void (*textDrawnHook)(int x, int y, const char* text, size_t length) = nullptr;

namespace {

constexpr int kFirstGlyph = 33;
// The pointer; the glyphs after it (the arrows) are optional, so an older sheet still scans.
constexpr int kPointerGlyph = 127;
constexpr int kLastGlyph = kDownArrowGlyph;

const SDL_Rect& GlyphOf(char c) { return glyphRect[static_cast<unsigned char>(c)]; }

// Formats into buffer, cutting the text to the buffer's size.
void FormatText(char (&buffer)[kTextBufferSize], const char* format, va_list args) {
  if (!format) {
    buffer[0] = 0;
    return;
  }
  if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = 0;
}

// Draws the first length characters of text.
void DrawSpan(int x, int y, const char* text, size_t length) {
  if (textDrawnHook && length > 0) textDrawnHook(x, y, text, length);
  for (size_t i = 0; i < length; ++i) {
    SDL_Rect source = GlyphOf(text[i]);
    if (fontSurface && backSurface && source.w > 0 && source.h > 0) {
      SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
      SDL_BlitSurface(fontSurface, &source, backSurface, &target);
    }
    x += source.w - 1;
  }
}

int SpanWidth(const char* text, size_t length) {
  int width = 0;
  for (size_t i = 0; i < length; ++i) width += GlyphOf(text[i]).w - 1;
  return width;
}

}  // namespace

void ScanFont() {
  std::memset(glyphRect, 0, sizeof glyphRect);
  SDL_Surface* sheet = fontSurface;
  if (!sheet) return;
  const int width = sheet->w;
  const int height = sheet->h;
  int bandHeight = kFontBandHeight;
  int x = -1;
  int y = 0;
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
    do {
      ++x;
      if (x >= width) {
        x = 0;
        y += bandHeight;
      }
      // The picture holds no more glyphs: the rest, space included, stay empty.
      if (y >= height) return;
      if (y + bandHeight > height) bandHeight = height - y;
    } while (IsBackground(sheet, x, y, 1, bandHeight));
    int w = 1;
    while (x + w < width && !IsBackground(sheet, x + w, y, 1, bandHeight)) ++w;
    int h = bandHeight;
    while (h > 1 && IsBackground(sheet, x, y + h - 1, w, 1)) --h;
    glyphRect[c] = SDL_Rect{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    x += w;
    if (c == kPointerGlyph) glyphRect[int(' ')] = SDL_Rect{Sint16(x), Sint16(y), glyphRect[int('j')].w, 0};
  }
}

int TextWidth(const char* text) { return text ? SpanWidth(text, std::strlen(text)) : 0; }

void DrawText(int x, int y, const char* text) {
  if (text) DrawSpan(x, y, text, std::strlen(text));
}

void Print(int x, int y, const char* format, ...) {
  char buffer[kTextBufferSize];
  va_list args;
  va_start(args, format);
  FormatText(buffer, format, args);
  va_end(args);
  DrawText(x, y, buffer);
}

void PrintRight(int x, int y, const char* format, ...) {
  char buffer[kTextBufferSize];
  va_list args;
  va_start(args, format);
  FormatText(buffer, format, args);
  va_end(args);
  DrawText(x - TextWidth(buffer), y, buffer);
}

void PrintCentred(bool multiline, int x, int y, const char* format, ...) {
  char buffer[kTextBufferSize];
  va_list args;
  va_start(args, format);
  FormatText(buffer, format, args);
  va_end(args);
  const char* line = buffer;
  // Line breaks exist only where the text holds a double space.
  const char* gap;
  while (multiline && (gap = std::strstr(line, "  ")) != nullptr) {
    const size_t length = size_t(gap - line);
    DrawSpan(x - SpanWidth(line, length) / 2, y, line, length);
    line = gap + 2;
    y += kFontBandHeight;
  }
  DrawText(x - TextWidth(line) / 2, y, line);
}
