// The file names of the sound effects, in the order of SoundId.
#include "audio/sound_id.h"

namespace {
// Indexed by the id's number, so a new SoundId needs its name at the same position; too few names
// still compile, leaving nulls at the end.
const char* const kNames[kSoundCount] = {
    "hop",     "land_floor", "land_green", "land_blue", "land_ice",    "bounce",     "green_break", "wall_flatten",
    "spinner", "laser_shot", "laser_hit",  "build",     "lift",        "boat",       "pickup",      "splash",
    "win",     "fail",       "undo",       "menu_move", "menu_select", "map_unlock", "firework",    "undo_empty"};
}  // namespace

// Lists the exceptions, so a newly added id counts as a level sound unless named here.
bool IsLevelSound(SoundId id) {
  return id != SoundId::MenuMove && id != SoundId::MenuSelect && id != SoundId::Firework;
}

const char* SoundFileName(SoundId id) {
  const int i = int(id);
  return i >= 0 && i < kSoundCount ? kNames[i] : nullptr;
}
