// The stage lists and the timeline: insertion, seeking, cutting back, the draw order, and freeing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/projection.h"
#include "render/stage_list.h"
#include "render/timeline.h"

namespace {

// Records every draw as "name@localTime" or "name@localTime/r" in a shared log.
std::vector<std::string>& drawLog() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public RenderStage {
 public:
  explicit Probe(std::string name, int row = 1) : name(std::move(name)), row(row) {}
  void Render(const StageList&, double t, bool reflection) override {
    char local[32];
    snprintf(local, sizeof local, "@%g", t);
    drawLog().push_back(name + local + (reflection ? "/r" : ""));
  }
  int DepthRow(double) const override { return row; }
  std::string name;
  int row;
};

std::string NameAt(const StageList& list, int k) { return static_cast<Probe*>(list.StageAtIndex(k))->name; }

std::vector<std::string> Names(const StageList& list) {
  std::vector<std::string> names;
  for (int k = 0; k < list.count; ++k) names.push_back(NameAt(list, k));
  return names;
}

// A list with probes "s<t>" at the given start times.
void Fill(StageList& list, std::initializer_list<double> times) {
  for (double t : times) {
    char name[16];
    snprintf(name, sizeof name, "s%g", t);
    list.AddStage(new Probe(name), t);
  }
}

}  // namespace

TEST(StageListTest, AddStageKeepsStartTimesOrderedAndReplacesEqualTimes) {
  const int live = RenderStage::LiveCount();
  {
    StageList list;
    Fill(list, {1, 3, 2, 0.5});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"s0.5", "s1", "s2", "s3"}));
    EXPECT_EQ(list.capacity, 4);
    list.AddStage(new Probe("new2"), 2);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(NameAt(list, 2), "new2");
    EXPECT_EQ(RenderStage::LiveCount(), live + 4);  // the replaced stage is freed
    Fill(list, {4});
    EXPECT_EQ(list.capacity, 8);
    // Re-adding a listed stage at its own time keeps it alive.
    list.AddStage(list.StageAtIndex(0), 0.5);
    EXPECT_EQ(NameAt(list, 0), "s0.5");
    // Inserting before everything: a seek before it finds nothing started.
    list.Seek(3.5);
    list.AddStage(new Probe("early"), -0.5);
    EXPECT_EQ(NameAt(list, 0), "early");
    list.Seek(-1);
    EXPECT_EQ(list.cursor, 0);
    EXPECT_FALSE(list.HasStarted(-1));
    EXPECT_TRUE(list.HasStarted(-0.5));
  }
  EXPECT_EQ(RenderStage::LiveCount(), live);  // destroying the list frees its stages
}

TEST(StageListTest, SeekFindsTheActiveStage) {
  StageList list;
  Fill(list, {0, 1, 2});
  struct Case {
    double t;
    int cursor;
  } cases[] = {{1.5, 1}, {2, 2}, {0.5, 0}, {7, 2}, {1, 1}, {-3, 0}};
  for (const Case& c : cases) {
    list.Seek(c.t);
    EXPECT_EQ(list.cursor, c.cursor) << c.t;
    EXPECT_EQ(list.lastSeekTime, c.t);
  }
}

TEST(StageListTest, StageAtEndTimeAndEmptyLists) {
  StageList list;
  EXPECT_EQ(list.StageAt(-1.0), nullptr);
  EXPECT_EQ(list.StageAt(5), nullptr);
  EXPECT_EQ(list.EndTime(), -1.0);
  EXPECT_EQ(list.PlayerRow(5), -1);
  Fill(list, {1, 4});
  EXPECT_EQ(static_cast<Probe*>(list.StageAt(-1.0))->name, "s4");  // even though it lies ahead
  EXPECT_EQ(list.StageAt(0.5), nullptr);
  EXPECT_EQ(static_cast<Probe*>(list.StageAt(2))->name, "s1");
  EXPECT_EQ(list.EndTime(), 4);
}

TEST(StageListTest, TruncateAndCompact) {
  const int live = RenderStage::LiveCount();
  struct Case {
    double truncateAt;
    std::vector<std::string> left;
  } cases[] = {
      {2, {"s0", "s1"}},  // a stage starting exactly at t goes too
      {2.5, {"s0", "s1", "s2"}}, {0, {}}, {-0.001, {}}, {9, {"s0", "s1", "s2", "s3"}},
  };
  for (const Case& c : cases) {
    StageList list;
    Fill(list, {0, 1, 2, 3});
    list.Truncate(c.truncateAt);
    EXPECT_EQ(Names(list), c.left) << c.truncateAt;
    EXPECT_EQ(RenderStage::LiveCount(), live + static_cast<int>(c.left.size()));
  }
  StageList list;
  Fill(list, {0, 1, 2});
  list.Seek(1.5);
  list.Compact();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(list.cursor, 0);
  EXPECT_EQ(RenderStage::LiveCount(), live + 2);
  // A cursor left past the end by a cut still keeps the stage that is active.
  Fill(list, {3});
  list.Seek(3);
  list.Truncate(3);
  list.Compact();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"s2"}));
}

TEST(TimelineTest, ListsEffectTurnsAndTheSink) {
  Timeline timeline;
  EXPECT_EQ(&timeline.ListFor({3, 7}, false), &timeline.cellLists[3][7][0]);
  EXPECT_EQ(&timeline.ListFor({3, 7}, true), &timeline.cellLists[3][7][1]);
  for (HexPos p : {HexPos{-20, -20}, HexPos{30, 0}, HexPos{0, 30}, HexPos{-1, 5}})
    EXPECT_EQ(&timeline.ListFor(p, true), &timeline.sinkList);
  std::vector<int> turns;
  for (int k = 0; k < 11; ++k) turns.push_back(static_cast<int>(&timeline.NextEffectList() - timeline.effectLists));
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
  timeline.Rewind(0);
  EXPECT_EQ(&timeline.NextEffectList(), &timeline.effectLists[1]);

  const int live = RenderStage::LiveCount();
  timeline.ListFor({-20, -20}, false).AddStage(new Probe("lost"), 0);
  drawLog().clear();
  scrollX = scrollY = 0;
  timeline.DrawTimeline(1, false);
  EXPECT_TRUE(drawLog().empty());
  EXPECT_EQ(timeline.sinkList.count, 0);
  EXPECT_EQ(RenderStage::LiveCount(), live);
}

TEST(TimelineTest, DrawPassOrderLayersPlayerAndEffects) {
  Timeline timeline;
  scrollX = scrollY = 0;
  // Row 3 holds (1, 1) and (3, 0); row 4 holds (2, 1) and (4, 0); (0, 2) is in row 4 but in
  // column 0, drawn too.
  timeline.ListFor({3, 0}, false).AddStage(new Probe("t30"), 0);
  timeline.ListFor({1, 1}, true).AddStage(new Probe("i11"), 0);
  timeline.ListFor({1, 1}, false).AddStage(new Probe("t11"), 0);
  timeline.ListFor({2, 1}, false).AddStage(new Probe("t21"), 0);
  timeline.ListFor({2, 1}, true).AddStage(new Probe("later"), 5);  // not started yet
  timeline.NextEffectList().AddStage(new Probe("fx1"), 0.5);
  timeline.playerList.AddStage(new Probe("pim", 7), 0);
  struct Case {
    int playerRow;
    bool reflection;
    std::vector<std::string> order;
  } cases[] = {
      {3, false, {"t11@1", "i11@1", "t30@1", "pim@1", "t21@1", "fx1@0.5"}},
      {7, true, {"i11@1/r", "t11@1/r", "t30@1/r", "pim@1/r", "t21@1/r", "fx1@0.5/r"}},  // 4 rows earlier
      {-60, false, {"pim@1", "t11@1", "i11@1", "t30@1", "t21@1", "fx1@0.5"}},
      {-60, true, {"pim@1/r", "i11@1/r", "t11@1/r", "t30@1/r", "t21@1/r", "fx1@0.5/r"}},
      {200, false, {"t11@1", "i11@1", "t30@1", "t21@1", "fx1@0.5"}},  // beyond the walk: not drawn
  };
  for (const Case& c : cases) {
    static_cast<Probe*>(timeline.playerList.StageAt(-1.0))->row = c.playerRow;
    drawLog().clear();
    timeline.DrawTimeline(1, c.reflection);
    EXPECT_EQ(drawLog(), c.order) << c.playerRow << " " << c.reflection;
  }
}

TEST(TimelineTest, RewindAndCompactAllCutEveryList) {
  Timeline timeline;
  scrollX = scrollY = 0;
  const int live = RenderStage::LiveCount();
  std::vector<StageList*> lists = {&timeline.ListFor({0, 0}, false), &timeline.ListFor({29, 29}, true),
                                   &timeline.effectLists[4], &timeline.playerList};
  for (StageList* list : lists) Fill(*list, {0, 1, 2});
  drawLog().clear();
  timeline.DrawTimeline(1.2, false);  // (29, 29) lies outside the window and is not sought
  EXPECT_EQ(drawLog().size(), 3u);
  timeline.Rewind(2.5);
  timeline.CompactAll();
  // Every list keeps the stage active at the last draw and what follows, drawn or not.
  for (StageList* list : lists) EXPECT_EQ(Names(*list), (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(RenderStage::LiveCount(), live + 8);
  timeline.Rewind(2);
  for (StageList* list : lists) EXPECT_EQ(Names(*list), (std::vector<std::string>{"s1"}));
  EXPECT_EQ(RenderStage::LiveCount(), live + 4);
  timeline.Rewind(-1);
  EXPECT_EQ(RenderStage::LiveCount(), live);
}

// The game forgets before the start of the oldest move undo can take back, then may take that
// move back: what stood just before it must still be there to show (Pim vanished otherwise).
TEST(TimelineTest, ForgetBeforeKeepsWhatARewindToThatTimeShows) {
  const int live = RenderStage::LiveCount();
  {
    Timeline timeline;
    StageList& cell = timeline.ListFor({3, 4}, false);
    Fill(timeline.playerList, {0, 1, 2, 3});  // standing since 1; moves start at 2 and 3
    Fill(cell, {0.5, 2});
    timeline.ForgetBefore(2);
    EXPECT_EQ(Names(timeline.playerList), (std::vector<std::string>{"s1", "s2", "s3"}));
    EXPECT_EQ(Names(cell), (std::vector<std::string>{"s0.5", "s2"}));
    timeline.Rewind(2);
    EXPECT_EQ(Names(timeline.playerList), (std::vector<std::string>{"s1"}));
    EXPECT_EQ(Names(cell), (std::vector<std::string>{"s0.5"}));
    // Between two starts nothing changes: the stage active then stays, the ones before go.
    Fill(timeline.playerList, {4, 6});
    timeline.ForgetBefore(5);
    EXPECT_EQ(Names(timeline.playerList), (std::vector<std::string>{"s4", "s6"}));
  }
  EXPECT_EQ(RenderStage::LiveCount(), live);
}

TEST(TimelineTest, MemoryStaysBoundedOverMovesUndosAndLevelLoads) {
  const int live = RenderStage::LiveCount();
  Timeline timeline;
  double timeNow = 0;
  int peak = 0;
  std::vector<double> starts;
  for (int level = 0; level < 10; ++level) {
    // A level load: cut back, compact, then a whole new scene.
    timeline.Rewind(timeNow);
    timeline.CompactAll();
    for (int x = 0; x < 30; ++x)
      for (int y = 0; y < 30; ++y) {
        timeline.ListFor({x, y}, false).AddStage(new Probe("tile"), timeNow);
        timeline.ListFor({x, y}, true).AddStage(new Probe("item"), timeNow);
      }
    timeline.playerList.AddStage(new Probe("pim"), timeNow);
    for (int move = 0; move < 90; ++move) {
      // A move schedules stages ahead, plays half of them, and every third move is undone.
      const double start = timeNow;
      for (int k = 0; k < 5; ++k) {
        timeline.ListFor({move % 30, k}, false).AddStage(new Probe("change"), start + 0.1 * k);
        timeline.playerList.AddStage(new Probe("hop"), start + 0.1 * k);
        timeline.ListFor({-1, k}, false).AddStage(new Probe("beside"), start);
      }
      timeNow += 0.25;
      timeline.DrawTimeline(timeNow, false);
      if (move % 3 == 2) timeline.Rewind(start);
      timeNow += 0.25;
      starts.push_back(start);
      // The clock never runs back before the oldest of the last three moves.
      if (starts.size() > 3) timeline.ForgetBefore(starts[starts.size() - 3]);
      peak = std::max(peak, RenderStage::LiveCount() - live);
    }
  }
  // At most two scenes (1801 stages each) and the last few moves: nothing piles up.
  EXPECT_LE(peak, 2 * 1801 + 6 * 10);  // the old scene stays under the fade until passed
  timeline.Rewind(-1);
  EXPECT_EQ(RenderStage::LiveCount(), live);
}
