// A picture being drawn by the art generator, written out with transparent pixels keyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A colour with float channels 0..255, for shading arithmetic.
struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb MakeRgb(float r, float g, float b);
Rgb Mix(Rgb a, Rgb b, float t);  // a at t = 0, b at t = 1
Rgb Scale(Rgb a, float f);
Rgb Add(Rgb a, Rgb b);
uint32_t Pack(Rgb c);  // clamped, opaque 0xFFRRGGBB
Rgb Unpack(uint32_t argb);

// The transparent colour of the keyed pictures (red 31, green 39, blue 135).
constexpr uint32_t kColourKey = 0x1F2787;

// Pixels are 0xAARRGGBB with alpha either 0 (transparent) or 0xFF (opaque).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t At(int x, int y) const { return Inside(x, y) ? pixels[size_t(y) * width + x] : 0; }
  bool Opaque(int x, int y) const { return (At(x, y) >> 24) != 0; }
  void Set(int x, int y, uint32_t argb) {
    if (Inside(x, y)) pixels[size_t(y) * width + x] = argb;
  }
  void Fill(uint32_t argb) { pixels.assign(pixels.size(), argb); }
  // Copies the opaque pixels of src with its top-left corner at (x, y).
  void Paste(const Picture& src, int x, int y);
};

// The pixels as the image file stores them: transparent ones become the colour key, and opaque
// ones that would read as the key once reduced to a 16-bit display are moved off it.
std::vector<uint32_t> KeyedPixels(const Picture& picture);
// Writes the picture in the game's image format. False when it could not be written.
bool WritePicture(const Picture& picture, const std::string& path);
