// Key scripts: what a script's lines mean, and the events a scripted source hands the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/event_script.h"

namespace {

// Each wait adds to a running time, and the lines after it share that time: 100, then 150, then
// 175. Comments, blank lines and spaces around a line change nothing, and a digit such as 7 names
// a key.
TEST(EventScriptTest, LinesBecomeTimedKeysAndPadEvents) {
  EventScript script;
  std::string error;
  ASSERT_TRUE(
      ParseEventScript("# start\n\nwait 100\nkey return\nkey a\n  wait 50 \nkey f12\nkey 7\nkey left\nwait "
                       "25\nbutton 7\nhat downright\nhat centre\naxis 1 -32768\naxis 0 32767\nbutton 31\nwait 5\n",
                       &script, &error))
      << error;
  using Kind = ScriptedEvent::Kind;
  struct Expected {
    unsigned int atMs;
    Kind kind;
    int code, value;
  };
  const std::vector<Expected> expected = {
      {100, Kind::kKey, SDLK_RETURN, 0},
      {100, Kind::kKey, 'a', 0},
      {150, Kind::kKey, SDLK_F12, 0},
      {150, Kind::kKey, '7', 0},
      {150, Kind::kKey, SDLK_LEFT, 0},
      {175, Kind::kPadButton, 7, 0},
      {175, Kind::kPadHat, 0, SDL_HAT_DOWN | SDL_HAT_RIGHT},
      {175, Kind::kPadHat, 0, SDL_HAT_CENTERED},
      {175, Kind::kPadAxis, 1, -32768},
      {175, Kind::kPadAxis, 0, 32767},
      {175, Kind::kPadButton, 31, 0},
  };
  ASSERT_EQ(script.events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script.events[i].atMs, expected[i].atMs) << i;
    EXPECT_EQ(script.events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(script.events[i].code, expected[i].code) << i;
    EXPECT_EQ(script.events[i].value, expected[i].value) << i;
  }
  // The closing wait has no event of its own but still moves the end, from 175 to 180.
  EXPECT_EQ(script.endMs, 180u);
}

TEST(EventScriptTest, AFaultyLineIsToldWithItsNumber) {
  const char* const faulty[] = {
      "key",       "key A",          "key f13",       "key f0",     "key enter",  "wait",        "wait -5",
      "wait 1.5",  "wait 999999999", "wait 10 20",    "key a b",    "press a",    "button",      "button 32",
      "button -1", "button 1 2",     "button x",      "hat",        "hat middle", "hat up left", "axis 0",
      "axis 8 0",  "axis 0 32768",   "axis 0 -32769", "axis 0 1.5", "axis 0 5 6", "axis -0 x",   "axis 1 --5"};
  for (const char* line : faulty) {
    EventScript script;
    std::string error;
    EXPECT_FALSE(ParseEventScript(std::string("wait 1\n") + line + "\n", &script, &error)) << line;
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the line number.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << ": " << error;
  }
}

// The clock starts at 5000, not 0, so a source that took raw ticks for script time would hand out
// its events too early.
class FakeTicks : public TickSource {
 public:
  unsigned int Ticks() override { return now; }
  void Delay(unsigned int milliseconds) override { now += milliseconds; }
  unsigned int now = 5000;
};

// Stands for an idle system, so whatever a test receives comes from the script.
class NoEvents : public EventSource {
 public:
  bool Poll(SDL_Event*) override { return false; }
};

// Without waits everything is due at once, so the polls show pure order: a button's release comes
// before the next scripted event, while hat and axes hold until a later line moves them. The
// script's end is also at 0, so the quit follows directly.
TEST(EventScriptTest, PadButtonsAreReleasedAtTheNextPollAndTheHatAndAxesStay) {
  EventScript script;
  std::string error;
  ASSERT_TRUE(ParseEventScript("button 1\nhat upleft\naxis 1 -20000\nhat centre\n", &script, &error));
  FakeTicks ticks;
  NoEvents system;
  ScriptedEventSource source(script, ticks, system);
  SDL_Event event;
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_JOYBUTTONDOWN);
  EXPECT_EQ(event.jbutton.button, 1);
  EXPECT_EQ(event.jbutton.state, SDL_PRESSED);
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_JOYBUTTONUP);
  EXPECT_EQ(event.jbutton.button, 1);
  EXPECT_EQ(event.jbutton.state, SDL_RELEASED);
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_JOYHATMOTION);
  EXPECT_EQ(event.jhat.hat, 0);
  EXPECT_EQ(event.jhat.value, SDL_HAT_LEFTUP);
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_JOYAXISMOTION);
  EXPECT_EQ(event.jaxis.axis, 1);
  EXPECT_EQ(event.jaxis.value, -20000);
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_JOYHATMOTION);
  EXPECT_EQ(event.jhat.value, SDL_HAT_CENTERED);
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_QUIT);
}

// The first poll fixes the start at 5000, which makes the keys due at 5100 and the end at 5500.
// The test polls one millisecond before each of these times and again exactly on it.
TEST(EventScriptTest, KeysComeWhenDueWithTheirReleaseThenOneQuitAtTheEnd) {
  EventScript script;
  std::string error;
  ASSERT_TRUE(ParseEventScript("wait 100\nkey d\nkey e\nwait 400\n", &script, &error));
  FakeTicks ticks;
  NoEvents system;
  ScriptedEventSource source(script, ticks, system);
  SDL_Event event;
  EXPECT_FALSE(source.Poll(&event));  // the clock starts at the first poll
  ticks.now += 99;
  EXPECT_FALSE(source.Poll(&event));
  ticks.now += 1;
  const std::vector<std::pair<int, int>> expected = {
      {SDL_KEYDOWN, 'd'}, {SDL_KEYUP, 'd'}, {SDL_KEYDOWN, 'e'}, {SDL_KEYUP, 'e'}};
  for (const auto& e : expected) {
    ASSERT_TRUE(source.Poll(&event));
    EXPECT_EQ(event.type, e.first);
    EXPECT_EQ(int(event.key.keysym.sym), e.second);
  }
  EXPECT_FALSE(source.Poll(&event));
  ticks.now += 399;
  EXPECT_FALSE(source.Poll(&event));
  ticks.now += 1;
  ASSERT_TRUE(source.Poll(&event));
  EXPECT_EQ(event.type, SDL_QUIT);
  // The quit is given once; after it the source has nothing more to offer.
  EXPECT_FALSE(source.Poll(&event));
}

}  // namespace
