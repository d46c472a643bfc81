// Drawing the application icon at each installed size, and writing it as a PNG with alpha.
#include "app_icon.h"

#include <png.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "palette.h"
#include "pim_sheet.h"
#include "raster.h"
#include "ray_scene.h"

namespace {

// Grows the opaque shape by width pixels (a round brush) in the outline colour.
void ThickOutline(Picture& picture, int width, Rgb colour) {
  // Opacity is read from this copy; read from the picture being changed, fresh outline pixels
  // would count as shape and the outline would keep spreading.
  const Picture before = picture;
  const uint32_t c = Pack(colour);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (before.Opaque(x, y)) continue;
      bool near = false;
      // The brush takes offsets whose squared length is at most width * width + width / 2. Width 2
      // gives 5, so (1, 2) is in and (2, 2) is out; width 1 gives 1, just the four direct
      // neighbours.
      for (int dy = -width; dy <= width && !near; ++dy)
        for (int dx = -width; dx <= width && !near; ++dx)
          near = dx * dx + dy * dy <= width * width + width / 2 && before.Opaque(x + dx, y + dy);
      if (near) picture.Set(x, y, c);
    }
}

bool MakeFolders(const std::string& path) {
  // Parents are made in order, "out" and then "out/32x32" for "out/32x32/apps". Failures are
  // ignored, as a parent may already exist; the last step decides. The search starts at 1 to skip
  // a leading slash.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0755);
  struct stat info;
  return (mkdir(path.c_str(), 0755) == 0 || (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)));
}

}  // namespace

Picture DrawAppIcon(int size) {
  const double unit = size / 32.0;
  // Gives 1, 2, 4 and 8 pixels at sizes 32, 64, 128 and 256.
  const int outline = std::max(1, int(std::lround(unit)));
  Raster r(size, size);
  // The tile: a flat hexagon seen from above at the game's slant, lit from the upper left.
  const double cx = size / 2.0, cy = size * 0.80, rx = size * 0.44, ry = size * 0.14;
  std::vector<Point> top;
  for (int k = 0; k < 6; ++k) {
    const double a = M_PI / 3 * k;
    top.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  // The front wall: corners 0 to 3 run along the near edge from right to left, as y grows
  // downwards, then the same corners come back in reverse, lowered by 7% of the size, to close the
  // loop.
  std::vector<Point> side = {top[0],
                             top[1],
                             top[2],
                             top[3],
                             {top[3].x, top[3].y + size * 0.07},
                             {top[2].x, top[2].y + size * 0.07},
                             {top[1].x, top[1].y + size * 0.07},
                             {top[0].x, top[0].y + size * 0.07}};
  r.FillPolygon(side, Scale(Pal("green"), 0.6f));
  const Rgb green = Pal("green");
  r.FillPolygon(top, [&](double x, double y) {
    // Falls from 1.1 at the upper left of the bounding box to 0.55 at the lower right; the centre
    // gets 0.825.
    const float light = float(1.1 - 0.35 * (x - (cx - rx)) / (2 * rx) - 0.2 * (y - (cy - ry)) / (2 * ry));
    return Scale(green, light);
  });
  // Pim, facing the viewer, his feet on the tile's middle.
  TraceScene(r, PimModel(3, 0, 0.64 * unit), cx, cy - size * 0.02);
  Picture icon = r.Resolve();
  ThickOutline(icon, outline, Pal("pim_outline"));
  return icon;
}

bool WriteRgbaPng(const Picture& picture, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Allocated before setjmp, so that a jump back does not skip the vector's destructor.
  std::vector<png_byte> row(size_t(picture.width) * 4);
  volatile bool ok = png && info;
  // With no error handler given, libpng reports a failure by jumping back here; ok turns false and
  // control goes on to the clean-up.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint32_t p = picture.At(x, y);
        png_byte* out = &row[size_t(x) * 4];
        // Pixels hold alpha in the top byte, PNG wants it last: 0xFF102030 is written as 10 20 30
        // FF.
        out[0] = png_byte(p >> 16);
        out[1] = png_byte(p >> 8);
        out[2] = png_byte(p);
        out[3] = png_byte(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(file) == 0;
  if (!(ok && closed)) std::remove(path.c_str());
  return ok && closed;
}

bool WriteAppIcons(const std::string& folder) {
  for (int size : kAppIconSizes) {
    const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    if (!MakeFolders(dir) || !WriteRgbaPng(DrawAppIcon(size), dir + "/pebbleskip.png")) {
      std::fprintf(stderr, "artgen: cannot write %s/pebbleskip.png\n", dir.c_str());
      return false;
    }
  }
  return true;
}
