// A tiny ray tracer of ellipsoids under the game's oblique projection, for round things.
#pragma once

#include <vector>

#include "picture.h"
#include "raster.h"

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
Vec3 V3(double x, double y, double z);
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double f);
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalised(Vec3 a);

// World axes: x to the right, y up, z away from the viewer (north). Ground depth is drawn
// squashed by kDepthScale, heights are drawn one to one, as the hex projection does.
constexpr double kDepthScale = 0.678;

// The light every picture is shaded with: from the upper left, slightly in front.
Vec3 LightDirection();

struct Ellipsoid {
  Vec3 centre;
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes
  double radius[3] = {1, 1, 1};
  Rgb colour;
  double shine = 0.3;  // strength of the specular highlight
  double gloss = 24;   // specular exponent
};

// An ellipsoid with radii along the world axes.
Ellipsoid MakeEllipsoid(Vec3 centre, double rx, double ry, double rz, Rgb colour, double shine = 0.3);
// An ellipsoid whose first axis points along dir (a spike, a limb).
Ellipsoid MakeSpindle(Vec3 centre, Vec3 dir, double along, double across, Rgb colour, double shine = 0.3);

// Traces every sample of the raster; world origin (0, 0, 0) lands on output pixel (ox, oy).
void TraceScene(Raster& raster, const std::vector<Ellipsoid>& scene, double ox, double oy);
