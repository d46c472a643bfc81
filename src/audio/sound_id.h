// The game's sound effects by name: one id per effect file under sounds/, and the music loop.
#pragma once

// Each id is one WAV file "sounds/<SoundFileName(id)>.wav", made by tools/sfxgen from
// content/sounds/effects.txt. The order is the order of the files' table; kSoundCount ends it.
enum class SoundId {
  Hop,          // Pim leaves a tile
  LandFloor,    // lands on a plain floor (and anything without its own landing)
  LandGreen,    // lands on a green tile, which will crack when left
  LandBlue,     // lands on a blue (two-hit) tile
  LandIce,      // slides on ice
  Bounce,       // a trampoline throws Pim on
  GreenBreak,   // a green tile breaks up
  WallFlatten,  // a wall sinks into the ground
  Spinner,      // a spinner turns its neighbours
  LaserShot,    // a laser fires
  LaserHit,     // a beam destroys a tile
  Build,        // a builder raises tiles
  Lift,         // a lift moves
  Boat,         // a boat floats one cell
  Pickup,       // an item is collected
  Splash,       // Pim falls into the water
  Win,          // the level is won
  Fail,         // the level is lost
  Undo,         // a move is taken back
  MenuMove,     // a menu cursor moves
  MenuSelect,   // a menu entry is chosen
  MapUnlock,    // a map marker opens
  Firework,     // a firework of the ending bursts
  UndoEmpty,    // an undo with no move left to take back
};
constexpr int kSoundCount = int(SoundId::UndoEmpty) + 1;

// The file name of an effect without folder and extension, e.g. "land_ice"; nullptr for an
// id out of range.
const char* SoundFileName(SoundId id);
// True for the effects of the level or map on screen, which a restart or leaving it cuts; false
// for the menus' and the ending's, which go on across a change of scene.
bool IsLevelSound(SoundId id);
// The music loop's file name without folder and extension.
constexpr const char* kMusicFileName = "music";
