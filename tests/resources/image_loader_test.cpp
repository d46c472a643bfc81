// Picture files: run decoding, damaged files, the encoder round trip and colour-keyed surfaces.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/byte_io.h"
#include "resources/image_loader.h"
#include "resources/image_writer.h"
#include "resources/pixel_access.h"
#include "surface_helpers.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A picture file laid out by hand: the two sides, then the given words.
Bytes PictureFile(int width, int height, const std::vector<uint32_t>& words) {
  Bytes file;
  // The sides are stored as 16-bit words, so test values outside that range wrap: -1 becomes 65535
  // and -32768 becomes 32768.
  PutU16(&file, static_cast<uint16_t>(width));
  PutU16(&file, static_cast<uint16_t>(height));
  for (uint32_t word : words) PutU32(&file, word);
  return file;
}

// Expected colours are written without their top byte and get this one by an OR just before they
// are compared with decoded pixels.
constexpr uint32_t kOpaque = 0xFF000000u;

// The table pins down the run format. A word's top byte holds the repeats after the first pixel
// and its low 24 bits the colour, so 0x02FF0000 gives 1 + 2 = 3 red pixels. A top byte of 0xFF is
// an escape: the next word holds the repeats, so 9 gives 10 pixels. Runs ignore row ends: in the
// 2x2 case 0x0200000A fills the first row and the first pixel of the second.
TEST(DecodeImageTest, RunsCoverTheirPixels) {
  struct Case {
    const char* what;
    Bytes file;
    int width, height;
    std::vector<uint32_t> expected;  // without the opaque top byte
  };
  // One whole word, then two of the four bytes of another. The decoder must leave 0x11 and 0x22
  // alone and go on repeating 0xAAAAAA, the last colour it read whole.
  Bytes partialWord = PictureFile(3, 1, {0x00AAAAAA});
  partialWord.insert(partialWord.end(), {0x11, 0x22});
  const Case cases[] = {
      {"one word of three red pixels", PictureFile(3, 1, {0x02FF0000}), 3, 1, {0xFF0000, 0xFF0000, 0xFF0000}},
      {"escape with a count of 9 covers 10", PictureFile(10, 1, {0xFF00FF00, 9}), 10, 1,
       std::vector<uint32_t>(10, 0x00FF00)},
      {"a run continues into the next row",
       PictureFile(2, 2, {0x0200000A, 0x0000000B}),
       2,
       2,
       {0x0A, 0x0A, 0x0A, 0x0B}},
      {"single pixels", PictureFile(2, 1, {0x00112233, 0x00445566}), 2, 1, {0x112233, 0x445566}},
      {"file ending early repeats the last colour", PictureFile(4, 1, {0x00123456}), 4, 1,
       std::vector<uint32_t>(4, 0x123456)},
      {"no pixel words at all gives black", PictureFile(2, 1, {}), 2, 1, {0, 0}},
      {"a partial last word is not read", partialWord, 3, 1, std::vector<uint32_t>(3, 0xAAAAAA)},
      {"escape without its count", PictureFile(3, 1, {0xFF0000FF}), 3, 1, std::vector<uint32_t>(3, 0x0000FF)},
      {"words after the last pixel are ignored", PictureFile(1, 1, {0x00010203, 0x00FFFFFF}), 1, 1, {0x010203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage image;
    // Data that ends too soon still counts as success: the missing pixels are filled in, not
    // reported.
    ASSERT_TRUE(DecodeImage(c.file.data(), c.file.size(), &image));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    std::vector<uint32_t> expected;
    for (uint32_t colour : c.expected) expected.push_back(colour | kOpaque);
    EXPECT_EQ(image.pixels, expected);
  }
}

TEST(DecodeImageTest, SidesMustLieBetweenOneAnd1500) {
  struct Case {
    int width, height;
    bool accepted;
  };
  // Both limits are tried from both sides on each axis. The negative values are out of range
  // whether the stored word is read as signed or unsigned: -5 is stored as 65531.
  const Case cases[] = {{1500, 1, true}, {1, 1500, true}, {1, 1, true},   {1501, 1, false}, {1, 1501, false},
                        {0, 1, false},   {1, 0, false},   {-1, 1, false}, {1, -5, false},   {-32768, -32768, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The escape run covers 1500 * 1500 + 1 pixels, more than the largest accepted picture needs,
    // so the result depends on the sides alone.
    const Bytes file = PictureFile(c.width, c.height, {0xFF000000u, 1500u * 1500u});
    DecodedImage image;
    EXPECT_EQ(DecodeImage(file.data(), file.size(), &image), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(image.pixels.size(), size_t(c.width) * size_t(c.height));
    }
  }
  // This file is exactly the four header bytes; passing a length of 3 below cuts the height in
  // half.
  const Bytes headerOnly = PictureFile(2, 2, {});
  DecodedImage image;
  EXPECT_FALSE(DecodeImage(headerOnly.data(), 3, &image)) << "header cut short";
  EXPECT_FALSE(DecodeImage(nullptr, 0, &image));
}

TEST(DecodeImageTest, EncoderRoundTrip) {
  // Long runs (over 255 and over 256 pixels, across rows) and single-pixel changes.
  const int width = 300, height = 7;
  std::vector<uint32_t> pixels(width * height);
  // Pixels 0 to 699 are one run over two full rows and 100 pixels of a third, 700 to 955 a run of
  // exactly 256, 956 to 1199 single pixels, and the rest short stripes.
  for (int i = 0; i < width * height; ++i) {
    if (i < 700) {
      pixels[i] = 0x102030;
    } else if (i < 956) {
      pixels[i] = 0x405060;
    } else if (i < 1200) {
      // The product wraps in unsigned arithmetic. As the factor is odd, neighbouring indices
      // differ in their low 24 bits, so no two of these pixels join into a run.
      pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    } else {
      // Stripes of 37 pixels do not line up with rows of 300. Pixel 1200 lies in stripe 32, which
      // is white; pixel 1221 starts stripe 33 in the other colour.
      pixels[i] = (i / 37) % 2 ? 0x1F2787 : 0xFFFFFF;
    }
  }
  const std::vector<uint8_t> file = EncodeImage(width, height, pixels.data());
  ASSERT_FALSE(file.empty());
  DecodedImage image;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image));
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  // The encoder was given colours with a zero top byte, while decoded pixels are opaque, so the
  // byte is added only after encoding.
  for (uint32_t& pixel : pixels) pixel |= kOpaque;
  EXPECT_EQ(image.pixels, pixels);
}

class LoadImageTest : public ::testing::Test {
 protected:
  // Converting to the display's format needs a video mode, and the tests compare with
  // screenSurface, so the mode must exist before each test body.
  void SetUp() override { EnsureVideoMode(); }
};

TEST_F(LoadImageTest, KeyColourIsTransparentOnlyInKeyedPictures) {
  // Two pixels: the key colour (31, 39, 135), then red.
  const Bytes file = PictureFile(2, 1, {0x001F2787, 0x00FF0000});
  for (bool keyed : {true, false}) {
    SCOPED_TRACE(keyed ? "keyed" : "unkeyed");
    SDL_Surface* picture = LoadImageFromMemory(file.data(), file.size(), keyed);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 2);
    EXPECT_EQ(picture->h, 1);
    EXPECT_EQ(picture->format->BitsPerPixel, screenSurface->format->BitsPerPixel) << "display format";
    EXPECT_EQ(picture->flags & SDL_SRCALPHA, 0u) << "no alpha blending";
    EXPECT_EQ((picture->flags & SDL_SRCCOLORKEY) != 0, keyed);
    // The target starts white, a colour not in the picture, so a pixel skipped by the blit can be
    // told from one that was drawn.
    SDL_Surface* target = MakeSurface(2, 1, 255, 255, 255);
    SDL_BlitSurface(picture, nullptr, target, nullptr);
    EXPECT_EQ(RgbAt(target, 0, 0), keyed ? 0xFFFFFFu : 0x1F2787u);
    EXPECT_EQ(RgbAt(target, 1, 0), 0xFF0000u);
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
  }
}

// The runs are written straight in the display's format: the very pixels SDL's conversion of
// the decoded picture gives, over rows of an odd width, long runs and an early end.
TEST_F(LoadImageTest, PixelsAreThoseOfTheDecodedPictureConverted) {
  const int width = 301, height = 5;
  // The first run covers 401 pixels and so passes the end of a 301-pixel row. The mask in the loop
  // below leaves a top byte of 0 to 3, so each added word covers one to four pixels and is never
  // an escape.
  std::vector<uint32_t> words = {0xFF102030u, 400, 0x00FFFFFF, 0x03ABCDEF, 0x001F2787};
  for (uint32_t i = 0; i < 300; ++i) words.push_back((i * 2654435761u) & 0x03FFFFFF);
  const Bytes file = PictureFile(width, height, words);  // ends before its last pixels
  DecodedImage image;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image));
  // The wrapper borrows the memory of image.pixels, so the image must outlive it.
  // SDL_DisplayFormat makes a separate copy, after which the wrapper can go.
  SDL_Surface* wrapper = SDL_CreateRGBSurfaceFrom(image.pixels.data(), width, height, 32, width * 4, 0x00FF0000,
                                                  0x0000FF00, 0x000000FF, 0xFF000000);
  // An alpha mask turns on SDL_SRCALPHA; clearing it makes the reference an opaque picture like
  // the one the loader returns.
  SDL_SetAlpha(wrapper, 0, SDL_ALPHA_OPAQUE);
  SDL_Surface* expected = SDL_DisplayFormat(wrapper);
  SDL_FreeSurface(wrapper);
  SDL_Surface* picture = LoadImageFromMemory(file.data(), file.size(), false);
  ASSERT_NE(expected, nullptr);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->format->BitsPerPixel, expected->format->BitsPerPixel);
  // Differences are counted so that a wrong conversion gives one failure with a number instead of
  // up to 1505 messages.
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) differing += GetPixel(picture, x, y) != GetPixel(expected, x, y);
  }
  EXPECT_EQ(differing, 0);
  // Two equally blank surfaces would pass the comparison above. This compares the first pixel,
  // from the long run, with the very last one, from the fill after the data ends.
  EXPECT_NE(GetPixel(picture, 0, 0), GetPixel(picture, 300, 4)) << "the picture is not one colour";
  SDL_FreeSurface(expected);
  SDL_FreeSurface(picture);
}

TEST_F(LoadImageTest, LoadsAFileThroughFileOpen) {
  const char* path = "image_loader_probe.dat";
  // The single word covers 0x0B + 1 = 12 pixels, the whole 4x3 picture.
  const Bytes file = PictureFile(4, 3, {0x0B00FF00});
  FILE* stream = std::fopen(path, "wb");
  ASSERT_NE(stream, nullptr);
  std::fwrite(file.data(), 1, file.size(), stream);
  std::fclose(stream);
  testing::internal::CaptureStdout();
  SDL_Surface* picture = LoadImage(path, false);
  // Capturing ends and the probe file is removed before the first assertion on the picture, so a
  // failure there leaves neither behind.
  const std::string log = testing::internal::GetCapturedStdout();
  std::remove(path);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 4);
  EXPECT_EQ(picture->h, 3);
  EXPECT_NE(log.find("file_open( \"image_loader_probe.dat\", \"rb\" )"), std::string::npos);
  SDL_FreeSurface(picture);
}

using LoadImageDeathTest = LoadImageTest;

TEST_F(LoadImageDeathTest, UnusablePicturesAreFatal) {
  // The run holds 1501 pixels, enough for the whole row, so the width is the only thing wrong.
  const Bytes tooWide = PictureFile(1501, 1, {0xFF000000u, 1500});
  const Bytes noWidth = PictureFile(0, 4, {0x00FFFFFF});
  // Each says what failed in one line before the "Fatal error" line, which stays last.
  const char* const notOurs =
      "^pebbleskip: a picture: not a picture of this game \\(damaged, or too large\\)\nFatal error\n$";
  // EXPECT_EXIT runs the load in a child process and matches its error output. A picture from
  // memory is called "a picture" there, while one from a file is named by its path.
  EXPECT_EXIT(LoadImageFromMemory(tooWide.data(), tooWide.size(), false), ::testing::ExitedWithCode(1), notOurs);
  EXPECT_EXIT(LoadImageFromMemory(noWidth.data(), noWidth.size(), true), ::testing::ExitedWithCode(1), notOurs);
  EXPECT_EXIT(
      LoadImage("graphics/no_such_picture.dat", true), ::testing::ExitedWithCode(1),
      "^pebbleskip: graphics/no_such_picture.dat: cannot open the picture \\(file not found\\)\nFatal error\n$");
}

}  // namespace
