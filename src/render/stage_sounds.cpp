// The landing table.
#include "render/stage_sounds.h"

// Maps the tile landed on to one sound, writing *id only when it returns true: Empty leaves it
// untouched, and tiles without a case of their own get LandFloor.
bool LandingSound(TileType tile, SoundId* id) {
  switch (tile) {
    case Empty: return false;
    case Green:
    case GreenWall: *id = SoundId::LandGreen; return true;
    case Blue:
    case BlueWall:
    case ToughBlue: *id = SoundId::LandBlue; return true;
    case Ice: *id = SoundId::LandIce; return true;
    case Trampoline: *id = SoundId::Bounce; return true;
    // Landing fires the laser at once.
    case Laser: *id = SoundId::LaserShot; return true;
    default: *id = SoundId::LandFloor; return true;
  }
}
