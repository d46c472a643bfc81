// Pim, the player character: 6 facings x 5 poses of 64x80 frames, each with its reflection.
#pragma once

#include <vector>

#include "picture.h"
#include "ray_scene.h"

constexpr int kPimFrameWidth = 64;
constexpr int kPimFrameHeight = 80;
constexpr int kPimPoses = 5;
// DrawPim puts a cell's anchor at this row of an upright frame; Pim's feet stand kFloorTop
// pixels above it, on the top face of a flat tile.
constexpr int kPimAnchorRow = 65;

// Pim as ellipsoids, feet on the ground at the origin, facing HexDir `facing`, in `pose`
// (0 standing, 1 and 2 airborne, 3 and 4 crouching), scaled by `scale`.
std::vector<Ellipsoid> PimModel(int facing, int pose, double scale);

// The 384 x 800 sheet: column = facing, band of 160 rows per pose, reflection 80 rows below.
Picture DrawPimSheet();

// Draws a one-pixel outline of `colour` around the opaque shape of a picture.
void Outline(Picture& picture, Rgb colour);
