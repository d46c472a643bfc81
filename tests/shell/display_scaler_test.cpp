// Display scaling: the scales that fit a desktop, full-screen placement, the pointer's way back and the scaled copy.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_state.h"
#include "shell/display_scaler.h"
#include "shell/shell.h"
#include "shell_fixture.h"

namespace {

// Checks how the 640x480 back surface is placed on a window or desktop, how pointer positions
// travel back through that placement, and how the pixels are copied with it. The DisplayLayout is
// what ties these together: WindowLayout, FullscreenLayout and FilledLayout make one, and
// ScreenToBack, BackToScreen and ScaledCopy work from it, with scale 0 marking a smoothly resized
// picture. The last two tests go through the shell's globals, using DispatchEvent and
// SetVideoMode, and so save the globals they change and restore them afterwards.
TEST(DisplayScalerTest, LargestWindowScaleLeavesRoomForTheDesktopsBars) {
  struct Case {
    int width;
    int height;
    int scale;
  };
  const Case cases[] = {
      {0, 0, 1},                         // unknown desktop
      {640, 480, 1},                     // the console's own screen
      {1024, 768, 1},                    // 2x needs 1280 x 960
      {1366, 768, 1},  {1920, 1080, 2},  // 960 + bars fits 1080; 3x does not
      {1280, 1024, 2},                   // exactly 960 + 64
      {1280, 1023, 1},                   // one line short of the bars
      {2560, 1440, 2},                   // 3x would fill the whole height
      {3840, 2160, 4}, {100000, 100000, kMaxWindowScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(LargestWindowScale(c.width, c.height), c.scale);
  }
}

TEST(DisplayScalerTest, FullScreenIsTheLargestScaleCentredWithBorders) {
  struct Case {
    int width;
    int height;
    int scale;
    int offsetX;
    int offsetY;
  };
  // Each offset is half of what the picture leaves over, rounded down. For 1921x1081 at 2x that is
  // (1921 - 1280) / 2 = 320 and (1081 - 960) / 2 = 60, leaving 321 columns on the right and 61
  // rows below.
  const Case cases[] = {
      {640, 480, 1, 0, 0},       {800, 600, 1, 80, 60},    {1280, 960, 2, 0, 0},  // a 2x window has no borders
      {1280, 1024, 2, 0, 32},    {1920, 1080, 2, 320, 60}, {1920, 1440, 3, 0, 0}, {2560, 1440, 3, 320, 0},
      {3840, 2160, 4, 640, 120}, {1921, 1081, 2, 320, 60},  // odd border pixels go right and below
      {320, 240, 1, 0, 0},                                  // smaller than the picture: unscaled at the top left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const DisplayLayout layout = FullscreenLayout(c.width, c.height);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.offsetX, c.offsetX);
    EXPECT_EQ(layout.offsetY, c.offsetY);
    EXPECT_EQ(layout.screenWidth, c.width);
    EXPECT_EQ(layout.screenHeight, c.height);
  }
  // A screen of exactly the window's size must give the window's scale.
  for (int scale = 1; scale <= 4; ++scale) {
    const DisplayLayout window = WindowLayout(scale);
    const DisplayLayout same = FullscreenLayout(640 * scale, 480 * scale);
    EXPECT_EQ(window.scale, same.scale);
    EXPECT_EQ(window.offsetX, 0);
    EXPECT_EQ(window.offsetY, 0);
    EXPECT_EQ(window.screenWidth, 640 * scale);
    EXPECT_EQ(window.screenHeight, 480 * scale);
  }
}

// The largest picture of the 4:3 shape on a screen: sharp where a whole scale fills it, smooth
// otherwise; centred.
TEST(DisplayScalerTest, FilledLayoutIsTheLargestPictureOfTheSameShape) {
  struct Case {
    int width, height;
    int scale;  // 0: smoothly resized
    int pictureWidth, pictureHeight, offsetX, offsetY;
  };
  // On 1366x768 the height decides: 768 * 4 / 3 = 1024 columns, with (1366 - 1024) / 2 = 171 to
  // the left. On 938x704 the width decides: 938 * 3 / 4 = 703.5 is cut to 703, and half of the one
  // spare line rounds to offset 0.
  const Case cases[] = {
      {1366, 768, 0, 1024, 768, 171, 0}, {1920, 1080, 0, 1440, 1080, 240, 0}, {2560, 1440, 3, 1920, 1440, 320, 0},
      {1280, 1024, 2, 1280, 960, 0, 32}, {640, 480, 1, 640, 480, 0, 0},       {1280, 720, 0, 960, 720, 160, 0},
      {938, 704, 0, 938, 703, 0, 0},     // a largest window: one line of rounding at the bottom
      {800, 1200, 0, 800, 600, 0, 300},  // a portrait screen: width decides
      {320, 240, 1, 640, 480, 0, 0},     // smaller than the picture: unscaled at the top left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const DisplayLayout layout = FilledLayout(c.width, c.height);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.pictureWidth, c.pictureWidth);
    EXPECT_EQ(layout.pictureHeight, c.pictureHeight);
    EXPECT_EQ(layout.offsetX, c.offsetX);
    EXPECT_EQ(layout.offsetY, c.offsetY);
    EXPECT_EQ(layout.screenWidth, c.width);
    EXPECT_EQ(layout.screenHeight, c.height);
  }
}

TEST(DisplayScalerTest, LargestWindowKeepsTheShapeAndLeavesRoomForTheBars) {
  struct Case {
    int desktopWidth, desktopHeight, width, height;
  };
  // The bars take 64 lines: 768 - 64 = 704, and 704 * 4 / 3 is cut to 938. A desktop 700 wide
  // cannot hold that shape at full height, so its height follows from the width, 700 * 3 / 4 =
  // 525.
  const Case cases[] = {
      {1366, 768, 938, 704}, {1920, 1080, 1354, 1016}, {2560, 1440, 1834, 1376},
      {1024, 768, 938, 704}, {700, 2000, 700, 525},  // a narrow desktop: width decides
      {0, 0, 640, 480},                              // unknown: the picture's own size
      {640, 480, 640, 480},                          // too small for the bars: never smaller than the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight));
    int width = 0, height = 0;
    LargestWindowSize(c.desktopWidth, c.desktopHeight, &width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// A smoothly resized picture: every screen column and row inside it maps to a back pixel, in
// order, every back pixel is reached, and each back pixel's centre comes back to it.
TEST(DisplayScalerTest, PointerPositionsMapBackThroughASmoothPicture) {
  for (const DisplayLayout& layout : {FilledLayout(1366, 768), FilledLayout(1920, 1080), FilledLayout(938, 704)}) {
    SCOPED_TRACE(std::to_string(layout.screenWidth) + "x" + std::to_string(layout.screenHeight));
    ASSERT_EQ(layout.scale, 0);
    // Starting at -1, and moving on by at most one per screen column, the position can reach 639
    // only if no back column was skipped.
    int last = -1;
    for (int x = layout.offsetX; x < layout.offsetX + layout.pictureWidth; ++x) {
      int bx = -1, by = -1;
      ScreenToBack(layout, x, layout.offsetY, &bx, &by);
      EXPECT_TRUE(bx == last || bx == last + 1) << x;
      last = bx;
    }
    EXPECT_EQ(last, 639);
    last = -1;
    for (int y = layout.offsetY; y < layout.offsetY + layout.pictureHeight; ++y) {
      int bx = -1, by = -1;
      ScreenToBack(layout, layout.offsetX, y, &bx, &by);
      EXPECT_TRUE(by == last || by == last + 1) << y;
      last = by;
    }
    EXPECT_EQ(last, 479);
    // Using b for both coordinates tests a row and a column at once, which limits b to the 480
    // rows.
    for (int b = 0; b < 480; ++b) {
      int sx = 0, sy = 0, bx = -1, by = -1;
      BackToScreen(layout, b, b, &sx, &sy);
      ScreenToBack(layout, sx, sy, &bx, &by);
      EXPECT_EQ(bx, b);
      EXPECT_EQ(by, b);
    }
    int bx = -1, by = -1;
    ScreenToBack(layout, 0, 0, &bx, &by);  // the left border: the picture's edge
    EXPECT_EQ(bx, 0);
    ScreenToBack(layout, layout.screenWidth + 50, layout.screenHeight + 50, &bx, &by);
    EXPECT_EQ(bx, 639);
    EXPECT_EQ(by, 479);
  }
}

// Every screen pixel of a back pixel's block maps back to that back pixel, at every scale, in a
// window and in full screen; border positions go to the nearest edge of the picture.
TEST(DisplayScalerTest, PointerPositionsMapBackToTheBackSurface) {
  struct LayoutCase {
    const char* what;
    DisplayLayout layout;
  };
  const LayoutCase layouts[] = {
      {"1x window", WindowLayout(1)},
      {"2x window", WindowLayout(2)},
      {"3x window", WindowLayout(3)},
      {"4x window", WindowLayout(4)},
      {"1x full screen 800x600", FullscreenLayout(800, 600)},
      {"2x full screen 1920x1080", FullscreenLayout(1920, 1080)},
      {"3x full screen 2560x1440", FullscreenLayout(2560, 1440)},
  };
  const int backPoints[][2] = {{0, 0}, {1, 1}, {10, 10}, {319, 240}, {320, 239}, {639, 479}, {638, 0}, {0, 479}};
  for (const LayoutCase& l : layouts) {
    SCOPED_TRACE(l.what);
    const DisplayLayout& layout = l.layout;
    const int s = layout.scale;
    for (const auto& p : backPoints) {
      // At 2x on 1920x1080, back pixel 319,240 covers screen columns 958-959 and rows 540-541;
      // each of these four pixels must map back to it.
      for (int oy = 0; oy < s; ++oy) {
        for (int ox = 0; ox < s; ++ox) {
          int x = -1, y = -1;
          ScreenToBack(layout, layout.offsetX + p[0] * s + ox, layout.offsetY + p[1] * s + oy, &x, &y);
          EXPECT_EQ(x, p[0]);
          EXPECT_EQ(y, p[1]);
        }
      }
      // Whichever pixel of the block BackToScreen picks, it must lead back to the same back pixel.
      int sx = 0, sy = 0;
      BackToScreen(layout, p[0], p[1], &sx, &sy);
      int x = -1, y = -1;
      ScreenToBack(layout, sx, sy, &x, &y);
      EXPECT_EQ(x, p[0]);
      EXPECT_EQ(y, p[1]);
    }
    // Borders and positions beyond the screen clamp to the picture's edges.
    const struct {
      int x, y, backX, backY;
    } edges[] = {
        {layout.offsetX - 1, layout.offsetY - 1, 0, 0},
        {-5000, layout.offsetY + 5 * s, 0, 5},
        {layout.offsetX + 640 * s, layout.offsetY + 480 * s, 639, 479},
        {layout.offsetX + 7 * s, 5000, 7, 479},
        {0, 0, 0, 0},
    };
    // Integer division rounds towards zero, so at 2x a distance of -1 becomes 0 even without
    // clamping; the -5000 row is the one that needs the clamp at every scale here. The position at
    // 640 * s is the first column past the picture and must give 639.
    for (const auto& e : edges) {
      int x = -1, y = -1;
      ScreenToBack(layout, e.x, e.y, &x, &y);
      EXPECT_EQ(x, e.backX) << e.x << "," << e.y;
      EXPECT_EQ(y, e.backY) << e.x << "," << e.y;
    }
  }
}

// A depth of 16 gives 5-6-5 pixels and any other value gives 32-bit ones. The caller frees the
// surface.
SDL_Surface* MakeSurface(int w, int h, int bits) {
  if (bits == 16) return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

// Returns the raw pixel value without colour conversion. Rows are found by the pitch, in bytes,
// because a row may be padded; only 2-byte and 4-byte pixels are handled.
uint32_t ReadPixel(SDL_Surface* surface, int x, int y) {
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  if (surface->format->BytesPerPixel == 2) return reinterpret_cast<const uint16_t*>(row)[x];
  return reinterpret_cast<const uint32_t*>(row)[x];
}

void WritePixel(SDL_Surface* surface, int x, int y, uint32_t value) {
  uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
  if (surface->format->BytesPerPixel == 2) {
    reinterpret_cast<uint16_t*>(row)[x] = uint16_t(value);
  } else {
    reinterpret_cast<uint32_t*>(row)[x] = value;
  }
}

// A picture in which neighbouring pixels differ and no pixel is black.
uint32_t Pattern(int x, int y, int bits) {
  // Zero is kept out because it is the border's black. In 16 bits the result lies between 1 and
  // 65535: the last pixel, 639,479, has value 67223, which wraps to 1688 and becomes 1689. In 32
  // bits the unsigned product may overflow harmlessly and spreads the value over the upper bytes,
  // and the set low bit keeps it from being 0.
  const uint32_t value = uint32_t(x * 7 + y * 131 + 1);
  return bits == 16 ? (value % 0xFFFF) + 1 : (value * 2654435761u) | 1u;
}

TEST(DisplayScalerTest, ScaledCopyEnlargesEveryPixelAndBlackensTheBorders) {
  struct Case {
    const char* what;
    int bits;
    DisplayLayout layout;
  };
  const Case cases[] = {
      {"16-bit 1x window", 16, WindowLayout(1)},
      {"16-bit 2x window", 16, WindowLayout(2)},
      {"32-bit 3x window", 32, WindowLayout(3)},
      {"16-bit 1x full screen", 16, FullscreenLayout(800, 600)},
      {"16-bit 2x full screen", 16, FullscreenLayout(1920, 1080)},
      {"32-bit 2x full screen", 32, FullscreenLayout(1400, 1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* back = MakeSurface(640, 480, c.bits);
    SDL_Surface* screen = MakeSurface(c.layout.screenWidth, c.layout.screenHeight, c.bits);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(screen, nullptr);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) WritePixel(back, x, y, Pattern(x, y, c.bits));
    // Last frame's leftovers must not survive in the borders.
    SDL_FillRect(screen, nullptr, 0x1234);
    ScaledCopy(back, screen, c.layout);
    const int s = c.layout.scale;
    // The loops stop after five wrong pixels, so a broken copy does not flood the log.
    int wrong = 0;
    for (int y = 0; y < screen->h && wrong < 5; ++y) {
      for (int x = 0; x < screen->w && wrong < 5; ++x) {
        const int bx = x - c.layout.offsetX;
        const int by = y - c.layout.offsetY;
        // This must be decided before dividing by s: at 2x a bx of -1 would divide to 0 and pass
        // for the picture's first column.
        const bool inside = bx >= 0 && by >= 0 && bx < 640 * s && by < 480 * s;
        const uint32_t expected = inside ? Pattern(bx / s, by / s, c.bits) : 0u;
        if (ReadPixel(screen, x, y) != expected) {
          ++wrong;
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << ReadPixel(screen, x, y) << ", expected " << expected;
        }
      }
    }
    SDL_FreeSurface(screen);
    SDL_FreeSurface(back);
  }
}

TEST(DisplayScalerTest, ScaledCopyClipsToASmallerScreen) {
  SDL_Surface* back = MakeSurface(640, 480, 16);
  SDL_Surface* screen = MakeSurface(700, 500, 16);  // smaller than the 2x picture it is given
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) WritePixel(back, x, y, Pattern(x, y, 16));
  // A 2x picture of 1280x960 with its corner at 3,5 runs past the right and bottom of the 700x500
  // screen. The screen's last pixel, 699,499, must still show back pixel 348,247.
  const DisplayLayout layout = {2, 3, 5, 700, 500, 1280, 960};
  ScaledCopy(back, screen, layout);
  EXPECT_EQ(ReadPixel(screen, 0, 0), 0u);
  EXPECT_EQ(ReadPixel(screen, 3, 5), Pattern(0, 0, 16));
  EXPECT_EQ(ReadPixel(screen, 699, 499), Pattern((699 - 3) / 2, (499 - 5) / 2, 16));
  ScaledCopy(nullptr, screen, layout);  // nothing to copy: no crash, nothing drawn
  EXPECT_EQ(ReadPixel(screen, 3, 5), Pattern(0, 0, 16));
  SDL_FreeSurface(screen);
  SDL_FreeSurface(back);
}

// One channel (0-3) of a 32-bit pixel.
int Channel(uint32_t pixel, int channel) { return int((pixel >> (8 * channel)) & 0xFF); }

// A smooth picture is the bilinear mix of the four back pixels around each screen pixel's
// centre (within rounding), and the borders are black; in 16-bit pixels each screen pixel is
// the back pixel it lies on.
TEST(DisplayScalerTest, ScaledCopyResizesSmoothlyIntoTheFilledPicture) {
  for (int bits : {32, 16}) {
    for (const DisplayLayout& layout : {FilledLayout(1366, 768), FilledLayout(1920, 1080), FilledLayout(938, 704)}) {
      SCOPED_TRACE(std::to_string(bits) + "-bit " + std::to_string(layout.screenWidth) + "x" +
                   std::to_string(layout.screenHeight));
      SDL_Surface* back = MakeSurface(640, 480, bits);
      SDL_Surface* screen = MakeSurface(layout.screenWidth, layout.screenHeight, bits);
      ASSERT_NE(back, nullptr);
      ASSERT_NE(screen, nullptr);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) WritePixel(back, x, y, Pattern(x, y, bits));
      SDL_FillRect(screen, nullptr, 0x1234);
      ScaledCopy(back, screen, layout);
      int wrong = 0;
      for (int y = 0; y < screen->h && wrong < 5; ++y) {
        for (int x = 0; x < screen->w && wrong < 5; ++x) {
          const int px = x - layout.offsetX;
          const int py = y - layout.offsetY;
          const uint32_t seen = ReadPixel(screen, x, y);
          if (px < 0 || py < 0 || px >= layout.pictureWidth || py >= layout.pictureHeight) {
            if (seen != 0) {
              ADD_FAILURE() << "border pixel " << x << "," << y << " is " << seen;
              ++wrong;
            }
            continue;
          }
          if (bits == 16) {
            // The division rounds down: in a picture 938 wide, the last column gives 937 * 640 /
            // 938 = 639.
            const uint32_t expected = Pattern(px * 640 / layout.pictureWidth, py * 480 / layout.pictureHeight, 16);
            if (seen != expected) {
              ADD_FAILURE() << "pixel " << x << "," << y << " is " << seen << ", expected " << expected;
              ++wrong;
            }
            continue;
          }
          // The half pixels make centres line up with centres. In a picture 1024 wide, column 0
          // falls at 0.5 * 0.625 - 0.5 = -0.1875 and column 1023 at 639.1875; both lie outside the
          // range of back centres and are clamped to 0 and 639.
          const double u = std::fmin(std::fmax((px + 0.5) * 640 / layout.pictureWidth - 0.5, 0.0), 639.0);
          const double v = std::fmin(std::fmax((py + 0.5) * 480 / layout.pictureHeight - 0.5, 0.0), 479.0);
          const int x0 = int(u), y0 = int(v);
          // The last column and row have no further neighbour and are mixed with themselves.
          const int x1 = x0 < 639 ? x0 + 1 : x0, y1 = y0 < 479 ? y0 + 1 : y0;
          const double fx = u - x0, fy = v - y0;
          // Channel 3 lies outside the surface's colour masks but is compared as well, so the copy
          // has to mix all four bytes alike. A difference of up to 3 levels passes as rounding.
          for (int ch = 0; ch < 4; ++ch) {
            const double top = Channel(Pattern(x0, y0, 32), ch) * (1 - fx) + Channel(Pattern(x1, y0, 32), ch) * fx;
            const double bottom = Channel(Pattern(x0, y1, 32), ch) * (1 - fx) + Channel(Pattern(x1, y1, 32), ch) * fx;
            const double expected = top * (1 - fy) + bottom * fy;
            if (std::fabs(Channel(seen, ch) - expected) > 3.0) {
              ADD_FAILURE() << "pixel " << x << "," << y << " channel " << ch << " is " << Channel(seen, ch)
                            << ", expected about " << expected;
              ++wrong;
              // Leaves only the channel loop, so a pixel counts once towards the limit of five.
              break;
            }
          }
        }
      }
      SDL_FreeSurface(screen);
      SDL_FreeSurface(back);
    }
  }
}

// The shell hands the game 640x480 positions whatever the window's size.
class ScaledPointerTest : public ShellFixture {
 protected:
  // Declared before state, which takes its address, so the log is constructed first and destroyed
  // last.
  std::vector<std::string> log;
  RecordingState state{&log};
  DisplayLayout savedLayout = displayLayout;
  void SetUp() override {
    // The base class sets up first, so that the recording state replaces whatever it leaves as the
    // current state.
    ShellFixture::SetUp();
    currentState = &state;
  }
  void TearDown() override {
    displayLayout = savedLayout;
    ShellFixture::TearDown();
  }
};

TEST_F(ScaledPointerTest, PointerEventsReachTheStateInBackSurfaceCoordinates) {
  struct Case {
    const char* what;
    DisplayLayout layout;
    int screenX, screenY;
    int backX;  // backY is 200 in every case
    const char* seen;
  };
  // In the 3x window 902 / 3 and 602 / 3 round down to 300 and 200. In full screen (920 - 320) / 2
  // = 300 and (460 - 60) / 2 = 200. In the filled picture 480 * 640 / 1024 = 300 and 320 * 480 /
  // 768 = 200. The text's second pair of numbers is the movement from 10,10, so the border case
  // shows -10.
  const Case cases[] = {
      {"1x window", WindowLayout(1), 300, 200, 300, "Mouse 300 200 290 190 1 0 1"},
      {"2x window", WindowLayout(2), 601, 401, 300, "Mouse 300 200 290 190 1 0 1"},
      {"3x window", WindowLayout(3), 902, 602, 300, "Mouse 300 200 290 190 1 0 1"},
      {"2x full screen, offset 320,60", FullscreenLayout(1920, 1080), 920, 460, 300, "Mouse 300 200 290 190 1 0 1"},
      {"in the left border", FullscreenLayout(1920, 1080), 100, 460, 0, "Mouse 0 200 -10 190 1 0 1"},
      {"filled 1366x768, offset 171,0", FilledLayout(1366, 768), 171 + 480, 320, 300, "Mouse 300 200 290 190 1 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // Each case starts again from 10,10 with no button held, or the movement would depend on the
    // case before.
    mouseX = 10;
    mouseY = 10;
    mouseButtons = 0;
    displayLayout = c.layout;
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = 1;
    event.button.x = Uint16(c.screenX);
    event.button.y = Uint16(c.screenY);
    DispatchEvent(event);
    EXPECT_EQ(log, std::vector<std::string>{c.seen});
    EXPECT_EQ(mouseX, c.backX);
    EXPECT_EQ(mouseY, 200);
  }
}

// The video mode follows the choices under the dummy driver; the back surface stays 640x480 and
// the frame's copy fills the new screen.
TEST(VideoModeTest, TheScreenFollowsTheDisplayOptions) {
  SDL_Init(SDL_INIT_VIDEO);
  const DisplayOptions savedOptions = displayOptions;
  const int savedWidth = desktopWidth, savedHeight = desktopHeight;
  SaveFileAccess* savedFiles = optionsFiles;
  optionsFiles = nullptr;
  // A fixed desktop size makes the expected numbers independent of the machine.
  desktopWidth = 1024;
  desktopHeight = 768;
  struct Case {
    const char* what;
    DisplayOptions options;
    bool fill, largest;
    int width, height, scale, offsetX, offsetY;
  };
  // The modes are set one after another in the same process, so the switches into and out of full
  // screen are tested too. Sharp pixels at 1x leave (1024 - 640) / 2 = 192 and (768 - 480) / 2 =
  // 144, while the filled picture has the desktop's own 4:3 shape and leaves no border.
  const Case cases[] = {
      {"1x window", {false, 1}, true, false, 640, 480, 1, 0, 0},
      {"2x window", {false, 2}, true, false, 1280, 960, 2, 0, 0},
      {"full screen, sharp pixels", {true, 2}, false, false, 1024, 768, 1, 192, 144},
      {"full screen, filled", {true, 2}, true, false, 1024, 768, 0, 0, 0},
      {"the largest window", {false, 1}, true, true, 938, 704, 0, 0, 0},
      {"the largest window asked with sharp pixels: 1x", {false, 1}, false, true, 640, 480, 1, 0, 0},
      {"back to a 1x window", {false, 1}, true, false, 640, 480, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    displayOptions = c.options;
    // These two flags come from the row's own columns and must be set after the whole structure is
    // copied, which would overwrite them.
    displayOptions.fillScreen = c.fill;
    displayOptions.windowLargest = c.largest;
    SetVideoMode();
    ASSERT_NE(screenSurface, nullptr);
    ASSERT_NE(backSurface, nullptr);
    EXPECT_EQ(screenSurface->w, c.width);
    EXPECT_EQ(screenSurface->h, c.height);
    EXPECT_EQ(backSurface->w, 640);
    EXPECT_EQ(backSurface->h, 480);
    EXPECT_EQ(displayLayout.scale, c.scale);
    EXPECT_EQ(displayLayout.offsetX, c.offsetX);
    EXPECT_EQ(displayLayout.offsetY, c.offsetY);
    EXPECT_EQ(bool(screenSurface->flags & SDL_FULLSCREEN), c.options.fullscreen);
  }
  displayOptions = savedOptions;
  desktopWidth = savedWidth;
  desktopHeight = savedHeight;
  optionsFiles = savedFiles;
  // The mode is set again after the options and desktop size are restored, so that the surfaces
  // and displayLayout match them for later tests.
  SetVideoMode();
}

}  // namespace
