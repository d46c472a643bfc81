// The two tile sprite sheets: tiles, items, markers, effects and beams, and their reflections.
#include "tile_sheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art_rng.h"
#include "palette.h"
#include "raster.h"
#include "ray_scene.h"

namespace {

// Sprite indices the game draws (the tile types 1..16 use their own number).
enum SpriteIndex {
  kCursor = 0,
  kSplash2 = 17,
  kSplash3 = 18,
  kSplash4 = 19,
  kShadow = 20,
  kMarkerOpen = 21,
  kMarkerDone = 22,
  kMarkerMastered = 23,
  kMarkerGate = 24,
  kShaftBack = 25,
  kShaftFront = 26,
  kPlatform = 27,
  kBlueOverlay = 28,
  kGreenOverlay = 29,
  kPathFirst = 30,
  kParticle = 36,
  kParticleSmall = 37,
  kParticleTiny = 38,
  kJumpPickup = 39,
  kCrackedFirst = 41,
  kDebris = 45,
  kDebrisSmall = 46,
  kDebrisTiny = 47,
  kDropLate = 48,
  kDropEarly = 49,
  kBeamFirst = 50,
  kBeamFadeFirst = 53,
  kRiseFirst = 56,
  kAntiIcePickup = 59,
  kBentBeamFirst = 60,
  kLitIce = 66,
  kHitFlat = 67,
  kHitRaised = 68,
  kFadeCell = 69,
};
// Extra pictures kept in free cells of the reflection sheet.
enum ReflectExtra { kBoatRim = 17, kBurstFlash = 18, kSprayA = 19, kSprayB = 29 };

// The ground hexagon of a cell around its anchor, clockwise from the left corner.
const Point kHex[6] = {{-32, 0}, {-14, -18}, {14, -18}, {32, 0}, {14, 18}, {-14, 18}};

// One outline of a tile's body: the ground hexagon scaled by s, h pixels above the ground.
struct Ring {
  double s, h;
};
const std::vector<Ring> kFlatRings = {{1.0, 0}, {0.97, 2}, {0.86, kFloorTop}};
const std::vector<Ring> kRaisedRings = {
    {1.0, 0}, {1.0, kRaisedHeight}, {0.97, kRaisedHeight + 2}, {0.86, kRaisedHeight + kFloorTop}};

Vec3 Ground3(double gx, double gy, double h) { return V3(gx, h, -gy / kDepthScale); }

float Light(Vec3 normal) { return float(0.52 + 0.55 * std::max(0.0, Dot(normal, LightDirection()))); }

// The water's tint of a reflected colour: darker and bluer.
Rgb ReflectTint(Rgb c) { return Mix(Scale(c, 0.62f), Pal("reflection"), 0.42f); }

// Draws into one cell, either upright (anchor at 32, 46) or as the reflection in the water: the
// body mirrored below the waterline, so its underside and sides show (anchor 24 pixels higher,
// because the reflection sheet is drawn that much lower).
struct CellPainter {
  Raster& r;
  bool mirror;
  double ax = kAnchorX, ay = kAnchorY;

  CellPainter(Raster& raster, bool mirrored) : r(raster), mirror(mirrored) {
    if (mirror) ay = kAnchorY - kReflectionShift;
  }
  Point At(double gx, double gy, double h) const { return Point{ax + gx, ay + gy + (mirror ? h : -h)}; }
  Rgb Tint(Rgb c) const { return mirror ? ReflectTint(c) : c; }

  // A hexagon-based body: side faces between consecutive rings, then the visible cap. The top
  // shader colours the cap from ground coordinates relative to the anchor.
  // Without a cap only the faces toward the viewer are drawn (the inside shows through).
  void Body(const std::vector<Ring>& rings, Rgb top, const Shader& topShader = nullptr, double sideDark = 0.78,
            bool cap = true) {
    struct Face {
      std::vector<Point> pts;
      double z;
      Rgb colour;
    };
    std::vector<Face> faces;
    const Vec3 centre = Ground3(0, 0, rings.back().h / 2);
    for (size_t k = 0; k + 1 < rings.size(); ++k)
      for (int i = 0; i < 6; ++i) {
        const Point a = kHex[i], b = kHex[(i + 1) % 6];
        const Ring lo = rings[k], hi = rings[k + 1];
        const Vec3 p0 = Ground3(a.x * lo.s, a.y * lo.s, lo.h), p1 = Ground3(b.x * lo.s, b.y * lo.s, lo.h);
        const Vec3 p2 = Ground3(b.x * hi.s, b.y * hi.s, hi.h);
        Vec3 n = Normalised(Cross(p1 - p0, p2 - p0));
        const Vec3 mid = (p0 + p2) * 0.5;
        if (Dot(n, mid - centre) < 0) n = n * -1.0;
        Face f;
        f.pts = {At(a.x * lo.s, a.y * lo.s, lo.h), At(b.x * lo.s, b.y * lo.s, lo.h), At(b.x * hi.s, b.y * hi.s, hi.h),
                 At(a.x * hi.s, a.y * hi.s, hi.h)};
        f.z = n.z;
        f.colour = Tint(Scale(top, float(sideDark) * Light(n)));
        faces.push_back(f);
      }
    std::stable_sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.z > y.z; });
    for (const Face& f : faces)
      if (cap || f.z < 0.05) r.FillPolygon(f.pts, f.colour);
    if (!cap) return;
    if (mirror) {
      // The underside, darkest of all, at the waterline.
      HexCap(rings.front().s, rings.front().h, Tint(Scale(top, 0.45f)));
      return;
    }
    const Ring top_ring = rings.back();
    const float lit = Light(V3(0, 1, 0));
    std::vector<Point> pts;
    for (const Point& c : kHex) pts.push_back(At(c.x * top_ring.s, c.y * top_ring.s, top_ring.h));
    r.FillPolygon(pts, [&, top_ring, lit](double x, double y) {
      const double gx = x - ax, gy = y - ay + top_ring.h;
      Rgb c = topShader ? topShader(gx, gy) : top;
      // A soft sheen toward the light and a gentle grain.
      const double sheen = std::clamp(0.06 - (gx + gy * 1.6) * 0.003, -0.08, 0.12);
      const double grain = (FractalNoise(gx * 0.35 + 40, gy * 0.35 + 40, 7, 2) - 0.5) * 0.10;
      return Scale(c, float(lit * (1.0 + sheen + grain)));
    });
  }

  void HexCap(double s, double h, Rgb colour) {
    std::vector<Point> pts;
    for (const Point& c : kHex) pts.push_back(At(c.x * s, c.y * s, h));
    r.FillPolygon(pts, colour);
  }
  // A hexagonal ring on a cap between scales s0 > s1.
  void HexBand(double s0, double s1, double h, Rgb colour) {
    std::vector<Point> pts;
    for (int i = 0; i <= 6; ++i) pts.push_back(At(kHex[i % 6].x * s0, kHex[i % 6].y * s0, h));
    for (int i = 6; i >= 0; --i) pts.push_back(At(kHex[i % 6].x * s1, kHex[i % 6].y * s1, h));
    r.FillPolygon(pts, colour);
  }
  // A polygon given in ground coordinates on the plane h.
  void Flat(const std::vector<Point>& ground, double h, Rgb colour) {
    std::vector<Point> pts;
    pts.reserve(ground.size());
    for (const Point& g : ground) pts.push_back(At(g.x, g.y, h));
    r.FillPolygon(pts, colour);
  }
  void FlatEllipse(double gx, double gy, double rx, double ry, double h, Rgb colour) {
    const Point c = At(gx, gy, h);
    r.FillEllipse(c.x, c.y, rx, ry, colour);
  }
  void FlatStroke(Point a, Point b, double h, double width, Rgb colour) {
    r.Stroke(At(a.x, a.y, h), At(b.x, b.y, h), width, colour);
  }
};

double TopOf(bool raised) { return raised ? kRaisedHeight + kFloorTop : kFloorTop; }

// The boat: a hull from the waterline up to a rim high enough to hide the feet of Pim on its
// deck (the rim's front is drawn again over Pim).
constexpr double kBoatRimHeight = 18;
constexpr double kBoatInner = 0.66;  // the rim's inner edge
constexpr double kBoatDeck = 0.62;
const std::vector<Ring> kBoatHull = {{0.8, 0}, {0.9, kBoatRimHeight - 2}, {0.92, kBoatRimHeight}};

// An arrow on a cap from `from` toward `to` (ground coordinates).
void CapArrow(CellPainter& p, Point from, Point to, double h, double width, Rgb colour) {
  const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
  const double ux = dx / len, uy = dy / len;
  const Point neck{to.x - ux * width * 1.6, to.y - uy * width * 1.6};
  p.FlatStroke(from, neck, h, width, colour);
  p.Flat({{to.x, to.y},
          {neck.x - uy * width * 1.3, neck.y + ux * width * 1.3},
          {neck.x + uy * width * 1.3, neck.y - ux * width * 1.3}},
         h, colour);
}

// The cracks of a tile that Pim stands on.
void Cracks(CellPainter& p, double h, uint32_t seed) {
  ArtRng rng(seed);
  const Rgb c = Pal("crack");
  for (int arm = 0; arm < 5; ++arm) {
    double angle = arm * 2 * M_PI / 5 + rng.Range(-0.4, 0.4);
    Point at{rng.Range(-3, 3), rng.Range(-2, 2)};
    for (int seg = 0; seg < 4; ++seg) {
      angle += rng.Range(-0.6, 0.6);
      const Point next{at.x + std::cos(angle) * 6.5, at.y + std::sin(angle) * 6.5 * 0.62};
      if (std::fabs(next.x) > 25 || std::fabs(next.y) > 13) break;
      p.FlatStroke(at, next, h, seg == 0 ? 1.6 : 1.1, c);
      at = next;
    }
  }
}

// One tile type (1..16) as it stands in a level.
void DrawTile(CellPainter& p, int type) {
  const bool raised = type == 3 || type == 6 || type == 8 || type == 16;
  const std::vector<Ring>& rings = raised ? kRaisedRings : kFlatRings;
  const double top = TopOf(raised);
  switch (type) {
    case 1:
    case 6:
      p.Body(rings, Pal("floor"));
      if (!p.mirror) p.HexBand(0.62, 0.57, top, Scale(Pal("floor"), 0.9f));
      break;
    case 2:
    case 3:
      p.Body(rings, Pal("green"));
      if (!p.mirror) {
        p.HexBand(0.66, 0.6, top, Scale(Pal("green"), 1.12f));
        // A solid pale centre, unlike blue's ring and dot.
        p.HexCap(0.36, top, Mix(Pal("green"), MakeRgb(255, 255, 255), 0.45f));
      }
      break;
    case 7:
    case 8:
      p.Body(rings, Pal("blue"));
      if (!p.mirror) {
        p.HexBand(0.66, 0.6, top, Scale(Pal("blue"), 1.15f));
        // A dark ring round a dot where green has a pale solid centre: the two kinds differ in
        // shape and lightness as well as in colour, for players who cannot tell the hues apart.
        p.HexBand(0.4, 0.26, top, Scale(Pal("blue"), 0.55f));
        p.HexCap(0.12, top, Scale(Pal("blue"), 0.55f));
      }
      break;
    case 4:  // trampoline: a taut pad in a frame
      p.Body(rings, Pal("trampoline"));
      if (!p.mirror) {
        p.FlatEllipse(0, 0, 19, 11.5, top, Scale(Pal("trampoline"), 0.55f));
        p.FlatEllipse(0, -1, 16, 9.5, top, Pal("trampoline_pad"));
        p.FlatEllipse(0, -1, 9, 5.2, top, Scale(Pal("trampoline_pad"), 0.86f));
        p.FlatEllipse(0, -1, 4, 2.3, top, Pal("trampoline_pad"));
      }
      break;
    case 5:  // spinner: two curved arrows going round
      p.Body(rings, Pal("spinner"));
      if (!p.mirror) {
        for (int half = 0; half < 2; ++half) {
          const double a0 = half * M_PI + 0.3;
          Point prev{};
          for (int i = 0; i <= 10; ++i) {
            const double a = a0 + i * 0.22;
            const Point q{std::cos(a) * 15, std::sin(a) * 9};
            if (i > 0) p.FlatStroke(prev, q, top, 3.2, Pal("spinner_mark"));
            prev = q;
          }
          const double a = a0 + 10 * 0.22;
          const Point tip{std::cos(a + 0.35) * 15, std::sin(a + 0.35) * 9};
          p.Flat({tip, {std::cos(a) * 20, std::sin(a) * 12}, {std::cos(a) * 10, std::sin(a) * 6}}, top,
                 Pal("spinner_mark"));
        }
        p.FlatEllipse(0, 0, 3, 2, top, Pal("spinner_mark"));
      }
      break;
    case 9:  // laser: a socket holding a glowing gem
      p.Body(rings, Pal("laser"));
      if (!p.mirror) {
        p.HexBand(0.7, 0.62, top, Scale(Pal("laser"), 0.8f));
        p.FlatEllipse(0, 0, 10, 6, top, Scale(Pal("laser"), 0.45f));
        std::vector<Ellipsoid> gem = {MakeEllipsoid(V3(0, top + 3, 0), 6, 5, 6, Pal("laser_gem"), 0.9)};
        TraceScene(p.r, gem, p.ax, p.ay);
      }
      break;
    case 10:  // ice: glassy with glints
      p.Body(rings, Pal("ice"), [](double gx, double gy) {
        const double band = std::sin((gx - gy * 1.3) * 0.22);
        return Mix(Pal("ice"), Pal("ice_glint"), float(std::max(0.0, band) * 0.35));
      });
      if (!p.mirror) {
        p.FlatStroke({-14, -4}, {-4, -10}, top, 2.2, Pal("ice_glint"));
        p.FlatStroke({-8, 4}, {6, -5}, top, 1.6, Pal("ice_glint"));
        p.FlatStroke({8, 6}, {14, 2}, top, 1.4, Pal("ice_glint"));
      }
      break;
    case 11: {  // tough blue: a steel band and rivets
      p.Body(rings, Pal("tough_blue"), nullptr, 0.7);
      if (!p.mirror) {
        p.HexBand(0.84, 0.7, top, Pal("tough_band"));
        p.HexCap(0.4, top, Scale(Pal("tough_blue"), 1.2f));
        for (const Point& c : kHex) {
          p.FlatEllipse(c.x * 0.77, c.y * 0.77, 1.9, 1.5, top, Scale(Pal("tough_band"), 0.6f));
        }
      }
      break;
    }
    case 12:  // builder: arrows out to every neighbour
      p.Body(rings, Pal("builder"));
      if (!p.mirror) {
        for (int d = 0; d < 6; ++d) {
          const double a = -M_PI / 2 + d * M_PI / 3;
          const Point from{std::cos(a) * 6, std::sin(a) * 6 * 0.62};
          const Point to{std::cos(a) * 20, std::sin(a) * 20 * 0.62};
          CapArrow(p, from, to, top, 2.6, Pal("builder_arrow"));
        }
        p.FlatEllipse(0, 0, 3.5, 2.3, top, Pal("green"));
      }
      break;
    case 13:  // inverter: a green up arrow and a dark down arrow
      p.Body(rings, Pal("inverter"));
      if (!p.mirror) {
        p.HexBand(0.74, 0.66, top, Scale(Pal("inverter"), 0.82f));
        CapArrow(p, {-6, 9}, {-6, -11}, top, 3.2, Pal("inverter_up"));
        CapArrow(p, {6, -11}, {6, 9}, top, 3.2, Pal("inverter_down"));
      }
      break;
    case 14: {  // boat: a round pink tub floating on the water, its deck where Pim stands
      if (p.mirror) {
        p.Body(kBoatHull, Pal("boat"));
        break;
      }
      // Inside first: the back inner walls and the deck, then the hull's front and the rim.
      for (int i = 0; i < 3; ++i) {
        const Point a = kHex[i], b = kHex[(i + 1) % 6];
        p.r.FillPolygon(
            {p.At(a.x * kBoatInner, a.y * kBoatInner, kBoatRimHeight),
             p.At(b.x * kBoatInner, b.y * kBoatInner, kBoatRimHeight),
             p.At(b.x * kBoatDeck, b.y * kBoatDeck, kFloorTop), p.At(a.x * kBoatDeck, a.y * kBoatDeck, kFloorTop)},
            Scale(Pal("boat"), i == 1 ? 0.62f : 0.55f));
      }
      p.HexCap(kBoatDeck, kFloorTop, Pal("boat_deck"));
      for (int i = -2; i <= 2; ++i)
        p.FlatStroke({i * 6.0 - 2, -9}, {i * 6.0 + 2, 9}, kFloorTop, 0.8, Scale(Pal("boat_deck"), 0.8f));
      p.Body(kBoatHull, Pal("boat"), nullptr, 0.78, false);
      p.HexBand(kBoatHull.back().s, kBoatInner, kBoatRimHeight, Scale(Pal("boat"), Light(V3(0, 1, 0))));
      break;
    }
    case 15:  // lift, down: a steel frame around a flush platform
      p.Body(kFlatRings, Pal("lift_frame"));
      if (!p.mirror) {
        p.HexCap(0.66, kFloorTop, Scale(Pal("lift_frame"), 0.55f));
        p.HexCap(0.6, kFloorTop, Pal("lift_platform"));
        p.HexBand(0.42, 0.36, kFloorTop, Scale(Pal("lift_platform"), 1.25f));
      }
      break;
    case 16: {  // lift, up: the platform raised on its column
      p.Body(kFlatRings, Pal("lift_frame"));
      if (!p.mirror) p.HexCap(0.66, kFloorTop, Scale(Pal("lift_frame"), 0.55f));
      const std::vector<Ring> column = {{0.6, kFloorTop}, {0.6, kRaisedHeight + 2}, {0.6, kRaisedHeight + kFloorTop}};
      p.Body(column, Pal("lift_platform"));
      if (!p.mirror) p.HexBand(0.42, 0.36, kRaisedHeight + kFloorTop, Scale(Pal("lift_platform"), 1.25f));
      break;
    }
  }
}

// A glowing tile: a flat or raised slab hit by the laser.
void DrawHit(CellPainter& p, bool raised) {
  p.Body(raised ? kRaisedRings : kFlatRings, Pal("glow"), nullptr, 0.85);
  if (!p.mirror) p.HexCap(0.45, TopOf(raised), MakeRgb(255, 255, 255));
}

// Pickups and particles are round things traced as ellipsoids; h is the height of their centre.
void Traced(CellPainter& p, const std::vector<Ellipsoid>& scene) { TraceScene(p.r, scene, p.ax, p.ay); }

void DrawJumpPickup(CellPainter& p) {
  const double h = 15;
  const Rgb gold = Pal("jump_gold");
  std::vector<Ellipsoid> s = {MakeEllipsoid(V3(0, h, 0), 6.5, 6.5, 6.5, gold, 0.9)};
  // Two little wings: this is a jump.
  s.push_back(MakeSpindle(V3(-8, h + 3, 1), V3(-1, 0.7, 0), 5.5, 2.2, MakeRgb(250, 250, 240), 0.4));
  s.push_back(MakeSpindle(V3(8, h + 3, 1), V3(1, 0.7, 0), 5.5, 2.2, MakeRgb(250, 250, 240), 0.4));
  s[0].gloss = 40;
  Traced(p, s);
}

void DrawAntiIcePickup(CellPainter& p) {
  const double h = 15;
  std::vector<Ellipsoid> s = {MakeEllipsoid(V3(0, h, 0), 5.8, 5.8, 5.8, Pal("anti_ice"), 0.5)};
  for (int i = 0; i < 14; ++i) {
    // Spikes spread evenly over the ball (a golden-angle spiral).
    const double yy = 1 - 2 * (i + 0.5) / 14, rr = std::sqrt(1 - yy * yy), a = i * 2.39996;
    const Vec3 dir = V3(std::cos(a) * rr, yy, std::sin(a) * rr);
    s.push_back(MakeSpindle(V3(0, h, 0) + dir * 7.0, dir, 4.0, 1.3, Pal("anti_ice_spike"), 0.8));
  }
  Traced(p, s);
}

void DrawParticle(CellPainter& p, double radius, Rgb colour) {
  Traced(p, {MakeEllipsoid(V3(0, 0, 0), radius, radius, radius, colour, 0.5)});
}

void DrawDebris(CellPainter& p, double size, Rgb colour, uint32_t seed) {
  ArtRng rng(seed);
  std::vector<Point> pts;
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5 + rng.Range(-0.3, 0.3);
    const double rad = size * rng.Range(0.7, 1.0);
    pts.push_back(Point{p.ax + std::cos(a) * rad, p.ay + std::sin(a) * rad * 0.8});
  }
  p.r.FillPolygon(pts, Scale(colour, 0.55f));
  for (Point& q : pts) q = Point{q.x + (p.ax - q.x) * 0.3 - 0.5, q.y + (p.ay - q.y) * 0.3 - 0.5};
  p.r.FillPolygon(pts, colour);
}

void DrawDrop(CellPainter& p, double size) {
  const Rgb c = Pal("drop");
  p.r.FillPolygon(
      {{p.ax, p.ay - size * 2.2}, {p.ax + size * 0.9, p.ay - size * 0.2}, {p.ax - size * 0.9, p.ay - size * 0.2}}, c);
  p.r.FillEllipse(p.ax, p.ay, size, size, c);
  p.r.FillEllipse(p.ax - size * 0.3, p.ay - size * 0.3, size * 0.35, size * 0.35, MakeRgb(255, 255, 255));
}

// An expanding ring of water on the surface; broken into dashes as it fades.
void DrawSplashRing(CellPainter& p, double rx, double ry, double width, bool broken) {
  const Rgb c = Pal("drop");
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    if (broken && i % 3 == 2) continue;
    const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
    p.r.Stroke({p.ax + std::cos(a0) * rx, p.ay + std::sin(a0) * ry},
               {p.ax + std::cos(a1) * rx, p.ay + std::sin(a1) * ry}, width, c);
  }
}

void DrawShadow(CellPainter& p) { p.FlatEllipse(0, 0, 13, 6.5, kFloorTop, Pal("shadow")); }

// Beams run at this height over the water, from edge to edge of the cell.
constexpr double kBeamHeight = 10;

Point EdgeMid(int dir) {
  static const Point step[6] = {{0, -36}, {46, -18}, {46, 18}, {0, 36}, {-46, 18}, {-46, -18}};
  return Point{step[dir].x / 2, step[dir].y / 2};
}

void DrawBeam(CellPainter& p, const std::vector<Point>& path, bool fading) {
  const double glow = fading ? 3.0 : 5.5, core = fading ? 1.2 : 2.4;
  for (size_t i = 0; i + 1 < path.size(); ++i) p.FlatStroke(path[i], path[i + 1], kBeamHeight, glow, Pal("beam_glow"));
  for (size_t i = 0; i + 1 < path.size(); ++i) p.FlatStroke(path[i], path[i + 1], kBeamHeight, core, Pal("beam_core"));
}

void DrawStraightBeam(CellPainter& p, int axis, bool fading) {
  const Point a = EdgeMid(axis), b = EdgeMid(axis + 3);
  // Slightly past the edges so that neighbouring pieces join without a gap.
  DrawBeam(p, {{a.x * 1.08, a.y * 1.08}, {b.x * 1.08, b.y * 1.08}}, fading);
}

// Bent beam k: joins the edges facing (k + 5) mod 6 and (k + 1) mod 6, bending round the
// middle of the ice on the side of direction k.
void DrawBentBeam(CellPainter& p, int k) {
  const Point a = EdgeMid((k + 5) % 6), b = EdgeMid((k + 1) % 6), mid = EdgeMid(k);
  const Point control{mid.x * 0.35, mid.y * 0.35};
  std::vector<Point> path;
  for (int i = 0; i <= 12; ++i) {
    const double t = -0.04 + 1.08 * i / 12.0, u = 1 - t;
    path.push_back(
        Point{u * u * a.x + 2 * u * t * control.x + t * t * b.x, u * u * a.y + 2 * u * t * control.y + t * t * b.y});
  }
  DrawBeam(p, path, false);
}

// A world-map marker: a round token on the map; the gate is a small stone arch with bars.
void DrawMarker(CellPainter& p, int kind) {
  if (kind == kMarkerGate) {
    const Rgb stone = Pal("gate_stone");
    std::vector<Ellipsoid> s = {MakeEllipsoid(V3(-10, 9, 0), 3.5, 9, 3.5, stone, 0.2),
                                MakeEllipsoid(V3(10, 9, 0), 3.5, 9, 3.5, stone, 0.2),
                                MakeEllipsoid(V3(0, 19, 0), 14, 3.5, 4, stone, 0.2)};
    for (int i = -1; i <= 1; ++i) s.push_back(MakeEllipsoid(V3(i * 4.5, 9, 0), 1.2, 8, 1.2, Pal("gate_bar"), 0.6));
    p.FlatEllipse(0, 0, 16, 6, 0, Scale(Pal("shadow"), 1.5f));
    Traced(p, s);
    return;
  }
  const Rgb colour = kind == kMarkerOpen   ? Pal("marker_black")
                     : kind == kMarkerDone ? Pal("marker_silver")
                                           : Pal("marker_gold");
  const double shine = kind == kMarkerOpen ? 0.5 : 0.9;
  p.FlatEllipse(0, 1, 14, 6.5, 0, Scale(Pal("shadow"), 1.5f));
  std::vector<Ellipsoid> s = {MakeEllipsoid(V3(0, 4, 0), 11, 4.5, 11, colour, shine)};
  if (kind == kMarkerMastered) {
    // A little star on the gold token.
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5;
      s.push_back(MakeSpindle(V3(std::sin(a) * 2.5, 9, std::cos(a) * 2.5), V3(std::sin(a), 0.15, std::cos(a)), 4, 1.3,
                              MakeRgb(255, 250, 210), 1.0));
    }
  }
  Traced(p, s);
}

void DrawPath(CellPainter& p, int dir) {
  static const Point step[6] = {{0, -36}, {46, -18}, {46, 18}, {0, 36}, {-46, 18}, {-46, -18}};
  for (double f : {0.26, 0.4, 0.54}) {
    const Point c{step[dir].x * f, step[dir].y * f};
    p.FlatEllipse(c.x, c.y, 3.4, 2.4, 0, Pal("path_edge"));
    p.FlatEllipse(c.x - 0.3, c.y - 0.3, 2.3, 1.5, 0, Pal("path"));
  }
}

void DrawCursor(CellPainter& p) {
  p.HexBand(1.0, 0.8, 0, Pal("path_edge"));
  p.HexBand(0.96, 0.85, 0, Pal("cursor"));
}

// One cell of the fade cover: a dark hexagon of the lattice 32 apart across, 40 down, odd
// columns 20 lower, a little larger than the lattice's cell so neighbours overlap.
void DrawFadeCell(CellPainter& p) {
  const double cx = 32, cy = 42;
  p.r.FillPolygon({{cx - 24, cy},
                   {cx - 11, cy - 21.5},
                   {cx + 11, cy - 21.5},
                   {cx + 24, cy},
                   {cx + 11, cy + 21.5},
                   {cx - 11, cy + 21.5}},
                  Pal("fade"));
}

// The lift shaft, seen while the platform moves: the back (the frame and the dark hole), the
// front rim (drawn over the platform) and the platform on its column.
void DrawShaftBack(CellPainter& p) {
  p.Body(kFlatRings, Pal("lift_frame"));
  p.HexCap(0.66, kFloorTop, MakeRgb(20, 24, 34));
}

// The part of a flat tile in front of a hole in its middle: its front side faces and the rim
// of its top in front of the hole.
void DrawFrontRim(CellPainter& p, Rgb colour, double holeScale) {
  const double top = kFloorTop;
  std::vector<Point> front;
  for (int i = 3; i <= 6; ++i) front.push_back(p.At(kHex[i % 6].x * 0.86, kHex[i % 6].y * 0.86, top));
  for (int i = 6; i >= 3; --i) front.push_back(p.At(kHex[i % 6].x * holeScale, kHex[i % 6].y * holeScale, top));
  // Side faces of the front edges.
  for (int i = 3; i < 6; ++i) {
    const Point a = kHex[i], b = kHex[(i + 1) % 6];
    const Vec3 p0 = Ground3(a.x, a.y, 0), p1 = Ground3(b.x, b.y, 0), p2 = Ground3(b.x * 0.86, b.y * 0.86, top);
    Vec3 n = Normalised(Cross(p1 - p0, p2 - p0));
    if (n.z > 0) n = n * -1.0;
    p.r.FillPolygon(
        {p.At(a.x, a.y, 0), p.At(b.x, b.y, 0), p.At(b.x * 0.86, b.y * 0.86, top), p.At(a.x * 0.86, a.y * 0.86, top)},
        Scale(colour, 0.78f * Light(n)));
  }
  p.r.FillPolygon(front, Scale(colour, Light(V3(0, 1, 0))));
}

void DrawPlatform(CellPainter& p) {
  const std::vector<Ring> column = {{0.6, 0}, {0.6, kRaisedHeight + 2}, {0.6, kRaisedHeight + kFloorTop}};
  p.Body(column, Pal("lift_platform"));
  if (!p.mirror) p.HexBand(0.42, 0.36, kRaisedHeight + kFloorTop, Scale(Pal("lift_platform"), 1.25f));
}

// The burst of a boat: a white flash and pink spray (extra pictures of the reflection sheet,
// drawn 14 pixels above the cell's anchor).
void DrawFlash(Raster& r) {
  const double cx = 32, cy = 32;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + 0.2;
    const double len = i % 2 ? 12 : 20;
    r.FillPolygon({{cx + std::cos(a) * len, cy + std::sin(a) * len * 0.7},
                   {cx + std::cos(a + 0.3) * 5, cy + std::sin(a + 0.3) * 4},
                   {cx + std::cos(a - 0.3) * 5, cy + std::sin(a - 0.3) * 4}},
                  MakeRgb(255, 246, 200));
  }
  r.FillEllipse(cx, cy, 8, 6, MakeRgb(255, 255, 240));
}

void DrawSpray(Raster& r, uint32_t seed) {
  ArtRng rng(seed);
  for (int i = 0; i < 6; ++i) {
    const double x = 32 + rng.Range(-7, 7), y = 34 + rng.Range(-6, 6), s = rng.Range(1.2, 2.6);
    r.FillEllipse(x, y, s, s, i % 2 ? Pal("boat") : Pal("drop"));
  }
}

// The reflection of a floating thing is its picture turned upside down about the waterline.
Picture FlipForReflection(const Picture& upright) {
  Picture out(upright.width, upright.height);
  const int axis = 2 * kAnchorY - kReflectionShift;  // row y is seen at row axis - y
  for (int y = 0; y < upright.height; ++y)
    for (int x = 0; x < upright.width; ++x)
      if (upright.Opaque(x, y)) out.Set(x, axis - y, Pack(ReflectTint(Unpack(upright.At(x, y)))));
  return out;
}

// A checkerboard of the shadow colour: the tile beneath shows through every other pixel.
void Dither(Picture& pic) {
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x)
      if ((x + y) % 2) pic.Set(x, y, 0);
}

template <typename Fn>
Picture Cell(bool mirror, Fn draw) {
  Raster r(kCellSize, kCellSize);
  CellPainter p(r, mirror);
  draw(p);
  return r.Resolve();
}

void Place(Picture& sheet, int index, const Picture& cell) {
  sheet.Paste(cell, (index % kSheetColumns) * kCellSize, (index / kSheetColumns) * kCellSize);
}

}  // namespace

TileSheets DrawTileSheets() {
  TileSheets out{Picture(kCellSize * kSheetColumns, kCellSize * kSheetRows),
                 Picture(kCellSize * kSheetColumns, kCellSize * kSheetRows)};
  // Tiles drawn as bodies: upright and mirrored.
  auto both = [&](int index, auto draw) {
    Place(out.tiles, index, Cell(false, draw));
    Place(out.reflect, index, Cell(true, draw));
  };
  // Floating things: the reflection is the flipped picture.
  auto floating = [&](int index, auto draw) {
    const Picture up = Cell(false, draw);
    Place(out.tiles, index, up);
    Place(out.reflect, index, FlipForReflection(up));
  };
  auto only = [&](int index, auto draw) { Place(out.tiles, index, Cell(false, draw)); };

  for (int type = 1; type <= 16; ++type) both(type, [type](CellPainter& p) { DrawTile(p, type); });
  const int crackedTypes[4] = {2, 3, 7, 8};
  for (int i = 0; i < 4; ++i) {
    const int type = crackedTypes[i];
    both(kCrackedFirst + i, [type, i](CellPainter& p) {
      DrawTile(p, type);
      const bool raised = type == 3 || type == 8;
      if (!p.mirror) Cracks(p, TopOf(raised), 900 + i);
    });
  }
  both(kLitIce, [](CellPainter& p) {
    DrawTile(p, 10);
    if (!p.mirror) p.HexCap(0.55, kFloorTop, Mix(Pal("ice"), Pal("glow"), 0.7f));
  });
  both(kHitFlat, [](CellPainter& p) { DrawHit(p, false); });
  both(kHitRaised, [](CellPainter& p) { DrawHit(p, true); });
  both(kShaftBack, DrawShaftBack);
  only(kShaftFront, [](CellPainter& p) { DrawFrontRim(p, Pal("lift_frame"), 0.66); });
  both(kPlatform, DrawPlatform);
  only(kBlueOverlay, [](CellPainter& p) { DrawFrontRim(p, Pal("blue"), 0.7); });
  only(kGreenOverlay, [](CellPainter& p) { DrawFrontRim(p, Pal("green"), 0.7); });

  only(kCursor, DrawCursor);
  {
    Picture shadow = Cell(false, DrawShadow);
    Dither(shadow);
    Place(out.tiles, kShadow, shadow);
  }
  for (int kind = kMarkerOpen; kind <= kMarkerGate; ++kind) only(kind, [kind](CellPainter& p) { DrawMarker(p, kind); });
  for (int d = 0; d < 6; ++d) only(kPathFirst + d, [d](CellPainter& p) { DrawPath(p, d); });
  floating(kParticle, [](CellPainter& p) { DrawParticle(p, 3.4, Pal("spark")); });
  floating(kParticleSmall, [](CellPainter& p) { DrawParticle(p, 2.6, Pal("spark")); });
  floating(kParticleTiny, [](CellPainter& p) { DrawParticle(p, 1.8, Pal("spark")); });
  floating(kRiseFirst, [](CellPainter& p) { DrawDebris(p, 4.0, Pal("green"), 56); });
  floating(kRiseFirst + 1, [](CellPainter& p) { DrawDebris(p, 3.1, Pal("green"), 57); });
  floating(kRiseFirst + 2, [](CellPainter& p) { DrawDebris(p, 2.2, Pal("green"), 58); });
  // Debris of a laser hit glows and cools (the ending's fireworks burst into the same sparks).
  floating(kDebris, [](CellPainter& p) { DrawDebris(p, 4.6, Pal("glow"), 45); });
  floating(kDebrisSmall, [](CellPainter& p) { DrawDebris(p, 3.5, Pal("beam_glow"), 46); });
  floating(kDebrisTiny, [](CellPainter& p) { DrawDebris(p, 2.4, Pal("ember"), 47); });
  floating(kDropEarly, [](CellPainter& p) { DrawDrop(p, 3.0); });
  floating(kDropLate, [](CellPainter& p) { DrawDrop(p, 2.2); });
  only(kSplash2, [](CellPainter& p) { DrawSplashRing(p, 8, 3.2, 2.2, false); });
  only(kSplash3, [](CellPainter& p) { DrawSplashRing(p, 13, 5, 2.0, false); });
  only(kSplash4, [](CellPainter& p) { DrawSplashRing(p, 18, 6.8, 1.8, true); });
  floating(kJumpPickup, DrawJumpPickup);
  floating(kAntiIcePickup, DrawAntiIcePickup);
  for (int axis = 0; axis < 3; ++axis) {
    only(kBeamFirst + axis, [axis](CellPainter& p) { DrawStraightBeam(p, axis, false); });
    only(kBeamFadeFirst + axis, [axis](CellPainter& p) { DrawStraightBeam(p, axis, true); });
  }
  for (int k = 0; k < 6; ++k) only(kBentBeamFirst + k, [k](CellPainter& p) { DrawBentBeam(p, k); });
  only(kFadeCell, DrawFadeCell);

  // Extras of the reflection sheet, drawn upright.
  Place(out.reflect, kBoatRim, Cell(false, [](CellPainter& p) {
          // The front of the boat's hull and rim, drawn over the feet of Pim aboard.
          p.Body(kBoatHull, Pal("boat"), nullptr, 0.78, false);
          std::vector<Point> front;
          const double outer = kBoatHull.back().s;
          for (int i = 3; i <= 6; ++i)
            front.push_back(p.At(kHex[i % 6].x * outer, kHex[i % 6].y * outer, kBoatRimHeight));
          for (int i = 6; i >= 3; --i)
            front.push_back(p.At(kHex[i % 6].x * kBoatInner, kHex[i % 6].y * kBoatInner, kBoatRimHeight));
          p.r.FillPolygon(front, Scale(Pal("boat"), Light(V3(0, 1, 0))));
        }));
  {
    Raster r(kCellSize, kCellSize);
    DrawFlash(r);
    Place(out.reflect, kBurstFlash, r.Resolve());
  }
  for (int i = 0; i < 2; ++i) {
    Raster r(kCellSize, kCellSize);
    DrawSpray(r, 300 + i);
    Place(out.reflect, i == 0 ? kSprayA : kSprayB, r.Resolve());
  }
  return out;
}
