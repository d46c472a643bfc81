// Tests of the run-length image encoder: exact byte layout, long-run escapes, limits and files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/byte_io.h"
#include "resources/image_writer.h"

namespace {

uint32_t WordAt(const std::vector<uint8_t>& d, size_t at) { return GetU32(&d[at]); }

// Reads the format back the way the game does: a run word, its top byte the further repeats,
// 255 meaning the next word holds them.
std::vector<uint32_t> Decode(const std::vector<uint8_t>& d, int* w, int* h) {
  *w = int16_t(GetU16(&d[0]));
  *h = int16_t(GetU16(&d[2]));
  std::vector<uint32_t> px;
  size_t at = 4;
  const size_t total = size_t(*w) * size_t(*h);
  while (px.size() < total) {
    EXPECT_LE(at + 4, d.size());
    if (at + 4 > d.size()) break;
    const uint32_t p = WordAt(d, at);
    at += 4;
    uint32_t repeats = p >> 24;
    if (repeats == 255) {
      EXPECT_LE(at + 4, d.size());
      if (at + 4 > d.size()) break;
      repeats = WordAt(d, at);
      at += 4;
    }
    for (uint64_t i = 0; i <= repeats; ++i) px.push_back(p & 0xFFFFFF);
  }
  EXPECT_EQ(at, d.size()) << "no bytes after the last run";
  return px;
}

TEST(ImageWriter, ThreeRedPixelsAreOneWord) {
  const uint32_t red = 0xFF0000;
  const uint32_t px[3] = {red, red, red};
  const std::vector<uint8_t> d = EncodeImage(3, 1, px);
  ASSERT_EQ(d.size(), 8u);
  EXPECT_EQ(d[0] | d[1] << 8, 3);
  EXPECT_EQ(d[2] | d[3] << 8, 1);
  EXPECT_EQ(WordAt(d, 4), (2u << 24) | red);
}

TEST(ImageWriter, RunLengthsAroundTheEscape) {
  // (run length, expected words): up to 255 pixels fit one word, from 256 on the escape is used.
  struct Case {
    int length;
    size_t words;
    uint32_t top;
    uint32_t count;
  };
  const Case cases[] = {{1, 1, 0, 0}, {255, 1, 254, 0}, {256, 2, 255, 255}, {1000, 2, 255, 999}};
  for (const Case& c : cases) {
    std::vector<uint32_t> px(c.length, 0x123456);
    const std::vector<uint8_t> d = EncodeImage(c.length, 1, px.data());
    ASSERT_EQ(d.size(), 4 + 4 * c.words) << c.length;
    EXPECT_EQ(WordAt(d, 4) >> 24, c.top) << c.length;
    EXPECT_EQ(WordAt(d, 4) & 0xFFFFFF, 0x123456u);
    if (c.words == 2) {
      EXPECT_EQ(WordAt(d, 8), c.count) << c.length;
    }
  }
}

TEST(ImageWriter, RunsContinueAcrossRowsAndIgnoreTheTopByte) {
  // Two rows of one colour (one with a stray top byte) are a single run.
  const uint32_t px[6] = {0x0A0B0C, 0x0A0B0C, 0xFF0A0B0C, 0x0A0B0C, 0x0A0B0C, 0x010203};
  const std::vector<uint8_t> d = EncodeImage(3, 2, px);
  ASSERT_EQ(d.size(), 12u);
  EXPECT_EQ(WordAt(d, 4), (4u << 24) | 0x0A0B0Cu);
  EXPECT_EQ(WordAt(d, 8), 0x010203u);
}

TEST(ImageWriter, RoundTripOfAPatternedPicture) {
  const int w = 300, h = 7;
  std::vector<uint32_t> px(w * h);
  uint32_t s = 12345;
  for (int i = 0; i < w * h; ++i) {
    s = s * 1103515245u + 12345u;
    // Mostly long runs with some noise, so every kind of run occurs.
    px[i] = (i / 97) % 3 == 0 ? ((s >> 8) & 0xFFFFFF) : 0x1F2787u * ((i / 400) % 2);
  }
  int rw = 0, rh = 0;
  const std::vector<uint32_t> back = Decode(EncodeImage(w, h, px.data()), &rw, &rh);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(back, px);
}

TEST(ImageWriter, SidesOutsideTheLoaderLimitsAreRefused) {
  std::vector<uint32_t> px(1501 * 2, 0);
  EXPECT_TRUE(EncodeImage(0, 1, px.data()).empty());
  EXPECT_TRUE(EncodeImage(1, -1, px.data()).empty());
  EXPECT_TRUE(EncodeImage(1501, 1, px.data()).empty());
  EXPECT_TRUE(EncodeImage(2, 2, nullptr).empty());
  const std::vector<uint8_t> d = EncodeImage(1500, 2, px.data());
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d[0] | d[1] << 8, 1500);
}

TEST(ImageWriter, FileHoldsExactlyTheEncodedBytes) {
  const uint32_t px[4] = {1, 2, 2, 3};
  const std::string path = "artgen_image_writer_test.dat";
  ASSERT_TRUE(WriteImageFile(path.c_str(), 2, 2, px));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> read(64);
  read.resize(std::fread(read.data(), 1, read.size(), f));
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(read, EncodeImage(2, 2, px));
  EXPECT_FALSE(WriteImageFile("no_such_directory/x.dat", 2, 2, px));
  EXPECT_FALSE(WriteImageFile(path.c_str(), 0, 2, px));
}

}  // namespace
