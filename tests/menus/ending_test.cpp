// The ending: its timeline, rockets, bursts, bouncing sparks, fast forward, rewind, restart.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/credit_lines.h"
#include "menus/ending.h"
#include "menus/fader.h"
#include "render/projection.h"
#include "render/sprite_drawing.h"
#include "resources/font.h"
#include "resources/text_typeface.h"
#include "support/recording_sound_player.h"

namespace {

// Drives the credits screen step by step and checks its clock, particles, text and input. A new
// Ending becomes topMenu; HostUpdate then moves its time, scroll and step and launches rocket
// groups, while StepParticles moves the particles by that step. Calls such as AllocParticle and
// LaunchRocket work on the particles of the Ending already made, so it has to be constructed
// first. What Render draws is caught by hooks that append to file-level vectors, which the tests
// clear before drawing.
struct DrawnSprite {
  int index, wx, wy;
};
// At file level because RecordSprite is a plain function with no object to write into.
std::vector<DrawnSprite> drawnSprites;
void RecordSprite(bool, int index, int wx, int wy, int) { drawnSprites.push_back({index, wx, wy}); }

class EndingTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A fixed seed makes whatever is drawn from rand() repeat from run to run.
    srand(1234);
  }

  // Counts every slot that is not free, rockets and sparks alike, so zero means an empty pool.
  static int LiveParticles(const Ending& ending) {
    int n = 0;
    for (const Particle& p : ending.particles)
      if (p.kind != FreeParticle) n++;
    return n;
  }
  // Counts both rocket kinds but no sparks, so a burst cannot be mistaken for a launch.
  static int Rockets(const Ending& ending) {
    int n = 0;
    for (const Particle& p : ending.particles)
      if (p.kind == Rocket || p.kind == DoubleRocket) n++;
    return n;
  }
  // Updates the ending like the host until it opens its leaving fader; returns the seconds.
  double SecondsUntilLeaving(Ending* ending, double frame) {
    double seconds = 0;
    // The 200 second cap ends the loop if the ending never leaves; the result then lies far above
    // the upper limits of the caller.
    while (topMenu == ending && seconds < 200) {
      HostUpdate(frame);
      seconds += frame;
    }
    return seconds;
  }
};

TEST_F(EndingTest, NoRocketInTheFirstFourSecondsThenAGroupEvery2_5) {
  Ending* ending = new Ending(false);
  EXPECT_FALSE(ending->showsPlayfield);
  // 49 frames of 0.1 s add up to 4.9 s, just short of the first launch.
  for (int frame = 0; frame < 49; frame++) {
    HostUpdate(0.1);
    ASSERT_EQ(LiveParticles(*ending), 0) << ending->time;
  }
  HostUpdate(0.2);  // past 5.0 s: the first group
  const int first = Rockets(*ending);
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 3);
  HostUpdate(2.4);  // 7.4 s: no second group yet
  // HostUpdate does not step the particles, so the first group cannot burst meanwhile and the
  // count changes only by a launch.
  EXPECT_EQ(Rockets(*ending), first);
  HostUpdate(0.2);  // 7.6 s
  EXPECT_GT(Rockets(*ending), first);
}

TEST_F(EndingTest, GroupRocketsStandSideBySideFromBelow) {
  Ending* ending = new Ending(false);
  // Group size and speeds vary, so twenty groups are tried, each in an emptied pool.
  for (int group = 0; group < 20; group++) {
    for (Particle& p : ending->particles) p = Particle{};
    ending->LaunchGroup();
    std::vector<double> xs;
    for (const Particle& p : ending->particles) {
      if (p.kind == FreeParticle) continue;
      EXPECT_DOUBLE_EQ(p.y, 500.0);
      EXPECT_DOUBLE_EQ(p.ay, 400.0);
      // Up is negative. The life is the time gravity needs to stop the rocket, speed over 400: 400
      // / 400 gives 1.0 s and 599 / 400 gives 1.4975 s, the two limits below.
      EXPECT_LE(p.vy, -400.0);
      EXPECT_GT(p.vy, -600.0);
      EXPECT_GE(p.life, 1.0);
      EXPECT_LE(p.life, 1.4975);
      xs.push_back(p.x);
    }
    ASSERT_GE(xs.size(), 1u);
    ASSERT_LE(xs.size(), 3u);
    // Slot order need not be left to right, so the positions are sorted before neighbours are
    // compared.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); i++) EXPECT_DOUBLE_EQ(xs[i] - xs[i - 1], 64.0);
  }
}

TEST_F(EndingTest, DoubleRocketBurstsTwiceOneSecondApart) {
  Ending* ending = new Ending(false);
  Particle* rocket = AllocParticle();
  ASSERT_NE(rocket, nullptr);
  LaunchRocket(rocket, DoubleRocket, 320);
  std::vector<double> burstTimes;
  std::vector<int> sparksBorn;
  // No HostUpdate runs here, so the step that StepParticles uses is set by hand.
  ending->step = 0.01;
  // Up to 4 s are stepped, and the loop goes on after the second burst so that a third would be
  // caught.
  for (int frame = 1; frame <= 400 && burstTimes.size() < 3; frame++) {
    // Remembers which slots were free before the step; those in use afterwards are the newborn
    // sparks, whatever else was freed in the same step.
    bool wasFree[kParticleCount];
    for (int i = 0; i < kParticleCount; i++) wasFree[i] = ending->particles[i].kind == FreeParticle;
    ending->StepParticles();
    int born = 0;
    for (int i = 0; i < kParticleCount; i++)
      if (wasFree[i] && ending->particles[i].kind != FreeParticle) born++;
    if (born > 0) {
      burstTimes.push_back(frame * 0.01);
      sparksBorn.push_back(born);
    }
  }
  ASSERT_EQ(burstTimes.size(), 2u);
  EXPECT_EQ(sparksBorn, (std::vector<int>{80, 80}));
  // The times are whole frames of 0.01 s, so the gap may be off by one frame.
  EXPECT_NEAR(burstTimes[1] - burstTimes[0], 1.0, 0.015);
  EXPECT_EQ(rocket->kind, FreeParticle);
}

TEST_F(EndingTest, SingleRocketBurstsOnceWhereItStops) {
  // Nothing hands this recorder to the ending; it only has to exist before the burst makes its
  // sound.
  RecordingSoundPlayer sounds;
  Ending* ending = new Ending(false);
  Particle* rocket = AllocParticle();
  LaunchRocket(rocket, Rocket, 200);
  const double life = rocket->life;
  // Stops 1 ms before the life runs out: still a rocket, with no sparks and no sound. The next
  // step of 2 ms crosses the end.
  StepParticle(rocket, life - 0.001);
  EXPECT_EQ(rocket->kind, Rocket);
  EXPECT_EQ(LiveParticles(*ending), 1);
  EXPECT_TRUE(sounds.played.empty());
  StepParticle(rocket, 0.002);
  EXPECT_EQ(rocket->kind, FreeParticle);
  // The rocket's own slot is free by now, so all 80 are sparks.
  EXPECT_EQ(LiveParticles(*ending), 80);
  // The burst is heard as it is seen.
  EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::Firework});
}

TEST_F(EndingTest, FallingSparkBouncesTwiceAndGoesOnTheThird) {
  new Ending(false);
  // A local particle outside the pool, so only the calls below move it.
  Particle spark{};
  spark.kind = FallingSpark;
  spark.x = 100;
  spark.y = 470;
  spark.vy = 200;
  spark.ay = 500;
  spark.life = 100;  // long enough to see every bounce
  std::vector<int> kindsAtContact;
  // 2000 frames of 0.01 s are 20 s, well under the life of 100, so each change of kind comes from
  // touching the floor and not from age.
  for (int frame = 0; frame < 2000 && spark.kind != FreeParticle; frame++) {
    const int kind = spark.kind;
    StepParticle(&spark, 0.01);
    if (spark.kind != kind) kindsAtContact.push_back(spark.kind);
    if (spark.kind == BouncedSpark || spark.kind == LastSpark) {
      // y grows downwards: after a contact the spark must not be left below the floor.
      EXPECT_LE(spark.y, kFloorY);
    }
  }
  EXPECT_EQ(kindsAtContact, (std::vector<int>{BouncedSpark, LastSpark, FreeParticle}));
}

TEST_F(EndingTest, RadialSparkChangesSpriteAsItDies) {
  new Ending(false);
  Particle spark{};
  SpawnSpark(&spark, RadialSpark, 300, 200);
  EXPECT_GE(spark.life, 1.0);
  EXPECT_LE(spark.life, 2.0);
  const double life = spark.life;
  // The three steps leave 0.29 s, then 0.09 s, then less than nothing, one stop in each of the
  // last stages.
  StepParticle(&spark, life - 0.29);
  EXPECT_EQ(spark.kind, FadingSpark);
  StepParticle(&spark, 0.2);
  EXPECT_EQ(spark.kind, DyingSpark);
  StepParticle(&spark, 0.1);
  EXPECT_EQ(spark.kind, FreeParticle);
}

TEST_F(EndingTest, LeavesAfterTheScrollAtEachSpeed) {
  struct Case {
    bool shift;
    double minSeconds, maxSeconds;
  };
  // The ending leaves on the first frame past 2930 pixels of scroll: 58.6 s at 50 pixels a
  // second, about 11.7 s at 250 with Left Shift held.
  const Case cases[] = {{false, 58.6 - 0.01, 58.6 + 0.2}, {true, 11.72 - 0.01, 11.72 + 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    // Keeps a Shift held in one case from speeding up the next.
    ClearKeyState();
    if (c.shift) keyState[SDLK_LSHIFT] = 1;
    Ending* ending = new Ending(false);
    const double seconds = SecondsUntilLeaving(ending, 0.02);
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    Fader* fader = dynamic_cast<Fader*>(topMenu);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->action, Fader::LeaveEnding);
    // The ending is still there under the fader that covers it.
    EXPECT_EQ(fader->next, ending);
    EXPECT_GT(ending->scroll, 2930);
    // Fader and ending must go before the next case builds its own.
    ClearMenus();
  }
}

TEST_F(EndingTest, NoRocketsNearTheEndOfTheText) {
  Ending* ending = new Ending(false);
  ending->time = (2680 + 5) / 50.0;  // no group goes up past 2680 pixels of scroll
  // The start is 2685 / 50 = 53.7 s. Forty frames add 4 s, longer than the 2.5 s between groups,
  // and reach 57.7 s, still before the ending leaves at 58.6 s.
  for (int frame = 0; frame < 40; frame++) {
    HostUpdate(0.1);
    EXPECT_EQ(Rockets(*ending), 0);
  }
}

TEST_F(EndingTest, ZeroRunsBackwardsButNeverBeforeTheStart) {
  Ending* ending = new Ending(false);
  Particle* rocket = AllocParticle();
  LaunchRocket(rocket, DoubleRocket, 300);
  const double y = rocket->y, life = rocket->life;
  ending->time = 1.0;
  keyState['0'] = 1;
  HostUpdate(0.5);
  // Holding 0 turns 0.5 s into a step of -1.0, backwards at double speed, which takes the time
  // from 1.0 to exactly 0.
  EXPECT_DOUBLE_EQ(ending->step, -1.0);
  EXPECT_DOUBLE_EQ(ending->time, 0.0);
  EXPECT_DOUBLE_EQ(ending->scroll, 0.0);
  ending->StepParticles();
  EXPECT_GT(rocket->y, y);  // it was rising; backwards it sinks
  // A negative step gives life back, so the rocket moves away from its burst.
  EXPECT_DOUBLE_EQ(rocket->life, life + 1.0);
  EXPECT_EQ(rocket->kind, DoubleRocket);
  EXPECT_EQ(LiveParticles(*ending), 1);  // no burst
  HostUpdate(0.5);
  // Another step of -1.0 would lead to -1.0 s; the time is held at 0.
  EXPECT_DOUBLE_EQ(ending->time, 0.0);
  EXPECT_TRUE(mouseOutside);
}

TEST_F(EndingTest, CtrlRRestartsAndOtherKeysFollowTheMenuMap) {
  Ending* ending = new Ending(true);
  ending->time = 20;
  // Two rockets are put up by hand so that the restart has something to clear.
  LaunchRocket(AllocParticle(), Rocket, 100);
  LaunchRocket(AllocParticle(), Rocket, 200);
  EXPECT_TRUE(ending->KeyPressed('r', KMOD_RCTRL));
  EXPECT_DOUBLE_EQ(ending->time, 0.0);
  EXPECT_EQ(LiveParticles(*ending), 0);
  EXPECT_TRUE(ending->KeyPressed(SDLK_DOWN, 0));
  // Without Ctrl the r key is not taken, and the ending stays on top.
  EXPECT_FALSE(ending->KeyPressed('r', 0));
  EXPECT_EQ(topMenu, ending);
  ending->Mouse(10, 10, 0, 0, 2, 0, 0);  // a middle click leaves
  Fader* fader = dynamic_cast<Fader*>(topMenu);
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->action, Fader::LeaveEnding);
}

TEST_F(EndingTest, LineTablesOfBothEndings) {
  EXPECT_STREQ(EndingLine(0, false), " Very Well Done! ");
  EXPECT_STREQ(EndingLine(0, true), " Absolutely Amazing! ");
  EXPECT_STREQ(EndingLine(9, false), "*15,4");
  // The second ending has this sprite pair one line earlier than the first.
  EXPECT_STREQ(EndingLine(8, true), "*15,4");
  EXPECT_STREQ(EndingLine(20, true), "You truly are a grand master of pebbleskipping!");
  for (int i = 21; i < kCreditLineCount; i++) EXPECT_EQ(EndingLine(i, true), EndingLine(i, false)) << i;
  for (int i : {32, 36, 40, 44, 48}) EXPECT_EQ(EndingLine(i, false)[0], '>') << i;
  EXPECT_EQ(kCreditLineCount, 70);
  EXPECT_STREQ(EndingLine(69, false), "Thanks for playing!");
  // One past the last line gives an empty string, so a loop may look one line too far.
  EXPECT_STREQ(EndingLine(70, false), "");
}

// The credits' blocks keep their headings in order, each followed by its entries; the last
// entry is the typeface the game's font is drawn from, on line 61, then the last sprite pair
// on line 66 and the farewell on line 69, the very last.
TEST_F(EndingTest, CreditBlocksInOrderAndTheClosingLines) {
  const char* const headings[] = {"<Design & Direction:",       "<Programming:", "<Graphics:", "<Thanks to:", "<GP2X:",
                                  "<Tools and libraries used:", "<Fonts used:"};
  // Carried from one heading to the next: each search starts where the last block ended, so a
  // heading out of order is not found and the line runs up to kCreditLineCount.
  int line = 0;
  for (const char* heading : headings) {
    while (line < kCreditLineCount && std::strcmp(EndingLine(line, false), heading) != 0) line++;
    ASSERT_LT(line, kCreditLineCount) << heading << " missing or out of order";
    int entries = 0;
    int i = line + 1;
    if (EndingLine(i, false)[0] == '\0') i++;  // the two lists keep one empty row under the heading
    for (; EndingLine(i, false)[0] == '>'; i++) entries++;
    EXPECT_GT(entries, 0) << heading;
    line = i;
  }
  std::string lastEntry;
  for (int i = 0; i < kCreditLineCount; i++) {
    ASSERT_NE(EndingLine(i, false), nullptr) << i;
    ASSERT_NE(EndingLine(i, true), nullptr) << i;
    // The + 1 skips the > that marks an entry.
    if (EndingLine(i, false)[0] == '>') lastEntry = EndingLine(i, false) + 1;
  }
  EXPECT_EQ(lastEntry, kTextTypefaceName);
  // After the loop the line is the one behind the last font entry, 61 + 1.
  EXPECT_EQ(line, 62) << "the font list no longer ends on line 61";
  // Eight lines from 62 on: the sprite pair is at 62 + 4 = 66 and the farewell at 62 + 7 = 69.
  const std::vector<std::string> tail = {"", "", "", "", "*12,14", "", "", "Thanks for playing!"};
  std::vector<std::string> seen;
  for (int i = 62; i < kCreditLineCount; i++) seen.push_back(EndingLine(i, false));
  EXPECT_EQ(seen, tail);
}

std::vector<std::string> endingTexts;
// Copies exactly length characters, so the text need not end there.
void RecordEndingText(int, int, const char* text, size_t length) { endingTexts.emplace_back(text, length); }

// The whole ending at 20 frames a second, as a player sees it: the farewell (the last line)
// leaves the top at 45.1 s (2255 pixels), "The End" shows from 50.1 s (2505 pixels), the last
// group of rockets goes up at 52.5 s (none after 53.6 s, 2680 pixels) and the ending fades out
// after 58.6 s (2930 pixels).
TEST_F(EndingTest, MilestonesAtTheirTimes) {
  ScratchScreen screen;
  Ending* ending = new Ending(false);
  const double frame = 0.05;
  double seconds = 0, farewellLastSeen = -1, theEndFirstSeen = -1, lastLaunch = -1;
  textDrawnHook = RecordEndingText;
  while (topMenu == ending && seconds < 200) {
    endingTexts.clear();
    // Drawn before the update, so the texts belong to the time in seconds.
    ending->Render();
    for (const std::string& text : endingTexts) {
      // Overwritten in every frame that shows it, which leaves the last sighting; the next line
      // keeps only the first.
      if (text == "Thanks for playing!") farewellLastSeen = seconds;
      if (text == "The End" && theEndFirstSeen < 0) theEndFirstSeen = seconds;
    }
    const int rocketsBefore = Rockets(*ending);
    HostUpdate(frame);
    seconds += frame;
    // Only a launch can raise the count across HostUpdate, since particles move elsewhere.
    if (Rockets(*ending) > rocketsBefore) lastLaunch = seconds;
  }
  // Unhooked before the checks so that later drawing is not recorded.
  textDrawnHook = nullptr;
  EXPECT_NEAR(farewellLastSeen, 45.1, 2 * frame);
  EXPECT_NEAR(theEndFirstSeen, 50.1, 2 * frame);
  EXPECT_NEAR(lastLaunch, 52.5, 2 * frame);
  EXPECT_NEAR(seconds, 58.6, 2 * frame);
}

TEST_F(EndingTest, SpritePairsLandOnTheirScreenPositions) {
  ScratchScreen screen;
  const int savedX = scrollX, savedY = scrollY;
  // A scroll other than zero shows that the pairs keep their screen place wherever the level view
  // stands.
  scrollX = 1000;
  scrollY = -40;
  Ending* ending = new Ending(false);
  ending->time = 6.0;
  // A frame of no length works out the scroll from the time just set without moving it on.
  HostUpdate(0.0);  // scroll 300: line 9 ("*15,4") is at y = 480 - 300 + 225 = 405
  drawnSprites.clear();
  spriteDrawObserver = RecordSprite;
  ending->Render();
  spriteDrawObserver = nullptr;
  scrollX = savedX;
  scrollY = savedY;
  std::vector<std::vector<int>> pairs;
  // Back from world to screen: x less scrollX, and y less -40, hence + 40.
  for (const DrawnSprite& s : drawnSprites) pairs.push_back({s.index, s.wx - 1000, s.wy + 40});
  // Line 15 ("*5,7") would be at y 555, below the drawn band: only line 9's pair shows.
  EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{15, 224, 417}, {4, 416, 417}}));
}

TEST_F(EndingTest, SparkEndingOnTheFloorDoesNotBurst) {
  Ending* ending = new Ending(false);
  Particle* spark = AllocParticle();
  spark->kind = LastSpark;
  spark->y = 479;
  spark->vy = 200;
  spark->life = 0.01;
  StepParticle(spark, 0.01);  // reaches the floor just as its life ends
  EXPECT_EQ(spark->kind, FreeParticle);
  // Counts the spark's own slot too: it is freed and nothing was born.
  EXPECT_EQ(LiveParticles(*ending), 0);
}

}  // namespace
