// A stage sink for tests: records every call with its time and models the tile and player lists.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "puzzle/stage_sink.h"

enum class StageKind { Tile, Beam, Rotate, Build, Disintegrate, Explosion, Item, ItemCollect, Player, Rewind, Marker };

// One call on the sink. The int fields hold the call's arguments in order (see each Add...).
struct StageCall {
  StageKind kind;
  HexPos pos;
  int a = 0;  // Tile/Beam/Rotate: type; Build: dir; Disintegrate: fromWall; Explosion: power; Item: item
  int b = 0;  // Tile: variant; Beam: bits; Rotate: dir; Build: wall; Disintegrate: leavesTile; Explosion: mode; Item:
              // noShadow
  int c = 0;  // Rotate: flags; Build: reverse
  int d = 0;  // Build: blue
  double beamTime = 0.0;
  PlayerStage player;
  double t = 0.0;
};

// Keeps, per cell, a model of the tile list (start times ascending, equal time replaces) so that
// the timeline reads the rules make answer as the game's timeline would.
class RecordingSink : public StageSink {
 public:
  struct Entry {
    double t;
    bool isTile;  // a TileRender (or TileRotateRender) with a variant
    int variant;
  };

  std::vector<StageCall> calls;
  std::map<int, std::vector<Entry>> tileLists;  // by CellIndex, cells inside the grid only
  std::vector<std::pair<double, HexDir>> playerList;

  void AddTileRender(int type, HexPos pos, int variant, double t) override {
    Record(StageCall{StageKind::Tile, pos, type, variant, 0, 0, 0.0, {}, t});
    PutTile(pos, t, true, variant);
  }
  void AddBeamRender(int type, HexPos pos, int bits, double beamTime, double t) override {
    Record(StageCall{StageKind::Beam, pos, type, bits, 0, 0, beamTime, {}, t});
    PutTile(pos, t, true, bits);
  }
  void AddTileRotateRender(int type, HexPos pos, HexDir dir, int flags, double t) override {
    Record(StageCall{StageKind::Rotate, pos, type, dir, flags, 0, 0.0, {}, t});
    PutTile(pos, t, true, 0);
  }
  void AddBuildRender(HexPos pos, HexDir dir, int wall, int reverse, int blue, double t) override {
    Record(StageCall{StageKind::Build, pos, dir, wall, reverse, blue, 0.0, {}, t});
    PutTile(pos, t, false, 0);
  }
  void AddDisintegrateRender(HexPos pos, int fromWall, int leavesTile, double t) override {
    Record(StageCall{StageKind::Disintegrate, pos, fromWall, leavesTile, 0, 0, 0.0, {}, t});
    PutTile(pos, t, false, 0);
  }
  void AddExplosionRender(HexPos pos, int power, int mode, double t) override {
    Record(StageCall{StageKind::Explosion, pos, power, mode, 0, 0, 0.0, {}, t});
    PutTile(pos, t, false, 0);
  }
  void AddItemRender(int item, int noShadow, HexPos pos, double t) override {
    Record(StageCall{StageKind::Item, pos, item, noShadow, 0, 0, 0.0, {}, t});
  }
  void AddItemCollectRender(int item, HexPos pos, double t) override {
    Record(StageCall{StageKind::ItemCollect, pos, item, 0, 0, 0, 0.0, {}, t});
  }
  void AddPlayerRender(const PlayerStage& stage, double t) override {
    StageCall c{StageKind::Player, stage.toPos, 0, 0, 0, 0, 0.0, stage, t};
    Record(c);
    auto it = std::lower_bound(playerList.begin(), playerList.end(), std::make_pair(t, -100));
    if (it != playerList.end() && it->first == t) {
      it->second = stage.facing;
    } else {
      playerList.insert(it, {t, stage.facing});
    }
  }

  HexDir LastPlayerFacing() override { return playerList.empty() ? South : playerList.back().second; }
  double TileListEndTime(HexPos pos) override {
    const auto& list = tileLists[CellIndex(pos)];
    return list.empty() ? -1.0 : list.back().t;
  }
  int TileVariantAt(HexPos pos, double t) override {
    Entry* e = ActiveAt(pos, t);
    return (e && e->isTile) ? e->variant : 0;
  }
  void WidenTileVariantAt(HexPos pos, double t, int bits) override {
    Entry* e = ActiveAt(pos, t);
    if (e && e->isTile) e->variant |= bits;
  }
  void Rewind(double t) override {
    Record(StageCall{StageKind::Rewind, HexPos{}, 0, 0, 0, 0, 0.0, {}, t});
    for (auto& [cell, list] : tileLists) {
      while (!list.empty() && list.back().t >= t) list.pop_back();
    }
    while (!playerList.empty() && playerList.back().first >= t) playerList.pop_back();
  }
  void RefreshLevelMarker(HexPos pos) override { Record(StageCall{StageKind::Marker, pos, 0, 0, 0, 0, 0.0, {}, 0.0}); }

  // The calls of one kind, in call order.
  std::vector<StageCall> Of(StageKind kind) const {
    std::vector<StageCall> out;
    for (const auto& c : calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  // The calls of one kind at one cell.
  std::vector<StageCall> At(StageKind kind, HexPos pos) const {
    std::vector<StageCall> out;
    for (const auto& c : calls) {
      if (c.kind == kind && c.pos == pos) out.push_back(c);
    }
    return out;
  }
  // The model entry active at t in the cell's tile list (null when none has started).
  Entry* ActiveAt(HexPos pos, double t) {
    auto& list = tileLists[CellIndex(pos)];
    Entry* active = nullptr;
    for (auto& e : list) {
      if (e.t <= t) active = &e;
    }
    return active;
  }
  void Clear() {
    calls.clear();
    tileLists.clear();
    playerList.clear();
  }

 private:
  void Record(const StageCall& c) { calls.push_back(c); }
  void PutTile(HexPos pos, double t, bool isTile, int variant) {
    if (!IsInGrid(pos)) return;
    auto& list = tileLists[CellIndex(pos)];
    auto it = std::find_if(list.begin(), list.end(), [t](const Entry& e) { return e.t >= t; });
    if (it != list.end() && it->t == t) {
      *it = Entry{t, isTile, variant};
    } else {
      list.insert(it, Entry{t, isTile, variant});
    }
  }
};
