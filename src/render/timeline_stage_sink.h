// The game's stage sink: the rules' scheduled stages become real stages on the Timeline, with
// the sounds of the events they show cued on its sound schedule.
#pragma once

#include <functional>

#include "puzzle/stage_sink.h"
#include "render/timeline.h"

class TimelineStageSink : public StageSink {
 public:
  // timeline must outlive the sink; it is not owned.
  explicit TimelineStageSink(Timeline& timeline) : timeline(timeline) {}

  void AddTileRender(int type, HexPos pos, int variant, double t) override;
  void AddBeamRender(int type, HexPos pos, int beamBits, double beamTime, double t) override;
  void AddTileRotateRender(int type, HexPos pos, HexDir dir, int flags, double t) override;
  void AddBuildRender(HexPos pos, HexDir dir, int wall, int reverse, int blue, double t) override;
  void AddDisintegrateRender(HexPos pos, int fromWall, int leavesTile, double t) override;
  void AddExplosionRender(HexPos pos, int power, int mode, double t) override;
  void AddItemRender(int item, int noShadow, HexPos pos, double t) override;
  void AddItemCollectRender(int item, HexPos pos, double t) override;
  void AddPlayerRender(const PlayerStage& stage, double t) override;

  HexDir LastPlayerFacing() override;
  double TileListEndTime(HexPos pos) override;
  int TileVariantAt(HexPos pos, double t) override;
  void WidenTileVariantAt(HexPos pos, double t, int bits) override;
  void Rewind(double t) override;
  void RefreshLevelMarker(HexPos pos) override;

  // Rebuilds the world-map marker of a cell; filled by the world map, may stay null.
  void (*refreshLevelMarker)(HexPos pos) = nullptr;
  // The tile of a cell as the rules see it now, for the sounds of the player's hops
  // (stage_sounds.h); with none set, hops make no sound.
  std::function<TileType(HexPos)> tileAt;

 private:
  Timeline& timeline;
};
