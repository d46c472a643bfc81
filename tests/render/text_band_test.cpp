// Map labels: short titles on one line, long ones keeping their breaks, and bands kept on screen.
#include <gtest/gtest.h>

#include "render/text_band.h"
#include "resources/font.h"

namespace {

// Every printable glyph 10 pixels wide, so a line's width is 9 per character plus 1.
class TextBandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < 256; ++c) glyphRect[c] = SDL_Rect{0, 0, Uint16(c >= 32 && c < 127 ? 10 : 0), 10};
  }
  void TearDown() override {
    for (SDL_Rect& r : glyphRect) r = SDL_Rect{0, 0, 0, 0};
  }
};

TEST_F(TextBandTest, ShortTitlesJoinOnOneLineAndLongOnesKeepTheirBreaks) {
  struct Case {
    const char* title;
    int maxWidth;
    const char* label;
  };
  const Case cases[] = {
      {"Mini  Island", 300, "Mini Island"},
      {"One", 300, "One"},
      {"Beware  Feedback  Loops", 300, "Beware Feedback Loops"},
      {"A very long title  that goes on and on", 200, "A very long title  that goes on and on"},
      {"", 300, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TitleForLabel(c.title, c.maxWidth), c.label);
  }
  EXPECT_EQ(TitleForLabel(nullptr, 300), "");
}

TEST_F(TextBandTest, BandsStayOnTheScreen) {
  struct Case {
    int x, width, centre;
  };
  const Case cases[] = {
      {320, 200, 320},  // in the middle: unmoved
      {630, 200, 536},  // past the right edge: moved left, 4 pixels from it
      {10, 200, 104},   // past the left edge: moved right
      {104, 200, 104},  // touching the margin: unmoved
      {400, 700, 320},  // wider than the screen: centred
      {639, 1, 635},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const int centre = KeepBandOnScreen(c.x, c.width, 640, 4);
    EXPECT_EQ(centre, c.centre);
    if (c.width <= 632) {
      EXPECT_GE(centre - c.width / 2, 4);
      EXPECT_LE(centre - c.width / 2 + c.width, 636);
    }
  }
}

}  // namespace
