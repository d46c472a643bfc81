// Key scripts: what a script's lines mean, and the events a scripted source hands the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/event_script.h"

namespace {

TEST(EventScriptTest, LinesBecomeTimedKeys) {
  EventScript script;
  std::string error;
  ASSERT_TRUE(ParseEventScript(
      "# start\n\nwait 100\nkey return\nkey a\n  wait 50 \nkey f12\nkey 7\nkey left\nwait 25\n", &script, &error))
      << error;
  const std::vector<std::pair<unsigned int, int>> expected = {
      {100, SDLK_RETURN}, {100, 'a'}, {150, SDLK_F12}, {150, '7'}, {150, SDLK_LEFT}};
  ASSERT_EQ(script.keys.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script.keys[i].atMs, expected[i].first) << i;
    EXPECT_EQ(script.keys[i].key, expected[i].second) << i;
  }
  EXPECT_EQ(script.endMs, 175u);
}

TEST(EventScriptTest, AFaultyLineIsToldWithItsNumber) {
  const char* const faulty[] = {"key",     "key A",    "key f13",        "key f0",     "key enter", "wait",
                                "wait -5", "wait 1.5", "wait 999999999", "wait 10 20", "key a b",   "press a"};
  for (const char* line : faulty) {
    EventScript script;
    std::string error;
    EXPECT_FALSE(ParseEventScript(std::string("wait 1\n") + line + "\n", &script, &error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << ": " << error;
  }
}

class FakeTicks : public TickSource {
 public:
  unsigned int Ticks() override { return now; }
  void Delay(unsigned int milliseconds) override { now += milliseconds; }
  unsigned int now = 5000;
};

class NoEvents : public EventSource {
 public:
  bool Poll(SDL_Event*) override { return false; }
};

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
  EXPECT_FALSE(source.Poll(&event));
}

}  // namespace
