// A picture being drawn by the art generator and its conversion to the keyed image format.
#include "picture.h"

#include <algorithm>
#include <cmath>

#include "resources/image_writer.h"

Rgb MakeRgb(float r, float g, float b) { return Rgb{r, g, b}; }
Rgb Mix(Rgb a, Rgb b, float t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float f) { return Rgb{a.r * f, a.g * f, a.b * f}; }
Rgb Add(Rgb a, Rgb b) { return Rgb{a.r + b.r, a.g + b.g, a.b + b.b}; }

uint32_t Pack(Rgb c) {
  auto ch = [](float v) { return uint32_t(std::clamp(int(std::floor(v + 0.5f)), 0, 255)); };
  return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

Rgb Unpack(uint32_t argb) { return Rgb{float((argb >> 16) & 255), float((argb >> 8) & 255), float(argb & 255)}; }

void Picture::Paste(const Picture& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx)
      if (src.Opaque(sx, sy)) Set(x + sx, y + sy, src.At(sx, sy));
}

namespace {

// True when the colour falls on the key in a 5-6-5 display format (or is the key itself).
bool ReadsAsKey(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  return (r >> 3) == (0x1F >> 3) && (g >> 2) == (0x27 >> 2) && (b >> 3) == (0x87 >> 3);
}

}  // namespace

std::vector<uint32_t> KeyedPixels(const Picture& picture) {
  std::vector<uint32_t> out(picture.pixels.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    if ((p >> 24) == 0) {
      out[i] = kColourKey;
    } else {
      uint32_t rgb = p & 0xFFFFFF;
      // A drawn pixel must never vanish: nudge its blue out of the key's band.
      if (ReadsAsKey(rgb)) rgb = (rgb & 0xFFFF00) | 0x7F;
      out[i] = rgb;
    }
  }
  return out;
}

bool WritePicture(const Picture& picture, const std::string& path) {
  const std::vector<uint32_t> px = KeyedPixels(picture);
  return WriteImageFile(path.c_str(), picture.width, picture.height, px.data());
}
