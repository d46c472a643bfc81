// Creates the stages the rules schedule and answers their few reads of the timeline.
#include "render/timeline_stage_sink.h"

#include "render/build_render.h"
#include "render/disintegrate_render.h"
#include "render/explosion_render.h"
#include "render/item_collect_render.h"
#include "render/item_render.h"
#include "render/player_render.h"
#include "render/stage_sounds.h"
#include "render/tile_render.h"
#include "render/tile_rotate_render.h"

// Turns the rules' events into stage objects on the Timeline's lists, which own them from then on,
// and cues the sounds that go with them. What happens to a tile goes on its cell's tile list,
// items go on the item list, and the player has a list of his own. The methods that read a stage
// back use dynamic_cast, because one list can hold several kinds of stage, and they fall back to a
// default when the kind does not match.
void TimelineStageSink::AddTileRender(int type, HexPos pos, int variant, double t) {
  timeline.ListFor(pos, false).AddStage(new TileRender(type, pos, variant), t);
  // Beams come through AddBeamRender, so a beam mask of 1 is not taken for a lift.
  if (variant == 1) timeline.sounds.Add(SoundId::Lift, t);
}

void TimelineStageSink::AddBeamRender(int type, HexPos pos, int beamBits, double beamTime, double t) {
  TileRender* stage = new TileRender(type, pos, beamBits);
  stage->beamTime = beamTime;
  timeline.ListFor(pos, false).AddStage(stage, t);
}

void TimelineStageSink::AddTileRotateRender(int type, HexPos pos, HexDir dir, int flags, double t) {
  timeline.ListFor(pos, false).AddStage(new TileRotateRender(type, pos, dir, flags), t);
  // A spinner's neighbours leave (flags 0) and arrive; a boat leaves its cell carrying Pim (2).
  if (flags == 0) timeline.sounds.Add(SoundId::Spinner, t);
  // Arriving stages (flags 1, or 3 with Pim) match neither test, so a slide is heard where it
  // leaves and not again where it arrives.
  if (flags == 2) timeline.sounds.Add(SoundId::Boat, t);
}

void TimelineStageSink::AddBuildRender(HexPos pos, HexDir dir, int wall, int reverse, int blue, double t) {
  timeline.ListFor(pos, false).AddStage(new BuildRender(pos, dir, wall, reverse, blue), t);
  // A builder raises toward each direction; walls with no direction sink into the ground.
  timeline.sounds.Add(dir == None ? SoundId::WallFlatten : SoundId::Build, t);
}

void TimelineStageSink::AddDisintegrateRender(HexPos pos, int fromWall, int leavesTile, double t) {
  timeline.ListFor(pos, false).AddStage(new DisintegrateRender(pos.x, pos.y, fromWall, leavesTile), t);
  timeline.sounds.Add(SoundId::GreenBreak, t);
}

void TimelineStageSink::AddExplosionRender(HexPos pos, int power, int mode, double t) {
  timeline.ListFor(pos, false).AddStage(new ExplosionRender(pos.x, pos.y, power, mode), t);
  if (mode == 1) {
    timeline.sounds.Add(SoundId::Splash, t);
    // The splash's stage opens the level-failed screen this long after it starts.
    timeline.sounds.Add(SoundId::Fail, t + ExplosionRender::kFailScreenDelay);
  } else {
    timeline.sounds.Add(SoundId::LaserHit, t);
  }
}

void TimelineStageSink::AddItemRender(int item, int noShadow, HexPos pos, double t) {
  timeline.ListFor(pos, true).AddStage(new ItemRender(item, noShadow, pos), t);
}

void TimelineStageSink::AddItemCollectRender(int item, HexPos pos, double t) {
  timeline.ListFor(pos, true).AddStage(new ItemCollectRender(item, pos), t);
  timeline.sounds.Add(SoundId::Pickup, t);
}

void TimelineStageSink::AddPlayerRender(const PlayerStage& s, double t) {
  PlayerRender* stage =
      new PlayerRender(s.facing, s.fromPos.x, s.fromPos.y, s.fromHeight, s.toPos.x, s.toPos.y, s.toHeight, s.dead);
  stage->gait = s.gait;
  stage->duration = s.duration;
  timeline.playerList.AddStage(stage, t);
  // tileAt is read during this call, so the stage must be added before the landing's reaction
  // changes the level.
  if (tileAt) PlayerStageSounds(s, t, tileAt, [this](SoundId id, double at) { timeline.sounds.Add(id, at); });
}

HexDir TimelineStageSink::LastPlayerFacing() {
  auto* last = dynamic_cast<PlayerRender*>(timeline.playerList.StageAt(-1.0));
  return last != nullptr ? last->facing : South;
}

double TimelineStageSink::TileListEndTime(HexPos pos) { return timeline.ListFor(pos, false).EndTime(); }

int TimelineStageSink::TileVariantAt(HexPos pos, double t) {
  auto* tile = dynamic_cast<TileRender*>(timeline.ListFor(pos, false).StageAt(t));
  // A TileRotateRender passes this cast too; it is built with variant 0.
  return tile != nullptr ? tile->variant : 0;
}

void TimelineStageSink::WidenTileVariantAt(HexPos pos, double t, int bits) {
  auto* tile = dynamic_cast<TileRender*>(timeline.ListFor(pos, false).StageAt(t));
  // The stage is changed in place: a beam mask of 1 widened by 4 becomes 5, and both pieces are
  // drawn until the beamTime it already has.
  if (tile != nullptr) tile->variant |= bits;
}

// Stages and sound cues are cut back together, so a Fail cue still ahead of t goes too.
void TimelineStageSink::Rewind(double t) { timeline.Rewind(t); }

void TimelineStageSink::RefreshLevelMarker(HexPos pos) {
  if (refreshLevelMarker != nullptr) refreshLevelMarker(pos);
}
