// Pixel reads at every supported depth, and background tests against the bottom-left pixel.
#include <cstring>

#include <gtest/gtest.h>

#include "resources/pixel_access.h"
#include "surface_helpers.h"

namespace {

TEST(GetPixelTest, ReadsEachDepthAsStoredAndZeroOutside) {
  struct Case {
    int depth;
    Uint32 value;
  };
  const Case cases[] = {{8, 0xA5}, {16, 0xBEEF}, {24, 0x123456}, {32, 0x89ABCDEF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, c.depth, 0, 0, 0, 0);
    ASSERT_NE(surface, nullptr);
    std::memset(surface->pixels, 0x11, size_t(surface->pitch) * 2);
    Uint8* p = static_cast<Uint8*>(surface->pixels) + surface->pitch + 2 * surface->format->BytesPerPixel;
    // Lowest address least significant, as the 24-bit rule reads it and as the other depths store
    // their words on this machine.
    Uint32 value = c.value;
    if (c.depth == 24) {
      p[0] = Uint8(value);
      p[1] = Uint8(value >> 8);
      p[2] = Uint8(value >> 16);
    } else {
      std::memcpy(p, &value, surface->format->BytesPerPixel);
    }
    EXPECT_EQ(GetPixel(surface, 2, 1), c.value);
    EXPECT_NE(GetPixel(surface, 1, 1), c.value);
    const int outside[][2] = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {-1, -1}};
    for (const auto& xy : outside) EXPECT_EQ(GetPixel(surface, xy[0], xy[1]), 0u);
    SDL_FreeSurface(surface);
  }
}

TEST(IsBackgroundTest, ComparesWithTheBottomLeftPixel) {
  SDL_Surface* surface = MakeSurface(8, 8, 0, 0, 0);  // black: pixel value 0, like outside pixels
  const Uint32 ink = SDL_MapRGB(surface->format, 200, 10, 10);
  Fill(surface, 5, 2, 1, 1, ink);
  EXPECT_TRUE(IsBackground(surface, 0, 0, 8, 2));
  EXPECT_FALSE(IsBackground(surface, 0, 2, 8, 1));
  EXPECT_FALSE(IsBackground(surface, 5, 2, 1, 1));
  EXPECT_TRUE(IsBackground(surface, 6, 0, 10, 10)) << "outside pixels read as 0, which is this background";
  EXPECT_TRUE(IsBackground(surface, 0, 0, 0, 0)) << "an empty rectangle has nothing that differs";

  // Paint the bottom-left pixel: now it is the background and everything else differs.
  Fill(surface, 0, 7, 1, 1, ink);
  EXPECT_TRUE(IsBackground(surface, 5, 2, 1, 1));
  EXPECT_FALSE(IsBackground(surface, 0, 0, 1, 1));
  EXPECT_FALSE(IsBackground(surface, 8, 0, 1, 1)) << "outside pixels read as 0, no longer the background";
  SDL_FreeSurface(surface);
}

}  // namespace
