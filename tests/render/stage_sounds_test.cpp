// The sounds of the stages: which event makes which sound when, and the schedule that holds them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "puzzle/hex.h"
#include "render/sound_schedule.h"
#include "render/stage_sounds.h"
#include "render/timeline.h"
#include "render/timeline_stage_sink.h"

namespace {

// Flattens the pending cues into pairs, so that a whole case compares in one step. Times are
// compared exactly, without tolerance.
std::vector<std::pair<SoundId, double>> Cues(const Timeline& timeline) {
  std::vector<std::pair<SoundId, double>> cues;
  for (const SoundCue& c : timeline.sounds.Pending()) cues.push_back({c.id, c.time});
  return cues;
}

// Fills in what the sounds depend on and leaves the rest of PlayerStage at its defaults. Gait 2
// stands for a slide.
PlayerStage Stage(HexPos from, HexPos to, double duration, int gait = 0) {
  PlayerStage s;
  s.fromPos = from;
  s.toPos = to;
  s.duration = duration;
  s.gait = gait;
  return s;
}

TEST(StageSounds, LandingOnEachTileKind) {
  struct Case {
    TileType tile;
    // When false, nothing may sound and the id in the table is a filler that is not compared.
    bool sounds;
    SoundId id;
  };
  const Case cases[] = {
      {Empty, false, SoundId::LandFloor},      {Floor, true, SoundId::LandFloor},
      {RaisedFloor, true, SoundId::LandFloor}, {Green, true, SoundId::LandGreen},
      {GreenWall, true, SoundId::LandGreen},   {Blue, true, SoundId::LandBlue},
      {BlueWall, true, SoundId::LandBlue},     {ToughBlue, true, SoundId::LandBlue},
      {Ice, true, SoundId::LandIce},           {Trampoline, true, SoundId::Bounce},
      {Laser, true, SoundId::LaserShot},       {Spinner, true, SoundId::LandFloor},
      {Builder, true, SoundId::LandFloor},     {Inverter, true, SoundId::LandFloor},
      {Boat, true, SoundId::LandFloor},        {LiftDown, true, SoundId::LandFloor},
      {LiftUp, true, SoundId::LandFloor},
  };
  for (const Case& c : cases) {
    // Starts from a sound no case expects, so an id that was never written shows up as a mismatch.
    SoundId id = SoundId::Firework;
    EXPECT_EQ(LandingSound(c.tile, &id), c.sounds) << "tile " << c.tile;
    if (c.sounds) {
      EXPECT_EQ(id, c.id) << "tile " << c.tile;
    }
  }
}

// Each stage the rules can place, through the game's sink, with the cues it leaves. The level
// is Floor everywhere but a few cells.
TEST(StageSounds, EachEventCuesItsSoundWhenItsStageStarts) {
  const std::map<std::pair<int, int>, TileType> tiles = {
      {{5, 5}, Ice}, {{6, 6}, Trampoline}, {{7, 7}, Laser}, {{8, 8}, Empty}, {{9, 9}, Green}};
  // Stands in for the level: a cell missing from the map is Floor.
  auto tileAt = [&](HexPos p) {
    auto it = tiles.find({p.x, p.y});
    return it == tiles.end() ? TileType(Floor) : it->second;
  };
  using Cue = std::pair<SoundId, double>;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and must build
    // everything from the sink.
    void (*place)(TimelineStageSink& sink);
    std::vector<Cue> cues;
  };
  const Case cases[] = {
      {"a hop onto floor",
       [](TimelineStageSink& s) {
         // One stage leaves two cues at once: the hop at its start and the landing at start plus
         // duration, 1.0 + 0.4 = 1.4.
         s.AddPlayerRender(Stage({3, 3}, {3, 4}, 0.4), 1.0);
       },
       {{SoundId::Hop, 1.0}, {SoundId::LandFloor, 1.4}}},
      {"a hop onto green",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {9, 9}, 0.4), 1.0);
       },
       {{SoundId::Hop, 1.0}, {SoundId::LandGreen, 1.4}}},
      {"a hop onto a laser fires it on landing",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {7, 7}, 0.6), 2.0);
       },
       {{SoundId::Hop, 2.0}, {SoundId::LaserShot, 2.6}}},
      {"a hop into the water: only the hop (the splash has its own stage)",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {8, 8}, 0.4), 1.0);
       },
       {{SoundId::Hop, 1.0}}},
      {"onto ice the slide starts",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {5, 5}, 0.4), 1.0);
       },
       {{SoundId::Hop, 1.0}, {SoundId::LandIce, 1.4}}},
      {"sliding on over ice is silent",
       [](TimelineStageSink& s) {
         // The target is ice, but with gait 2 neither the hop nor the ice landing is cued.
         s.AddPlayerRender(Stage({5, 4}, {5, 5}, 0.27, 2), 1.0);
       },
       {}},
      {"a slide ends on floor",
       [](TimelineStageSink& s) {
         // Leaving ice for floor is a landing even for a slide, at 1.0 + 0.25.
         s.AddPlayerRender(Stage({5, 5}, {5, 6}, 0.25, 2), 1.0);
       },
       {{SoundId::LandFloor, 1.25}}},
      {"thrown on by a trampoline: the bounce, no second hop",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {6, 6}, 0.4), 1.0);
         // Starts on the trampoline at the very moment the first hop lands there. The bounce at
         // 1.4 belongs to that landing, and a stage that leaves a trampoline adds no hop of its
         // own.
         s.AddPlayerRender(Stage({6, 6}, {6, 8}, 0.6), 1.4);
       },
       {{SoundId::Hop, 1.0}, {SoundId::Bounce, 1.4}, {SoundId::LandFloor, 2.0}}},
      {"a jump in place",
       [](TimelineStageSink& s) {
         // Same cell twice, so the duration tells the cases apart: 0.6 is a jump with both sounds,
         // 0.0 a turn and 0.4 a fall, the last two silent.
         s.AddPlayerRender(Stage({3, 3}, {3, 3}, 0.6), 1.0);
       },
       {{SoundId::Hop, 1.0}, {SoundId::LandFloor, 1.6}}},
      {"a turn",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {3, 3}, 0.0), 1.0);
       },
       {}},
      {"a fall where the ground went",
       [](TimelineStageSink& s) {
         s.AddPlayerRender(Stage({3, 3}, {3, 3}, 0.4), 1.0);
       },
       {}},
      {"parked while a boat carries Pim",
       [](TimelineStageSink& s) {
         // A cell far off the grid with no duration: it must not be heard as a landing on the
         // reader's default Floor.
         s.AddPlayerRender(Stage({-30, -30}, {-30, -30}, 0.0), 1.0);
       },
       {}},
      {"a green tile breaks",
       [](TimelineStageSink& s) {
         s.AddDisintegrateRender({3, 3}, 0, 0, 1.0);
       },
       {{SoundId::GreenBreak, 1.0}}},
      {"a builder raises its six neighbours, heard once",
       [](TimelineStageSink& s) {
         // Six stages at one time fold into one cue.
         for (int d = 0; d < 6; ++d) s.AddBuildRender({3, 3}, d, 0, 0, 0, 1.2);
       },
       {{SoundId::Build, 1.2}}},
      {"walls sink over a quarter second",
       [](TimelineStageSink& s) {
         // The wall at 1.1 comes too soon after the first and is folded into it. The one at 1.25,
         // a quarter later, gets its own cue.
         s.AddBuildRender({3, 3}, None, 1, 1, 0, 1.0);
         s.AddBuildRender({4, 3}, None, 1, 1, 0, 1.1);
         s.AddBuildRender({5, 3}, None, 1, 1, 0, 1.25);
       },
       {{SoundId::WallFlatten, 1.0}, {SoundId::WallFlatten, 1.25}}},
      {"a spinner turns its neighbours",
       [](TimelineStageSink& s) {
         for (int d = 0; d < 6; ++d) {
           s.AddTileRotateRender(Floor, {3, 3}, d, 0, 1.0);
           // The arriving half of the turn, 0.125 later, adds no second sound.
           s.AddTileRotateRender(Floor, {3, 3}, d, 1, 1.125);
         }
       },
       {{SoundId::Spinner, 1.0}}},
      {"a boat floats two cells",
       [](TimelineStageSink& s) {
         for (int i = 0; i < 2; ++i) {
           // Kinds 2 and 3 are the two halves of one cell's move. A cue falls on the start of each
           // move, 1.0 and 1.25, and none on the halves at 1.125 and 1.375.
           s.AddTileRotateRender(Boat, {3, 3 + i}, 3, 2, 1.0 + 0.25 * i);
           s.AddTileRotateRender(Boat, {3, 4 + i}, 0, 3, 1.125 + 0.25 * i);
         }
       },
       {{SoundId::Boat, 1.0}, {SoundId::Boat, 1.25}}},
      {"a lift moves",
       [](TimelineStageSink& s) {
         s.AddTileRender(LiftUp, {3, 3}, 1, 1.0);
       },
       {{SoundId::Lift, 1.0}}},
      {"a plain tile stage is silent",
       [](TimelineStageSink& s) {
         s.AddTileRender(Floor, {3, 3}, 0, 1.0);
       },
       {}},
      {"a beam crossing water is silent until it hits",
       [](TimelineStageSink& s) {
         s.AddBeamRender(Empty, {3, 3}, 1, 0.8, 1.0);
         // Mode 0 is a burst and cues the hit; mode 1, in the splash case, cues the splash.
         s.AddExplosionRender({3, 5}, 0, 0, 1.7);
       },
       {{SoundId::LaserHit, 1.7}}},
      {"a pickup",
       [](TimelineStageSink& s) {
         s.AddItemCollectRender(1, {3, 3}, 1.1);
       },
       {{SoundId::Pickup, 1.1}}},
      {"the splash, and the failed screen's sound when it opens",
       [](TimelineStageSink& s) {
         // The second cue comes 2.5 after the start, the same delay after which the drawn splash
         // opens the failed screen. It is placed together with the splash, so it waits in the
         // schedule from the beginning.
         s.AddExplosionRender({3, 3}, 0, 1, 1.0);
       },
       {{SoundId::Splash, 1.0}, {SoundId::Fail, 3.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh timeline per case, so that cues of one case cannot merge with those of another.
    Timeline timeline;
    TimelineStageSink sink(timeline);
    // Has to be set before the stages are placed, because a hop looks up its tiles when it is
    // added.
    sink.tileAt = tileAt;
    c.place(sink);
    EXPECT_EQ(Cues(timeline), c.cues);
  }
}

// Without tileAt a player stage cues nothing at all, so even the hop at its start is missing, not
// just the landing.
TEST(StageSounds, WithoutATileReaderHopsAreSilent) {
  Timeline timeline;
  TimelineStageSink sink(timeline);
  sink.AddPlayerRender(Stage({3, 3}, {3, 4}, 0.4), 1.0);
  EXPECT_TRUE(timeline.sounds.Pending().empty());
}

TEST(SoundScheduleTest, DueCuesLeaveInTimeOrderAndEachSoundOnce) {
  SoundSchedule s;
  // Added before the earlier hop, to show that cues leave by time and not by order of adding.
  s.Add(SoundId::LandFloor, 1.4);
  s.Add(SoundId::Hop, 1.0);
  s.Add(SoundId::Pickup, 1.0);
  s.Add(SoundId::Hop, 1.3);  // far enough from the first hop to be its own
  std::vector<SoundId> due;
  s.TakeDue(0.99, &due);
  EXPECT_TRUE(due.empty()) << "nothing before its time";
  s.TakeDue(1.0, &due);
  // Both are due at exactly 1.0, and they come out in the order they were added.
  EXPECT_EQ(due, (std::vector<SoundId>{SoundId::Hop, SoundId::Pickup})) << "a cue sounds when its time is reached";
  // Emptied so that the next comparison sees just what the second call hands over.
  due.clear();
  s.TakeDue(2.0, &due);  // a long frame passes a second hop and the landing
  EXPECT_EQ(due, (std::vector<SoundId>{SoundId::Hop, SoundId::LandFloor}));
  // Taking a cue removes it, so no later frame can play it again.
  EXPECT_TRUE(s.Pending().empty());
}

TEST(SoundScheduleTest, RewindCutsTheCuesAtAndAfterItsTime) {
  SoundSchedule s;
  s.Add(SoundId::Hop, 1.0);
  s.Add(SoundId::LandFloor, 1.4);
  s.Add(SoundId::GreenBreak, 1.8);
  // The cut includes its own time: the landing at exactly 1.4 goes, and the hop at 1.0 stays.
  s.Rewind(1.4);
  ASSERT_EQ(s.Pending().size(), 1u);
  EXPECT_EQ(s.Pending()[0].id, SoundId::Hop);
  // Earlier than any cue here, so it clears the schedule.
  s.Rewind(-1);
  EXPECT_TRUE(s.Pending().empty());
}

TEST(SoundScheduleTest, TimelineRewindCutsSoundsWithStages) {
  Timeline timeline;
  timeline.sounds.Add(SoundId::Hop, 1.0);
  timeline.sounds.Add(SoundId::Splash, 2.0);
  // One call cuts both the stages and their cues, so a sound cannot outlast the stage that was
  // taken back.
  timeline.Rewind(1.5);
  ASSERT_EQ(timeline.sounds.Pending().size(), 1u);
  EXPECT_EQ(timeline.sounds.Pending()[0].id, SoundId::Hop);
}

}  // namespace
