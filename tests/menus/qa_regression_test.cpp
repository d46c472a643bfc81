// Regressions found by playing the built game: screens that looked wrong with the real font.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menus/credit_lines.h"
#include "menus/help_pages.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/image_loader.h"

namespace {

// The ending draws a heading left-aligned from this x and its entry right-aligned to end here.
constexpr int kHeadingX = 128;
constexpr int kEntryRight = 512;

std::vector<unsigned char> ReadWhole(const char* path) {
  std::vector<unsigned char> bytes;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  unsigned char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(file);
  return bytes;
}

// Loads the game's generated font and scans it; puts the previous font tables back afterwards,
// so the other menu tests keep the font they expect.
class BuiltFont : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedGlyphs, glyphRect, sizeof savedGlyphs);
    savedFont = fontSurface;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE), nullptr);
    const std::vector<unsigned char> bytes = ReadWhole(PEBBLESKIP_GAME_DIR "/graphics/font.dat");
    ASSERT_FALSE(bytes.empty()) << "the game data (font.dat) is built before the tests run";
    fontSurface = LoadImageFromMemory(bytes.data(), bytes.size(), true);
    ASSERT_NE(fontSurface, nullptr);
    ScanFont();
  }
  void TearDown() override {
    if (fontSurface != savedFont) SDL_FreeSurface(fontSurface);
    fontSurface = savedFont;
    std::memcpy(glyphRect, savedGlyphs, sizeof savedGlyphs);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Rect savedGlyphs[256];
  SDL_Surface* savedFont = nullptr;
};

// A credits heading shares its row with the entry on the next line; with the generated font
// "Design & Direction:" used to run into its entry with no gap between them.
TEST_F(BuiltFont, EveryCreditsHeadingLeavesRoomBeforeItsEntry) {
  const int gap = TextWidth(" ");
  ASSERT_GT(gap, 0);
  int pairs = 0;
  for (int ending = 0; ending < 2; ++ending)
    for (int i = 0; i + 1 < kCreditLineCount; ++i) {
      const char* heading = EndingLine(i, ending == 1);
      const char* entry = EndingLine(i + 1, ending == 1);
      if (heading[0] != '<' || entry[0] != '>') continue;
      ++pairs;
      const int headingEnd = kHeadingX + TextWidth(heading + 1);
      const int entryStart = kEntryRight - TextWidth(entry + 1);
      EXPECT_LE(headingEnd + gap, entryStart) << "line " << i << ": " << heading << " / " << entry;
    }
  EXPECT_GT(pairs, 0);
}

// Entries are right-aligned; a long one (a library's full name) must not reach left of the
// headings' column, where it would read as a heading of its own.
TEST_F(BuiltFont, EveryCreditsEntryStaysRightOfTheHeadingColumn) {
  int entries = 0;
  for (int ending = 0; ending < 2; ++ending)
    for (int i = 0; i < kCreditLineCount; ++i) {
      const char* entry = EndingLine(i, ending == 1);
      if (entry[0] != '>') continue;
      ++entries;
      EXPECT_GE(kEntryRight - TextWidth(entry + 1), kHeadingX) << "line " << i << ": " << entry;
    }
  EXPECT_GT(entries, 0);
}

// Every line of every help page, for both sets of controls, fits inside the message box (604
// pixels wide, text centred on the screen) and the box ends above "Press any key".
TEST_F(BuiltFont, EveryHelpPageLineFitsItsBox) {
  constexpr int kBoxWidth = 604;
  constexpr int kMostLines = 12;
  for (ControlSet set : {ControlSet::Desktop, ControlSet::Console})
    for (int page = 0; page < kHelpPageCount; ++page) {
      const char* text = HelpPageText(page, set);
      if (!text) continue;
      const char* bar = std::strchr(text, '|');
      const std::string body = bar ? bar + 1 : text;
      int lines = 0;
      for (size_t start = 0; start != std::string::npos;) {
        const size_t end = body.find("  ", start);
        const std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++lines;
        EXPECT_LE(TextWidth(line.c_str()), kBoxWidth - 8) << "page " << page << ": " << line;
        start = end == std::string::npos ? end : end + 2;
      }
      EXPECT_LE(lines, kMostLines) << "page " << page;
    }
}

}  // namespace
