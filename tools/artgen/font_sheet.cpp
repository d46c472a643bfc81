// The font picture, rendered with FreeType from a DejaVu font, and big outlined title text.
#include "font_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "palette.h"
#include "raster.h"

namespace {

constexpr int kSheetWidth = 512;
constexpr int kOutline = 2;  // outline radius in pixels

// A coverage bitmap of one glyph or text, 0..1, with its pen origin.
struct Coverage {
  int w = 0, h = 0;
  std::vector<float> c;
  float At(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : c[size_t(y) * w + x]; }
};

// Renders text at pixelSize into a coverage map with `pad` free pixels around the ink and the
// baseline at row `baseline` (computed from the face so every glyph shares it).
bool RenderCoverage(FT_Face face, const std::string& text, int pad, int bandHeight, int baseline, Coverage* out) {
  int pen = 0, minX = 1 << 30, maxX = -(1 << 30);
  struct Placed {
    std::vector<unsigned char> bits;
    int w, h, pitch, left, top;
  };
  std::vector<Placed> placed;
  for (unsigned char ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
    const FT_GlyphSlot g = face->glyph;
    Placed p;
    p.w = int(g->bitmap.width);
    p.h = int(g->bitmap.rows);
    p.pitch = g->bitmap.pitch;
    p.left = pen + g->bitmap_left;
    p.top = g->bitmap_top;
    p.bits.assign(g->bitmap.buffer, g->bitmap.buffer + size_t(std::abs(p.pitch)) * p.h);
    if (p.w > 0) {
      minX = std::min(minX, p.left);
      maxX = std::max(maxX, p.left + p.w);
    }
    placed.push_back(p);
    pen += int(g->advance.x >> 6);
  }
  if (minX > maxX) minX = maxX = 0;
  out->w = maxX - minX + 2 * pad;
  out->h = bandHeight;
  out->c.assign(size_t(out->w) * out->h, 0.f);
  for (const Placed& p : placed)
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const int ox = p.left - minX + pad + x, oy = baseline - p.top + y;
        if (ox < 0 || oy < 0 || ox >= out->w || oy >= out->h) continue;
        float& dst = out->c[size_t(oy) * out->w + ox];
        dst = std::max(dst, p.bits[size_t(y) * p.pitch + x] / 255.f);
      }
  return true;
}

// Light fill with a gentle vertical gradient, dark outline around it, nothing elsewhere.
Picture Colourise(const Coverage& cov, Rgb top, Rgb bottom, Rgb outline, double radius, int inkTop, int inkBottom) {
  Picture pic(cov.w, cov.h);
  const int r = int(std::ceil(radius));
  for (int y = 0; y < cov.h; ++y)
    for (int x = 0; x < cov.w; ++x) {
      float near = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const double d = std::sqrt(double(dx * dx + dy * dy));
          if (d > radius + 0.5) continue;
          const float weight = d <= radius - 0.5 ? 1.f : float(radius + 0.5 - d);
          near = std::max(near, cov.At(x + dx, y + dy) * weight);
        }
      if (near < 0.3f) continue;
      const float t = std::clamp(float(y - inkTop) / float(std::max(1, inkBottom - inkTop)), 0.f, 1.f);
      const Rgb fill = Mix(top, bottom, t);
      pic.Set(x, y, Pack(Mix(outline, fill, std::clamp(cov.At(x, y) * 1.25f, 0.f, 1.f))));
    }
  return pic;
}

// A glyph in the font's fill, resolved and outlined by dilation, the fill on top: the pointer and
// the help viewer's arrows look like the text around them.
Picture Outlined(const Raster& r) {
  Picture p = r.Resolve(6);
  Picture out(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (p.Opaque(x + dx, y + dy)) out.Set(x, y, Pack(Pal("font_outline")));
  out.Paste(p, 0, 0);
  return out;
}

// The mouse pointer: an arrow with its tip at the glyph's top-left, two rows down.
Picture PointerGlyph() {
  Raster r(16, kGlyphBand);
  const std::vector<Point> arrow = {{1.5, 2.5},   {1.5, 17},   {5, 13.5},   {7.8, 19.5},
                                    {10.2, 18.4}, {7.5, 12.6}, {12.2, 12.6}};
  r.FillPolygon(arrow, Pal("font_fill"));
  return Outlined(r);
}

// An arrow for the help viewer's page turns: a head over a stem, pointing down or up, in the
// text's colours with the same outline.
Picture ArrowGlyph(bool down) {
  Raster r(16, kGlyphBand);
  std::vector<Point> arrow = {{5.5, 4.5}, {10.5, 4.5}, {10.5, 11.5}, {14.5, 11.5}, {8, 19.5}, {1.5, 11.5}, {5.5, 11.5}};
  if (!down)
    for (Point& p : arrow) p.y = 24.0 - p.y;
  r.FillPolygon(arrow, Pal("font_fill"));
  return Outlined(r);
}

// Crops a glyph picture to its drawn columns and makes sure they form one run: the game's scan
// takes a fully empty column as the end of a glyph, so gaps are bridged with outline pixels.
Picture CropColumns(const Picture& pic) {
  int x0 = pic.width, x1 = -1;
  std::vector<bool> used(pic.width, false);
  for (int x = 0; x < pic.width; ++x)
    for (int y = 0; y < pic.height; ++y)
      if (pic.Opaque(x, y)) {
        used[x] = true;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  if (x1 < 0) return Picture(1, pic.height);
  Picture out(x1 - x0 + 1, pic.height);
  for (int y = 0; y < pic.height; ++y)
    for (int x = x0; x <= x1; ++x) out.Set(x - x0, y, pic.At(x, y));
  for (int x = x0; x <= x1; ++x)
    if (!used[x]) out.Set(x - x0, pic.height / 2, Pack(Pal("font_outline")));
  return out;
}

}  // namespace

bool DrawFontSheet(const std::string& fontPath, FontSheet* out) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) {
    std::fprintf(stderr, "artgen: FreeType could not start\n");
    return false;
  }
  FT_Face face;
  if (FT_New_Face(lib, fontPath.c_str(), 0, &face) || FT_Set_Pixel_Sizes(face, 0, 15)) {
    std::fprintf(stderr, "artgen: cannot use the font %s\n", fontPath.c_str());
    FT_Done_FreeType(lib);
    return false;
  }
  const int baseline = 18;
  std::vector<Picture> glyphs;
  for (int code = kFirstGlyph; code < kPointerGlyph; ++code) {
    Coverage cov;
    if (!RenderCoverage(face, std::string(1, char(code)), kOutline + 1, kGlyphBand, baseline, &cov)) {
      std::fprintf(stderr, "artgen: the font has no glyph for code %d\n", code);
      FT_Done_Face(face);
      FT_Done_FreeType(lib);
      return false;
    }
    glyphs.push_back(CropColumns(Colourise(cov, Pal("font_fill"), Mix(Pal("font_fill"), MakeRgb(250, 206, 120), 0.55f),
                                           Pal("font_outline"), kOutline, baseline - 11, baseline)));
  }
  glyphs.push_back(CropColumns(PointerGlyph()));
  glyphs.push_back(CropColumns(ArrowGlyph(false)));
  glyphs.push_back(CropColumns(ArrowGlyph(true)));
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  // Pack left to right with one empty column between glyphs, starting a new band when a glyph
  // does not fit; the rest of a band stays empty so the scan moves on to the next one.
  std::vector<GlyphBox> boxes;
  int x = 0, band = 0;
  for (const Picture& g : glyphs) {
    if (x + g.width > kSheetWidth) {
      x = 0;
      ++band;
    }
    boxes.push_back(GlyphBox{x, band * kGlyphBand, g.width});
    x += g.width + 1;
  }
  // One band more than needed keeps the bottom-left pixel clear of ink.
  out->picture = Picture(kSheetWidth, (band + 2) * kGlyphBand);
  for (size_t i = 0; i < glyphs.size(); ++i) out->picture.Paste(glyphs[i], boxes[i].x, boxes[i].y);
  out->boxes = boxes;
  return true;
}

Picture RenderBigText(const std::string& fontPath, const std::string& text, int pixelSize, Rgb top, Rgb bottom,
                      Rgb outline, double radius) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return Picture();
  FT_Face face;
  Picture result;
  if (!FT_New_Face(lib, fontPath.c_str(), 0, &face)) {
    if (!FT_Set_Pixel_Sizes(face, 0, pixelSize)) {
      const int pad = int(radius) + 2;
      const int ascent = int(face->size->metrics.ascender >> 6);
      const int height = ascent + int(-face->size->metrics.descender >> 6) + 2 * pad;
      Coverage cov;
      if (RenderCoverage(face, text, pad, height, ascent + pad, &cov))
        result = Colourise(cov, top, bottom, outline, radius, pad + ascent - int(pixelSize * 0.72), ascent + pad);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return result;
}

void DrawSheetText(Picture& target, const FontSheet& font, int x, int y, const std::string& text) {
  for (unsigned char ch : text) {
    if (ch == ' ') {
      x += font.boxes['j' - kFirstGlyph].w - 1;
      continue;
    }
    if (ch < kFirstGlyph || ch > kLastGlyph) continue;
    const GlyphBox& b = font.boxes[ch - kFirstGlyph];
    for (int gy = 0; gy < kGlyphBand; ++gy)
      for (int gx = 0; gx < b.w; ++gx)
        if (font.picture.Opaque(b.x + gx, b.y + gy)) target.Set(x + gx, y + gy, font.picture.At(b.x + gx, b.y + gy));
    x += b.w - 1;
  }
}
