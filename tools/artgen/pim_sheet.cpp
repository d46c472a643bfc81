// Pim, the player character, traced from ellipsoids in every facing and pose.
#include "pim_sheet.h"

#include <cmath>

#include "palette.h"
#include "raster.h"
#include "tile_sheet.h"

namespace {

// The ground direction of a HexDir as seen on the hex grid (z is north, away from the viewer).
Vec3 FacingVector(int facing) {
  static const double sx[6] = {0, 46, 46, 0, -46, -46};
  static const double sy[6] = {-36, -18, 18, 36, 18, -18};
  return Normalised(V3(sx[facing], 0, -sy[facing] / kDepthScale));
}

}  // namespace

std::vector<Ellipsoid> PimModel(int facing, int pose, double scale) {
  const Vec3 f = FacingVector(facing);
  const Vec3 up = V3(0, 1, 0);
  const Vec3 right = Cross(up, f);
  // Airborne poses stretch, crouching poses squash; the two step poses swap the leading foot.
  double wide = 1.0, tall = 1.0;
  if (pose == 1 || pose == 2) {
    wide = 0.92;
    tall = 1.12;
  }
  if (pose == 3 || pose == 4) {
    wide = 1.12;
    tall = 0.82;
  }
  const double lead = pose == 0 ? 0 : (pose % 2 ? 2.5 : -2.5);
  const double s = scale;
  std::vector<Ellipsoid> m;
  const Vec3 body = up * ((3 + 12 * tall) * s);
  const Rgb skin = Pal("pim_body");
  m.push_back(MakeEllipsoid(body, 12 * wide * s, 12 * tall * s, 11 * wide * s, skin, 0.25));
  m.push_back(MakeEllipsoid(body + f * (3.6 * s) - up * (2.5 * s), 8.5 * wide * s, 8 * tall * s, 8.5 * s,
                            Pal("pim_belly"), 0.15));
  // Eyes and pupils look where Pim is going.
  for (int side = -1; side <= 1; side += 2) {
    const Vec3 eye = body + up * (3.5 * tall * s) + f * (8.4 * wide * s) + right * (4.4 * side * s);
    m.push_back(MakeEllipsoid(eye, 3.3 * s, 3.9 * s, 3.3 * s, Pal("pim_eye"), 0.5));
    m.push_back(MakeEllipsoid(eye + f * (2.0 * s) + up * (0.2 * s), 2.0 * s, 2.4 * s, 2.0 * s, Pal("pim_pupil"), 0.9));
    m.push_back(MakeEllipsoid(body + f * (9.6 * wide * s) - up * (1.6 * s) + right * (7.8 * side * s), 2.3 * s, 1.5 * s,
                              1.4 * s, Pal("pim_cheek"), 0.1));
    // Feet, one leading in the step poses.
    const Vec3 foot = up * (2.2 * s) + right * (5 * side * s) + f * ((2.5 + lead * side) * s);
    m.push_back(MakeSpindle(foot, f, 5 * s, 2.6 * s, Scale(skin, 0.85f), 0.2));
    // Little arms: down at rest, up in the air, forward when crouching.
    Vec3 armDir = up * -1.0 + right * (0.5 * side);
    if (pose == 1 || pose == 2) armDir = up + right * (0.8 * side);
    if (pose == 3 || pose == 4) armDir = f + up * -0.3 + right * (0.4 * side);
    const Vec3 shoulder = body + right * (10.5 * wide * side * s) - up * (1.0 * s);
    m.push_back(MakeSpindle(shoulder + Normalised(armDir) * (3 * s), armDir, 4 * s, 2.2 * s, skin, 0.2));
  }
  // A sprout with one leaf on top of the head.
  const Vec3 crown = body + up * (12 * tall * s);
  m.push_back(MakeSpindle(crown + up * (2.5 * s), up, 3.2 * s, 0.9 * s, Scale(Pal("pim_sprout"), 0.8f), 0.2));
  m.push_back(MakeSpindle(crown + up * (5.5 * s) + right * (2.8 * s), right + up * 0.6, 4.2 * s, 1.9 * s,
                          Pal("pim_sprout"), 0.4));
  return m;
}

void Outline(Picture& picture, Rgb colour) {
  const Picture before = picture;
  const uint32_t c = Pack(colour);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (before.Opaque(x, y)) continue;
      if (before.Opaque(x - 1, y) || before.Opaque(x + 1, y) || before.Opaque(x, y - 1) || before.Opaque(x, y + 1))
        picture.Set(x, y, c);
    }
}

Picture DrawPimSheet() {
  Picture sheet(6 * kPimFrameWidth, kPimPoses * 2 * kPimFrameHeight);
  const Rgb water = Pal("reflection");
  for (int pose = 0; pose < kPimPoses; ++pose)
    for (int facing = 0; facing < 6; ++facing) {
      Raster r(kPimFrameWidth, kPimFrameHeight);
      TraceScene(r, PimModel(facing, pose, 1.12), kPimFrameWidth / 2.0, kPimAnchorRow - kFloorTop);
      Picture frame = r.Resolve();
      Outline(frame, Pal("pim_outline"));
      const int x0 = facing * kPimFrameWidth, y0 = pose * 2 * kPimFrameHeight;
      sheet.Paste(frame, x0, y0);
      // The reflection: upside down about the waterline, darker and bluer. Row r of the upright
      // frame is seen at row (2 * anchor - 44) - r of the reflection frame, which DrawPim
      // places 44 pixels lower.
      const int axis = 2 * kPimAnchorRow - 44;
      for (int y = 0; y < kPimFrameHeight; ++y)
        for (int x = 0; x < kPimFrameWidth; ++x) {
          const int ry = axis - y;
          if (!frame.Opaque(x, y) || ry < 0 || ry >= kPimFrameHeight) continue;
          sheet.Set(x0 + x, y0 + kPimFrameHeight + ry, Pack(Mix(Scale(Unpack(frame.At(x, y)), 0.62f), water, 0.42f)));
        }
    }
  return sheet;
}
