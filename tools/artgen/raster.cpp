// A supersampled drawing surface resolved into pictures with hard silhouettes.
#include "raster.h"

#include <algorithm>
#include <cmath>

// Shapes are drawn onto a grid of kSub by kSub samples per pixel, and the grid is averaged into a
// Picture at the end. The polygon, ellipse and stroke fills all end in ScanPolygon, which finds
// the covered samples, while SetSample writes one sample directly. A later shape overwrites the
// samples of an earlier one, so call order is back to front. The two resolve methods only read the
// samples, so drawing may go on after them.
Raster::Raster(int width, int height)
    : width_(width), height_(height), samples_(size_t(width) * kSub * size_t(height) * kSub) {}

template <typename Fn>
void Raster::ScanPolygon(const std::vector<Point>& points, Fn fn) {
  if (points.size() < 3) return;
  double minY = points[0].y, maxY = points[0].y;
  for (const Point& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int sw = width_ * kSub, sh = height_ * kSub;
  const int y0 = std::max(0, int(std::floor(minY * kSub)));
  const int y1 = std::min(sh - 1, int(std::ceil(maxY * kSub)));
  std::vector<double> xs;
  for (int sy = y0; sy <= y1; ++sy) {
    // Rows are tested at sample centres: row 4 lies at y = 4.5 / 4 = 1.125.
    const double y = (sy + 0.5) / kSub;
    xs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // Each edge includes its upper end but not its lower one, so a vertex shared by two edges is
      // not counted twice along one side. Horizontal edges fail both tests, which keeps the
      // division away from zero.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Takes samples whose centres lie from xs[i] up to, but not including, xs[i + 1]. A span
      // from 1.0 to 2.0 gives samples 4 to 7, so a shape starting at 2.0 neither overlaps it nor
      // leaves a gap.
      const int sx0 = std::max(0, int(std::ceil(xs[i] * kSub - 0.5)));
      const int sx1 = std::min(sw - 1, int(std::ceil(xs[i + 1] * kSub - 0.5)) - 1);
      for (int sx = sx0; sx <= sx1; ++sx) fn(sx, sy);
    }
  }
}

void Raster::FillPolygon(const std::vector<Point>& points, const Shader& shader) {
  ScanPolygon(points, [&](int sx, int sy) {
    Sample& s = samples_[size_t(sy) * width_ * kSub + sx];
    s.colour = shader((sx + 0.5) / kSub, (sy + 0.5) / kSub);
    s.set = true;
  });
}

void Raster::FillPolygon(const std::vector<Point>& points, Rgb colour) {
  FillPolygon(points, [colour](double, double) { return colour; });
}

void Raster::ErasePolygon(const std::vector<Point>& points) {
  ScanPolygon(points, [&](int sx, int sy) { samples_[size_t(sy) * width_ * kSub + sx].set = false; });
}

void Raster::FillEllipse(double cx, double cy, double rx, double ry, const Shader& shader) {
  std::vector<Point> pts;
  // The 48 corners lie on the ellipse, so the flat sides cut in by about 0.2% of the radius, 0.04
  // pixels at radius 20.
  const int n = 48;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    pts.push_back(Point{cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  FillPolygon(pts, shader);
}

void Raster::FillEllipse(double cx, double cy, double rx, double ry, Rgb colour) {
  FillEllipse(cx, cy, rx, ry, [colour](double, double) { return colour; });
}

void Raster::Stroke(Point a, Point b, double width, Rgb colour) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double r = width / 2;
  // A stroke of no length has no direction to divide by; it skips the rectangle and becomes a
  // round dot.
  if (len > 1e-9) {
    const double nx = -dy / len * r, ny = dx / len * r;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour);
  }
  FillEllipse(a.x, a.y, r, r, colour);
  FillEllipse(b.x, b.y, r, r, colour);
}

void Raster::SetSample(int sx, int sy, Rgb colour) {
  if (sx < 0 || sy < 0 || sx >= width_ * kSub || sy >= height_ * kSub) return;
  Sample& s = samples_[size_t(sy) * width_ * kSub + sx];
  s.colour = colour;
  s.set = true;
}

Picture Raster::Resolve(int threshold) const {
  Picture out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgb sum;
      int n = 0;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const Sample& s = samples_[size_t(y * kSub + j) * width_ * kSub + x * kSub + i];
          if (s.set) {
            sum = Add(sum, s.colour);
            ++n;
          }
        }
      // The mean is over drawn samples only, so edges do not blend with the background. The
      // threshold must be at least 1 to keep n from being zero here.
      if (n >= threshold) out.Set(x, y, Pack(Scale(sum, 1.0f / n)));
    }
  return out;
}

Picture Raster::ResolveOver(Rgb background) const {
  Picture out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgb sum;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const Sample& s = samples_[size_t(y * kSub + j) * width_ * kSub + x * kSub + i];
          // Undrawn samples count as background, so the divisor is fixed: 4 drawn samples of 16
          // give a quarter shape colour.
          sum = Add(sum, s.set ? s.colour : background);
        }
      out.Set(x, y, Pack(Scale(sum, 1.0f / (kSub * kSub))));
    }
  return out;
}
