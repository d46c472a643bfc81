// A tiny ray tracer of ellipsoids under the game's oblique projection.
#include "ray_scene.h"

#include <algorithm>
#include <cmath>

// Small vector helpers support a tracer that sends one parallel ray through each raster sample and
// shades the nearest ellipsoid it meets. TraceScene asks Intersect for the distance to each body,
// keeps the smallest, and takes the surface direction there from NormalAt. The result goes
// straight into the raster's samples, so traced bodies and filled polygons can share one picture.
Vec3 V3(double x, double y, double z) { return Vec3{x, y, z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double f) { return Vec3{a.x * f, a.y * f, a.z * f}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalised(Vec3 a) {
  const double l = std::sqrt(Dot(a, a));
  // A vector of almost no length becomes straight up, so callers still get a unit vector.
  return l > 1e-12 ? a * (1.0 / l) : Vec3{0, 1, 0};
}

Vec3 LightDirection() { return Normalised(V3(-0.5, 0.8, -0.45)); }

Ellipsoid MakeEllipsoid(Vec3 centre, double rx, double ry, double rz, Rgb colour, double shine) {
  Ellipsoid e;
  e.centre = centre;
  e.radius[0] = rx;
  e.radius[1] = ry;
  e.radius[2] = rz;
  e.colour = colour;
  e.shine = shine;
  return e;
}

Ellipsoid MakeSpindle(Vec3 centre, Vec3 dir, double along, double across, Rgb colour, double shine) {
  Ellipsoid e = MakeEllipsoid(centre, along, across, across, colour, shine);
  const Vec3 a = Normalised(dir);
  // The helper must not be nearly parallel to a, or the cross product would shrink toward zero and
  // give no usable second axis.
  const Vec3 helper = std::fabs(a.y) < 0.9 ? V3(0, 1, 0) : V3(1, 0, 0);
  const Vec3 b = Normalised(Cross(a, helper));
  e.axis[0] = a;
  e.axis[1] = b;
  e.axis[2] = Cross(a, b);
  return e;
}

namespace {

// Nearest hit of the ray with the ellipsoid, or a negative-infinity-free sentinel (false).
bool Intersect(const Ellipsoid& e, Vec3 origin, Vec3 dir, double* t) {
  const Vec3 rel = origin - e.centre;
  Vec3 o, d;
  double* oc[3] = {&o.x, &o.y, &o.z};
  double* dc[3] = {&d.x, &d.y, &d.z};
  for (int i = 0; i < 3; ++i) {
    *oc[i] = Dot(rel, e.axis[i]) / e.radius[i];
    *dc[i] = Dot(dir, e.axis[i]) / e.radius[i];
  }
  // In the ellipsoid's own axes, divided by its radii, the body is a unit sphere. The ray
  // parameter is unchanged by this, so t can be compared between bodies.
  const double a = Dot(d, d), b = 2 * Dot(o, d), c = Dot(o, o) - 1;
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  *t = (-b - std::sqrt(disc)) / (2 * a);
  return true;
}

Vec3 NormalAt(const Ellipsoid& e, Vec3 p) {
  const Vec3 rel = p - e.centre;
  Vec3 n;
  // Dividing by the squared radius gives the gradient of the ellipsoid's equation, which is
  // perpendicular to the surface even where the radii differ.
  for (int i = 0; i < 3; ++i) n = n + e.axis[i] * (Dot(rel, e.axis[i]) / (e.radius[i] * e.radius[i]));
  return Normalised(n);
}

}  // namespace

void TraceScene(Raster& raster, const std::vector<Ellipsoid>& scene, double ox, double oy) {
  // The slope of the ray makes the projection: a ground point at z = 10 is seen through the plane
  // z = 0 at height 6.78, so it is drawn 6.78 pixels higher.
  const Vec3 dir = Normalised(V3(0, -kDepthScale, 1));
  const Vec3 light = LightDirection();
  const Vec3 half = Normalised(light - dir);
  const int sw = raster.Width() * Raster::kSub, sh = raster.Height() * Raster::kSub;
  for (int sy = 0; sy < sh; ++sy)
    for (int sx = 0; sx < sw; ++sx) {
      const double px = (sx + 0.5) / Raster::kSub, py = (sy + 0.5) / Raster::kSub;
      // Start well in front of the scene along the viewing ray.
      const Vec3 origin = V3(px - ox, oy - py, 0) - dir * 200.0;
      double best = 1e30;
      const Ellipsoid* hit = nullptr;
      for (const Ellipsoid& e : scene) {
        double t;
        if (Intersect(e, origin, dir, &t) && t < best) {
          best = t;
          hit = &e;
        }
      }
      // Samples that miss keep what was drawn before; those that hit replace it whatever its
      // depth.
      if (hit == nullptr) continue;
      const Vec3 n = NormalAt(*hit, origin + dir * best);
      const double diffuse = std::max(0.0, Dot(n, light));
      const double spec = std::pow(std::max(0.0, Dot(n, half)), hit->gloss) * hit->shine;
      // Brightens surfaces turning away from the viewer, up to 0.15 at the silhouette.
      const double rim = std::pow(1.0 - std::max(0.0, -Dot(n, dir)), 3.0) * 0.15;
      Rgb c = Scale(hit->colour, float(0.5 + 0.62 * diffuse + rim));
      c = Add(c, MakeRgb(float(255 * spec), float(255 * spec), float(250 * spec)));
      raster.SetSample(sx, sy, c);
    }
}
