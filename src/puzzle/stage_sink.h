// The narrow interface through which the puzzle rules schedule animation stages and read the timeline.
#pragma once

#include "puzzle/hex.h"

// The final field values of one PlayerRender as the rules computed them: the rules have already
// applied the hop constructor's duration rule (0.4 for one cell, 0.6 for more, 0 in place) and
// their own adjustments (gait from stepParity or 2 when sliding, 0.6 for a jump in place,
// 0 for turns, 0.4 for a fall). The sink copies every field into the stage it creates.
struct PlayerStage {
  HexDir facing = South;
  HexPos fromPos;
  int fromHeight = 0;  // 0 or 1, IsRaised of the cell the hop starts from
  HexPos toPos;
  int toHeight = 0;  // 0 or 1
  int gait = 0;      // 0 or 1 alternate step poses, 2 slides
  double duration = 0.0;
  bool dead = false;
};

// Every stage the rules create goes through one of the Add... methods; t is the start time to
// pass to AddStage. "The tile list of pos" is ListFor(pos, tile layer 0) and "the item list of
// pos" is ListFor(pos, item layer 1); both are the sink list for a position outside the grid
// (the rules schedule such stages without checks and expect them never to be drawn). A stage
// added at exactly the start time of a stage already in that list replaces it. The rules call
// the sink from inside Move, Undo, FinishRewind, SetTile, SetItem and SetLevelName only; they
// never keep a stage. The game implements this over its Timeline; tools run on NullStageSink.
class StageSink {
 public:
  virtual ~StageSink() = default;

  // new TileRender(type, pos, variant) on the tile list of pos. type is a tile type 0..16 or a
  // look 41..44 / 67 / 68; variant 0 plain, 1 a moving lift, 256 + d a boat carrying Pim facing
  // d, 512 a bursting boat.
  virtual void AddTileRender(int type, HexPos pos, int variant, double t) = 0;
  // A laser beam drawn over a cell: new TileRender(type, pos, beamBits) with its beamTime set to
  // the given value, on the tile list of pos. Only called for cells inside the grid.
  virtual void AddBeamRender(int type, HexPos pos, int beamBits, double beamTime, double t) = 0;
  // new TileRotateRender(type, pos, dir, flags) on the tile list of pos; flags bit 0 arriving,
  // bit 1 carriesPim.
  virtual void AddTileRotateRender(int type, HexPos pos, HexDir dir, int flags, double t) = 0;
  // new BuildRender(pos, dir, wall, reverse, blue) on the tile list of pos; dir -1 for a
  // flattening wall.
  virtual void AddBuildRender(HexPos pos, HexDir dir, int wall, int reverse, int blue, double t) = 0;
  // new DisintegrateRender(pos.x, pos.y, fromWall, leavesTile) on the tile list of pos.
  virtual void AddDisintegrateRender(HexPos pos, int fromWall, int leavesTile, double t) = 0;
  // new ExplosionRender(pos.x, pos.y, power, mode) on the tile list of pos; mode 1 is the
  // splash of a lost level, 0 laser debris.
  virtual void AddExplosionRender(HexPos pos, int power, int mode, double t) = 0;
  // new ItemRender(item, noShadow, pos) on the item list of pos.
  virtual void AddItemRender(int item, int noShadow, HexPos pos, double t) = 0;
  // new ItemCollectRender(item, pos) on the item list of pos.
  virtual void AddItemCollectRender(int item, HexPos pos, double t) = 0;
  // A PlayerRender with exactly the given field values on the player list.
  virtual void AddPlayerRender(const PlayerStage& stage, double t) = 0;

  // The facing of StageAt(playerList, -1) (the last player stage, even one starting in the
  // future); South when the player list is empty.
  virtual HexDir LastPlayerFacing() = 0;
  // EndTime of the tile list of pos (start time of its latest stage), -1 when it is empty.
  // Only called for cells inside the grid.
  virtual double TileListEndTime(HexPos pos) = 0;
  // The variant of StageAt(tile list of pos, t); 0 when no stage is active at t or the active
  // stage is not a TileRender (or TileRotateRender). Only called for cells inside the grid.
  virtual int TileVariantAt(HexPos pos, double t) = 0;
  // Sets bits in the variant of StageAt(tile list of pos, t) when it is a TileRender; nothing
  // otherwise. Only called for cells inside the grid.
  virtual void WidenTileVariantAt(HexPos pos, double t, int bits) = 0;
  // Timeline Rewind(t): every stage starting at t or later is dropped from every list.
  virtual void Rewind(double t) = 0;
  // Let the world map rebuild the level marker of the cell, whose level name changed.
  virtual void RefreshLevelMarker(HexPos pos) = 0;
};

// Schedules nothing and reads an empty timeline: the solver, the level tool and tests that do
// not watch stages run the rules on it.
class NullStageSink : public StageSink {
 public:
  void AddTileRender(int, HexPos, int, double) override {}
  void AddBeamRender(int, HexPos, int, double, double) override {}
  void AddTileRotateRender(int, HexPos, HexDir, int, double) override {}
  void AddBuildRender(HexPos, HexDir, int, int, int, double) override {}
  void AddDisintegrateRender(HexPos, int, int, double) override {}
  void AddExplosionRender(HexPos, int, int, double) override {}
  void AddItemRender(int, int, HexPos, double) override {}
  void AddItemCollectRender(int, HexPos, double) override {}
  void AddPlayerRender(const PlayerStage&, double) override {}
  HexDir LastPlayerFacing() override { return South; }
  double TileListEndTime(HexPos) override { return -1.0; }
  int TileVariantAt(HexPos, double) override { return 0; }
  void WidenTileVariantAt(HexPos, double, int) override {}
  void Rewind(double) override {}
  void RefreshLevelMarker(HexPos) override {}

  // One shared instance; it holds no state, so every puzzle may point at it.
  static NullStageSink& Shared();
};
