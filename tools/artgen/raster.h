// A supersampled drawing surface resolved into pictures with smooth insides and hard silhouettes.
#pragma once

#include <functional>
#include <vector>

#include "picture.h"

struct Point {
  double x = 0, y = 0;
};

// Colour of a shape at a point, in output pixel coordinates.
using Shader = std::function<Rgb(double x, double y)>;

class Raster {
 public:
  static constexpr int kSub = 4;  // samples per pixel along each axis

  Raster(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills a polygon (even-odd rule) in output pixel coordinates.
  void FillPolygon(const std::vector<Point>& points, const Shader& shader);
  void FillPolygon(const std::vector<Point>& points, Rgb colour);
  // Fills an axis-aligned ellipse.
  void FillEllipse(double cx, double cy, double rx, double ry, const Shader& shader);
  void FillEllipse(double cx, double cy, double rx, double ry, Rgb colour);
  // A straight stroke of the given width with round ends.
  void Stroke(Point a, Point b, double width, Rgb colour);
  // Sets one sample directly (sample coordinates), used by the ray tracer.
  void SetSample(int sx, int sy, Rgb colour);
  // Makes the samples inside the polygon transparent again.
  void ErasePolygon(const std::vector<Point>& points);

  // A pixel is opaque when at least `threshold` of its 16 samples are drawn; its colour is the
  // mean of its drawn samples.
  Picture Resolve(int threshold = 8) const;
  // Resolves onto an opaque background colour (for pictures without transparency).
  Picture ResolveOver(Rgb background) const;

 private:
  struct Sample {
    Rgb colour;
    bool set = false;
  };
  template <typename Fn>
  void ScanPolygon(const std::vector<Point>& points, Fn fn);

  int width_, height_;
  std::vector<Sample> samples_;
};
