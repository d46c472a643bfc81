// The font: scanning a hand-made glyph sheet, text widths, drawing and the three alignments.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/font.h"
#include "resources/graphics.h"
#include "surface_helpers.h"

namespace {

constexpr int kBand = 25;

// Glyph c of the hand-made sheets: a solid block in its own colour, 'W' ten pixels wide.
int GlyphWidth(int c) { return c == 'W' ? 10 : 3 + c % 5; }
int GlyphHeight(int c) { return 6 + c % 19; }
Uint32 GlyphColour(SDL_Surface* surface, int c) { return SDL_MapRGB(surface->format, Uint8(c), Uint8(255 - c), 90); }

// Draws glyphs 33..127 into a sheet of the key colour the way the scan expects them: left to
// right, one background column apart, in bands of 25 pixels, at most 24 high. Returns where each glyph went.
std::map<int, SDL_Rect> LayOutGlyphs(SDL_Surface* sheet) {
  std::map<int, SDL_Rect> placed;
  int x = 0, y = 0;
  for (int c = 33; c <= 127; ++c) {
    const int w = GlyphWidth(c);
    if (x + w > sheet->w) {
      x = 0;
      y += kBand;
    }
    if (y >= sheet->h) break;
    // The sheet's bottom row stays background: its bottom-left pixel defines the background.
    const int h = std::min(GlyphHeight(c), sheet->h - 1 - y);
    Fill(sheet, x, y, w, h, GlyphColour(sheet, c));
    placed[c] = SDL_Rect{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    x += w + 1;
  }
  return placed;
}

SDL_Surface* MakeSheet(int w, int h) {
  SDL_Surface* sheet = MakeSurface(w, h, 31, 39, 135);
  SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, SDL_MapRGB(sheet->format, 31, 39, 135));
  return sheet;
}

void ExpectRect(const SDL_Rect& actual, const SDL_Rect& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.w, expected.w);
  EXPECT_EQ(actual.h, expected.h);
}

// Installs a font sheet and a private back surface for one test, and restores both after.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFont = fontSurface;
    savedBack = backSurface;
    back = MakeSurface(640, 480, 0, 0, 0);
    backSurface = back;
  }
  void TearDown() override {
    fontSurface = savedFont;
    backSurface = savedBack;
    SDL_FreeSurface(back);
    if (sheet) SDL_FreeSurface(sheet);
    ScanFont();
  }
  // A sheet that holds every glyph, the third band only 12 pixels high.
  void UseFullSheet() {
    sheet = MakeSheet(250, 2 * kBand + 12);
    placed = LayOutGlyphs(sheet);
    fontSurface = sheet;
    ScanFont();
  }
  // Leftmost drawn column in a row of the back surface, or -1.
  int FirstInk(int row) const {
    for (int x = 0; x < back->w; ++x) {
      if (RgbAt(back, x, row) != 0) return x;
    }
    return -1;
  }
  Uint32 Rgb(int c) const {
    Uint8 r, g, b;
    SDL_GetRGB(GlyphColour(sheet, c), sheet->format, &r, &g, &b);
    return Uint32(r) << 16 | Uint32(g) << 8 | b;
  }
  bool Blank() const {
    for (int y = 0; y < back->h; ++y) {
      if (FirstInk(y) != -1) return false;
    }
    return true;
  }

  SDL_Surface* back = nullptr;
  SDL_Surface* sheet = nullptr;
  std::map<int, SDL_Rect> placed;

 private:
  SDL_Surface* savedFont = nullptr;
  SDL_Surface* savedBack = nullptr;
};

TEST_F(FontTest, ScanFindsEveryGlyphOfAFullSheet) {
  UseFullSheet();
  ASSERT_EQ(placed.size(), 95u);
  ASSERT_GT(placed[127].y, 2 * kBand - 1) << "the layout must reach the short third band";
  for (int c = 33; c <= 127; ++c) {
    SCOPED_TRACE(c);
    ExpectRect(glyphRect[c], placed[c]);
  }
  const SDL_Rect& last = placed[127];
  ExpectRect(glyphRect[int(' ')], SDL_Rect{Sint16(last.x + last.w), last.y, placed['j'].w, 0});
  for (int c : {0, 1, 31, 128, 200, 255}) ExpectRect(glyphRect[c], SDL_Rect{0, 0, 0, 0});
}

TEST_F(FontTest, SheetTooSmallLeavesTheRestEmpty) {
  // One band and a 5-pixel sliver: the later codes and the space get nothing.
  sheet = MakeSheet(100, kBand + 5);
  placed = LayOutGlyphs(sheet);
  fontSurface = sheet;
  ScanFont();
  ASSERT_LT(placed.size(), 95u);
  for (int c = 33; c <= 127; ++c) {
    SCOPED_TRACE(c);
    ExpectRect(glyphRect[c], placed.count(c) ? placed[c] : SDL_Rect{0, 0, 0, 0});
  }
  ExpectRect(glyphRect[int(' ')], SDL_Rect{0, 0, 0, 0});
}

TEST_F(FontTest, GlyphTouchingTheRightEdgeStopsThere) {
  sheet = MakeSheet(10, kBand);
  Fill(sheet, 6, 0, 4, 7, GlyphColour(sheet, '!'));
  fontSurface = sheet;
  ScanFont();
  ExpectRect(glyphRect[int('!')], SDL_Rect{6, 0, 4, 7});
  ExpectRect(glyphRect[int('"')], SDL_Rect{0, 0, 0, 0});
  ExpectRect(glyphRect[int(' ')], SDL_Rect{0, 0, 0, 0});
}

TEST_F(FontTest, NoFontPictureMeansNoGlyphs) {
  fontSurface = nullptr;
  ScanFont();
  for (int c = 0; c < 256; ++c) EXPECT_EQ(glyphRect[c].w, 0) << c;
  EXPECT_EQ(TextWidth("abc"), -3);
  DrawText(10, 10, "abc");
  EXPECT_TRUE(Blank());
}

TEST_F(FontTest, TextWidthSumsGlyphWidthsLessOne) {
  UseFullSheet();
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"", 0},
      {"W", 9},
      {"\x01\x01\x01", -3},
      {"\xC8", -1},
      {"WW", 18},
      {" ", GlyphWidth('j') - 1},
      {"W W", 18 + GlyphWidth('j') - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextWidth(c.text), c.expected) << c.text;
}

TEST_F(FontTest, DrawTextOverlapsNeighboursByOneColumn) {
  UseFullSheet();
  DrawText(50, 60, "");
  EXPECT_TRUE(Blank());

  struct Case {
    const char* text;
    std::vector<int> pens;  // where each visible glyph starts, relative to the text's x
  };
  const int wA = GlyphWidth('A'), wj = GlyphWidth('j');
  const Case cases[] = {
      {"AB", {0, wA - 1}},
      {"A\x01"
       "B",
       {0, wA - 2}},  // a code without a glyph moves one pixel left
      {"A B", {0, wA - 1 + wj - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SDL_FillRect(back, nullptr, 0);
    DrawText(50, 60, c.text);
    EXPECT_EQ(FirstInk(60), 50);
    EXPECT_EQ(RgbAt(back, 50 + c.pens[1], 60), Rgb('B'));
    EXPECT_EQ(RgbAt(back, 50 + c.pens[1] - 1, 60), c.pens[1] - 1 < wA ? Rgb('A') : 0u);
    EXPECT_EQ(RgbAt(back, 50 + c.pens[1] + GlyphWidth('B'), 60), 0u) << "nothing after the last glyph";
    EXPECT_EQ(RgbAt(back, 49, 60), 0u);
    EXPECT_EQ(RgbAt(back, 50, 60 + std::min(GlyphHeight('A'), kBand)), 0u) << "glyph height kept";
  }
}

TEST_F(FontTest, PrintAndPrintRightFormatThenAlign) {
  UseFullSheet();
  Print(100, 30, "%d-%s", 7, "ab");
  const int width = TextWidth("7-ab");
  EXPECT_EQ(FirstInk(30), 100);
  EXPECT_EQ(RgbAt(back, 100, 30), Rgb('7'));
  SDL_FillRect(back, nullptr, 0);
  PrintRight(300, 30, "%d-%s", 7, "ab");
  EXPECT_EQ(FirstInk(30), 300 - width);
  EXPECT_EQ(RgbAt(back, 300 - width, 30), Rgb('7'));
}

TEST_F(FontTest, FormattedTextIsCutToItsBuffer) {
  UseFullSheet();
  // Each glyph-less code moves the pen one pixel left, so the 'W' after them lands at a
  // known place, unless it is the 1000th character, which the buffer cannot hold.
  const std::string fits(kTextBufferSize - 2, '\x01');
  const std::string overflows(kTextBufferSize - 1, '\x01');
  Print(1100, 200, "%sW", fits.c_str());
  EXPECT_EQ(FirstInk(200), 1100 - int(fits.size()));
  SDL_FillRect(back, nullptr, 0);
  Print(1100, 200, "%sW", overflows.c_str());
  PrintRight(1100, 200, "%sW", overflows.c_str());
  PrintCentred(true, 1100, 200, "%sW", overflows.c_str());
  EXPECT_TRUE(Blank());
}

TEST_F(FontTest, PrintCentredSplitsAtDoubleSpaces) {
  UseFullSheet();
  const int x = 320, y = 100;
  const int wj = GlyphWidth('j');
  struct Case {
    const char* what;
    bool multiline;
    const char* text;
    std::vector<std::string> lines;  // expected lines, top to bottom
  };
  const Case cases[] = {
      {"a single space never splits", true, "Level Complete!", {"Level Complete!"}},
      {"double space starts a second line", true, "ab  cd", {"ab", "cd"}},
      {"three spaces leave a space at the start", true, "ab   cd", {"ab", " cd"}},
      {"three lines", true, "Go  on  now", {"Go", "on", "now"}},
      {"without multiline a double space is drawn", false, "ab  cd", {"ab  cd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_FillRect(back, nullptr, 0);
    PrintCentred(c.multiline, x, y, "%s", c.text);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = c.lines[i];
      const int start = x - TextWidth(line.c_str()) / 2;
      const int leadingSpace = line[0] == ' ' ? wj - 1 : 0;
      EXPECT_EQ(FirstInk(y + 25 * int(i)), start + leadingSpace) << line;
      EXPECT_EQ(RgbAt(back, start + leadingSpace, y + 25 * int(i)), Rgb(line[leadingSpace ? 1 : 0])) << line;
    }
    EXPECT_EQ(FirstInk(y + 25 * int(c.lines.size())), -1) << "no further line";
  }
}

// What the text hook sees: each run once, formatted, where its first glyph goes.
std::vector<std::string> seenTexts;
std::vector<std::pair<int, int>> seenPlaces;
void RecordText(int x, int y, const char* text, size_t length) {
  seenTexts.emplace_back(text, length);
  seenPlaces.emplace_back(x, y);
}

TEST_F(FontTest, TextHookSeesEveryRunAsDrawn) {
  UseFullSheet();
  seenTexts.clear();
  seenPlaces.clear();
  textDrawnHook = RecordText;
  Print(10, 20, "Score: %d", 42);
  PrintRight(600, 40, "%s", "ab");
  PrintCentred(true, 320, 100, "Well Done!  Level Completed!");
  DrawText(5, 5, "");
  textDrawnHook = nullptr;
  Print(10, 20, "unseen");
  const std::vector<std::string> texts = {"Score: 42", "ab", "Well Done!", "Level Completed!"};
  EXPECT_EQ(seenTexts, texts);
  ASSERT_EQ(seenPlaces.size(), texts.size());
  EXPECT_EQ(seenPlaces[0], std::make_pair(10, 20));
  EXPECT_EQ(seenPlaces[1], std::make_pair(600 - TextWidth("ab"), 40));
  EXPECT_EQ(seenPlaces[2], std::make_pair(320 - TextWidth("Well Done!") / 2, 100));
  EXPECT_EQ(seenPlaces[3], std::make_pair(320 - TextWidth("Level Completed!") / 2, 125));
}

TEST_F(FontTest, CentringTruncatesHalfWidthsTowardZero) {
  UseFullSheet();
  // "W" measures 9: it starts at x - 4.
  PrintCentred(false, 320, 100, "W");
  EXPECT_EQ(FirstInk(100), 316);
  // Twelve glyph-less codes and "W" measure -3: the text starts at x + 1, so the 'W' is drawn
  // twelve pixels further left.
  SDL_FillRect(back, nullptr, 0);
  PrintCentred(true, 320, 100, "%sW", std::string(12, '\x02').c_str());
  EXPECT_EQ(FirstInk(100), 321 - 12);
}

}  // namespace
