// Which sound a stage makes: the table from the events the stages show to the game's effects.
#pragma once

#include "audio/sound_id.h"
#include "puzzle/hex.h"
#include "puzzle/stage_sink.h"

// The sound of landing on a tile type; false for water (the splash is the fall's own stage).
// Tiles whose reaction has a sound of its own (a spinner turning, a lift moving) land as floor,
// and their reaction's stage adds its sound.
bool LandingSound(TileType tile, SoundId* id);

// The sounds of one player stage starting at t: the hop at t and the landing at its end. tileAt
// reads the level as the rules see it while placing the stage (before the landing reaction),
// so `to` still holds the tile landed on. Turns, rides and falls make no sound; a slide is
// heard once, where it starts. Calls cue(id, time) for each sound.
template <typename TileAt, typename Cue>
void PlayerStageSounds(const PlayerStage& s, double t, TileAt tileAt, Cue cue) {
  const bool inPlace = s.fromPos == s.toPos;
  // Stages parked off the grid (riding a boat, the world map) are drawn elsewhere.
  if (!IsInGrid(s.toPos) || s.duration <= 0.0) return;
  const bool jump = inPlace && s.duration >= 0.6;
  if (inPlace && !jump) return;  // a fall where the ground went away
  const bool slide = s.gait == 2;
  if (!slide && tileAt(s.fromPos) != Trampoline) cue(SoundId::Hop, t);
  const TileType landing = tileAt(s.toPos);
  SoundId id;
  if (slide && landing == Ice) return;  // the slide goes on
  if (LandingSound(landing, &id)) cue(id, t + s.duration);
}
