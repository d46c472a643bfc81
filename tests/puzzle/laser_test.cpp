// Laser shots: beams over water with their times, hits, ice splits, chain explosions, the hit bound.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "recording_sink.h"

namespace {

constexpr double kEps = 1e-9;

struct LaserRig {
  RecordingSink sink;
  Puzzle puzzle;
  LaserRig(const std::vector<std::string>& rows, HexPos player, HexDir facing) {
    puzzle.SetStageSink(&sink);
    LoadPicture(puzzle, rows, HexPos{5 + player.x, 5 + player.y}, HexPos{5, 5});
    sink.playerList.push_back({-1.0, facing});
    puzzle.timeNow = 10.0;
  }
  HexPos P(int x, int y) const { return HexPos{5 + x, 5 + y}; }
};

// Where the head of a beam fired at start is after crossing k water cells.
double BeamHead(double start, int k) { return start + 0.7 * (1 - std::pow(39.0 / 40.0, k)); }

}  // namespace

TEST(Laser, BeamCrossesWaterAndDestroysTheTileItHits) {
  LaserRig rig({"f*..g"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const double shot = 10.4;  // the landing on the laser
  for (int k = 0; k < 2; ++k) {
    const auto beams = rig.sink.At(StageKind::Beam, rig.P(2 + k, 0));
    ASSERT_EQ(beams.size(), 1u) << k;
    EXPECT_EQ(beams[0].a, Empty);
    EXPECT_EQ(beams[0].b, 1 << (SouthEast % 3));
    EXPECT_NEAR(beams[0].t, BeamHead(shot, k), 1e-12);
    // Every segment vanishes 0.1 s after the destruction.
    EXPECT_NEAR(beams[0].t + beams[0].beamTime, shot + 0.7 + 0.1, 1e-12);
  }
  const auto flash = rig.sink.At(StageKind::Tile, rig.P(4, 0));
  ASSERT_FALSE(flash.empty());
  EXPECT_EQ(flash[0].a, 67);
  EXPECT_NEAR(flash[0].t, BeamHead(shot, 2) + 0.1, 1e-12);
  const auto blast = rig.sink.At(StageKind::Explosion, rig.P(4, 0));
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0].a, 0);
  EXPECT_EQ(blast[0].b, 0);
  EXPECT_NEAR(blast[0].t, shot + 0.7, kEps);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(4, 0)), Empty);
  EXPECT_EQ(rig.puzzle.score, 1);
  EXPECT_TRUE(rig.puzzle.won);
  EXPECT_NEAR(rig.puzzle.undoRecords[0].endTime, shot + 0.7 + 0.15, kEps);
}

TEST(Laser, NonGreenTargetsCostTen) {
  struct PenaltyCase {
    char target;
    int cost;
    int look;
  };
  const PenaltyCase cases[] = {{'f', 10, 67}, {'b', 10, 67}, {'t', 10, 67}, {'F', 10, 68},
                               {'g', 0, 67},  {'G', 0, 68},  {'h', 10, 67}, {'B', 10, 68}};
  for (const PenaltyCase& c : cases) {
    LaserRig rig({std::string("f*.") + c.target, "g"}, HexPos{0, 0}, SouthEast);
    ASSERT_TRUE(rig.puzzle.Move(SouthEast)) << c.target;
    EXPECT_EQ(rig.puzzle.score, 1 + c.cost) << c.target;
    EXPECT_EQ(rig.puzzle.GetTile(rig.P(3, 0)), Empty) << c.target;
    const auto flash = rig.sink.At(StageKind::Tile, rig.P(3, 0));
    ASSERT_FALSE(flash.empty()) << c.target;
    EXPECT_EQ(flash[0].a, c.look) << c.target;
  }
}

TEST(Laser, IceSplitsTheBeamAndStays) {
  LaserRig rig({"....f", ".....", "g.i..", ".....", "..*..", "..f.."}, HexPos{2, 5}, North);
  ASSERT_TRUE(rig.puzzle.Move(North));
  const HexPos ice = rig.P(2, 2);
  EXPECT_EQ(rig.puzzle.GetTile(ice), Ice);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(4, 0)), Empty);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(0, 2)), Empty);
  EXPECT_EQ(rig.puzzle.score, 11);
  // The ice shows the bent beam and no hit flash.
  const auto bent = rig.sink.At(StageKind::Beam, ice);
  ASSERT_EQ(bent.size(), 1u);
  EXPECT_EQ(bent[0].a, Ice);
  EXPECT_EQ(bent[0].b, (1 << 2) | (1 << 4));
  EXPECT_TRUE(rig.sink.At(StageKind::Tile, ice).empty());
  EXPECT_TRUE(rig.sink.At(StageKind::Explosion, ice).empty());
  // Hits in tracing order: the ice, then the north-east branch, then the north-west one.
  ASSERT_EQ(rig.puzzle.laserHits.count, 3);
  EXPECT_EQ(rig.puzzle.laserHits.entries[0].pos, ice);
  EXPECT_EQ(rig.puzzle.laserHits.entries[0].mask, 1 << North);
  EXPECT_EQ(rig.puzzle.laserHits.entries[1].pos, rig.P(4, 0));
  EXPECT_EQ(rig.puzzle.laserHits.entries[2].pos, rig.P(0, 2));
  // The split beams start where the bent beam was drawn, one step of the head later.
  const auto branch = rig.sink.At(StageKind::Beam, rig.P(3, 1));
  ASSERT_EQ(branch.size(), 1u);
  EXPECT_NEAR(branch[0].t, BeamHead(10.4, 2), 1e-12);
}

TEST(Laser, ALaserHitTakesItsNeighboursWithIt) {
  LaserRig rig({"...b*f", "f*.*g.", "..fi.."}, HexPos{0, 1}, SouthEast);
  rig.puzzle.items[CellIndex(rig.P(4, 1))] = AntiIce;
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const double blast = 10.4 + 0.7;
  const HexPos target = rig.P(3, 1);
  auto explosions = rig.sink.At(StageKind::Explosion, target);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0].a, 1);
  EXPECT_NEAR(explosions[0].t, blast, kEps);
  const HexPos neighbours[] = {rig.P(3, 0), rig.P(4, 0), rig.P(4, 1), rig.P(3, 2), rig.P(2, 2)};
  for (HexPos n : neighbours) {
    EXPECT_EQ(rig.puzzle.GetTile(n), Empty);
    const auto hit = rig.sink.At(StageKind::Tile, n);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_NEAR(hit[0].t, blast + 0.05, kEps);
    explosions = rig.sink.At(StageKind::Explosion, n);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].a, 0);
    EXPECT_NEAR(explosions[0].t, blast + 0.2, kEps);
  }
  // The neighbouring laser does not explode in turn; the item floats on.
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(5, 0)), Floor);
  EXPECT_EQ(rig.puzzle.GetItem(rig.P(4, 1)), AntiIce);
  const auto floating = rig.sink.At(StageKind::Item, rig.P(4, 1));
  ASSERT_EQ(floating.size(), 1u);
  EXPECT_EQ(floating[0].b, 1);
  // One move, the laser, then blue, laser, ice and floor neighbours at 10 each; green is free.
  EXPECT_EQ(rig.puzzle.score, 1 + 10 + 40);
  EXPECT_FALSE(rig.puzzle.dead);
}

TEST(Laser, DestroyingTheCharactersOwnCellDrops) {
  LaserRig rig({"f**"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  EXPECT_TRUE(rig.puzzle.dead);
  EXPECT_FALSE(rig.puzzle.won);
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(1, 0)), Empty);
  EXPECT_EQ(rig.puzzle.score, 21);
  const double shotEnd = 10.4 + 0.7 + 0.15;
  const auto players = rig.sink.Of(StageKind::Player);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_NEAR(players[1].t, shotEnd, kEps);
  EXPECT_DOUBLE_EQ(players[1].player.duration, 0.4);
  EXPECT_EQ(players[1].player.fromPos, rig.P(1, 0));
  EXPECT_EQ(players[1].player.toPos, rig.P(1, 0));
  const auto splash = rig.sink.At(StageKind::Explosion, rig.P(1, 0));
  ASSERT_FALSE(splash.empty());
  EXPECT_EQ(splash.back().b, 1);
  EXPECT_NEAR(splash.back().t, shotEnd + 0.4, kEps);
  EXPECT_NEAR(rig.puzzle.undoRecords[0].endTime, shotEnd + 0.4 + 2.0, kEps);
}

TEST(Laser, JumpOnALaserFiresSixBeams) {
  LaserRig rig({".ff", "f*f", "ff."}, HexPos{1, 1}, SouthEast);
  rig.puzzle.jumpCount = 1;
  ASSERT_TRUE(rig.puzzle.Move(None));
  EXPECT_EQ(rig.puzzle.laserHits.count, 6);
  for (int d = 0; d < 6; ++d) EXPECT_EQ(rig.puzzle.GetTile(Step(rig.P(1, 1), d)), Empty) << d;
  EXPECT_EQ(rig.puzzle.score, 61);
  EXPECT_FALSE(rig.puzzle.dead);
}

TEST(Laser, BeamOffTheGridLeavesNoTrace) {
  RecordingSink sink;
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  LoadPicture(puzzle, {"*g"}, HexPos{0, 0});
  puzzle.FireLaser(HexPos{0, 0}, NorthWest, false, 0.0);
  EXPECT_EQ(puzzle.laserHits.count, 0);
  EXPECT_TRUE(sink.Of(StageKind::Beam).empty());
  EXPECT_TRUE(sink.Of(StageKind::Explosion).empty());
  EXPECT_EQ(puzzle.GetTile(HexPos{1, 0}), Green);
}

TEST(Laser, AShotPastAHundredHitsIsAbandoned) {
  // A green target north, and south either one ice cell or a field of ice that floods the list.
  for (bool flood : {false, true}) {
    Puzzle puzzle;
    std::vector<std::string> rows(22, std::string(30, '.'));
    rows[3][10] = 'g';
    rows[5][10] = '*';
    rows[6][9] = 'f';  // keeps a floor so that the level is not won or lost by accident
    if (flood) {
      for (int y = 7; y < 22; ++y) {
        for (int x = 3; x < 18; ++x) rows[y][x] = 'i';
      }
    } else {
      rows[7][10] = 'i';
    }
    LoadPicture(puzzle, rows, HexPos{9, 6});
    puzzle.FireLaser(HexPos{10, 5}, None, false, 0.0);
    if (flood) {
      EXPECT_EQ(puzzle.laserHits.count, kLaserHitLimit) << "hits";
      EXPECT_EQ(puzzle.GetTile(HexPos{10, 3}), Green);
      EXPECT_DOUBLE_EQ(puzzle.timeNow, 0.0);
    } else {
      EXPECT_LT(puzzle.laserHits.count, kLaserHitLimit);
      EXPECT_EQ(puzzle.GetTile(HexPos{10, 3}), Empty);
      EXPECT_NEAR(puzzle.timeNow, 0.85, kEps);
    }
  }
}

TEST(Laser, DrawBeamMergesMasksWithTheCellsLatestStage) {
  RecordingSink sink;
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  LoadPicture(puzzle, {"..."}, HexPos{0, 0});
  const HexPos cell{1, 0};
  // A stage from before the move does not count.
  sink.AddTileRender(Empty, cell, 0, 2.0);
  puzzle.timeNow = 10.0;

  ASSERT_TRUE(puzzle.DrawBeam(cell, 1, 10.2));
  EXPECT_EQ(sink.ActiveAt(cell, 10.2)->variant, 1);
  // A later beam shows the earlier one too.
  ASSERT_TRUE(puzzle.DrawBeam(cell, 4, 10.3));
  EXPECT_EQ(sink.ActiveAt(cell, 10.3)->variant, 5);
  // An earlier beam keeps its own bits and widens the latest stage.
  ASSERT_TRUE(puzzle.DrawBeam(cell, 2, 10.1));
  EXPECT_EQ(sink.ActiveAt(cell, 10.1)->variant, 2);
  EXPECT_EQ(sink.ActiveAt(cell, 10.3)->variant, 7);
  EXPECT_EQ(sink.ActiveAt(cell, 10.2)->variant, 1);
  const auto beams = sink.Of(StageKind::Beam);
  ASSERT_EQ(beams.size(), 3u);
  for (const StageCall& b : beams) EXPECT_NEAR(b.t + b.beamTime, 10.8, kEps);

  // Outside the grid nothing is placed.
  EXPECT_FALSE(puzzle.DrawBeam(HexPos{-1, 0}, 1, 10.0));
  EXPECT_EQ(sink.Of(StageKind::Beam).size(), 3u);
}

TEST(Laser, IcePassesOnABeamOncePerDirection) {
  // The ice at (3,1) is reached from the north-east branch of (2,2) and again from the north
  // branch of (3,2); only the second arrival sends a beam north-west to the floor at (1,1).
  Puzzle puzzle;
  LoadPicture(puzzle, {".....", ".f.i.", "..ii.", "..*.."}, HexPos{7, 8}, HexPos{5, 5});
  puzzle.FireLaser(HexPos{7, 8}, None, false, 0.0);
  const int ice = puzzle.laserHits.Find(HexPos{8, 6});
  ASSERT_GE(ice, 0);
  EXPECT_EQ(puzzle.laserHits.entries[ice].mask, (1 << NorthEast) | (1 << North));
  EXPECT_EQ(puzzle.GetTile(HexPos{6, 6}), Empty);
  EXPECT_EQ(puzzle.GetTile(HexPos{8, 6}), Ice);
  EXPECT_EQ(puzzle.score, 10);
}

TEST(Laser, ShootingTheLastGreenFlattensWallsAndWaitsForThem) {
  LaserRig rig({"f*.gG"}, HexPos{0, 0}, SouthEast);
  ASSERT_TRUE(rig.puzzle.Move(SouthEast));
  const double shotEnd = 10.4 + 0.7 + 0.15;
  EXPECT_EQ(rig.puzzle.GetTile(rig.P(4, 0)), Green);
  EXPECT_FALSE(rig.puzzle.won);
  const auto sink = rig.sink.At(StageKind::Build, rig.P(4, 0));
  ASSERT_EQ(sink.size(), 1u);
  EXPECT_GE(sink[0].t, shotEnd - kEps);
  EXPECT_LE(sink[0].t, shotEnd + 0.255 + kEps);
  EXPECT_NEAR(rig.puzzle.undoRecords[0].endTime, shotEnd + 1.0, kEps);
}

TEST(Laser, ATileHitByTwoBeamsIsDestroyedOnce) {
  // From the laser at (5,10): the north beam bends at (5,8) and again at (6,7) and reaches the
  // floor at (8,7) from the west; the north-east beam reaches it directly.
  RecordingSink sink;
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  std::vector<std::string> rows(12, std::string(12, '.'));
  rows[10][5] = '*';
  rows[8][5] = 'i';
  rows[7][6] = 'i';
  rows[7][8] = 'f';
  LoadPicture(puzzle, rows, HexPos{5, 10});
  puzzle.FireLaser(HexPos{5, 10}, None, false, 0.0);
  const HexPos target{8, 7};
  EXPECT_EQ(sink.At(StageKind::Tile, target).size(), 2u);  // one flash per beam
  EXPECT_EQ(sink.At(StageKind::Explosion, target).size(), 1u);
  EXPECT_EQ(puzzle.score, 10);
  EXPECT_EQ(puzzle.GetTile(target), Empty);
  int entries = 0;
  for (int i = 0; i < puzzle.laserHits.count; ++i) entries += puzzle.laserHits.entries[i].pos == target ? 1 : 0;
  EXPECT_EQ(entries, 1);
}
