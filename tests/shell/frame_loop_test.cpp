// The frame loop: elapsed-time clamps, frame order, event draining, the quit flag, and a still
// picture presented once.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_state.h"
#include "resources/pixel_access.h"
#include "resources/surface_helpers.h"
#include "shell/shell.h"
#include "shell_fixture.h"

namespace {

// Returns scripted tick values in order (the last one repeats) and logs every delay.
class ScriptedTicks : public TickSource {
 public:
  // values must hold at least one entry, because Ticks reads values[next] without a check.
  ScriptedTicks(std::vector<unsigned int> values, std::vector<std::string>* log) : values(values), log(log) {}
  unsigned int Ticks() override {
    const unsigned int value = values[next];
    if (next + 1 < values.size()) ++next;
    return value;
  }
  // Only logs and does not advance the clock, so the elapsed time of a frame comes from the listed
  // ticks alone.
  void Delay(unsigned int milliseconds) override { log->push_back("Delay " + std::to_string(milliseconds)); }

 private:
  std::vector<unsigned int> values;
  size_t next = 0;
  std::vector<std::string>* log;
};

// The queue is public so that a test can add events while a frame is being drawn, as if they had
// arrived in the meantime.
class ScriptedEvents : public EventSource {
 public:
  bool Poll(SDL_Event* event) override {
    if (queue.empty()) return false;
    *event = queue.front();
    queue.pop_front();
    return true;
  }
  std::deque<SDL_Event> queue;
};

SDL_Event KeyDown(int sym, int mod = 0) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLKey(sym);
  event.key.keysym.mod = SDLMod(mod);
  return event;
}

SDL_Event Quit() {
  SDL_Event event = {};
  event.type = SDL_QUIT;
  return event;
}

SDL_Event Motion(int x, int y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = Uint16(x);
  event.motion.y = Uint16(y);
  return event;
}

// Each test gets a new log and state, made current after the base SetUp so that this assignment
// has the last word.
class FrameLoopTest : public ShellFixture {
 protected:
  std::vector<std::string> log;
  RecordingState state{&log};
  void SetUp() override {
    ShellFixture::SetUp();
    currentState = &state;
  }
};

struct ElapsedCase {
  const char* what;
  unsigned int previous;
  std::vector<unsigned int> ticks;  // the frame's reading, then a resync reading if any
  int expectedMs;
  // The tick the next frame will measure from.
  unsigned int expectedPrevious;
};

// After the stall, 3000 - 1000 is cut to 500 and the other 1500 ms are dropped, since previousTick
// still becomes 3000. A plain "smaller than before" test would not do for the last two rows: 0x10
// - 0xFFFFFFF0 is 0x20 in unsigned arithmetic, a normal 32 ms, while 900 - 1000 is a real step
// back, giving 0 and a second reading, 905.
TEST_F(FrameLoopTest, ElapsedTimeIsClampedAndResynchronised) {
  const ElapsedCase cases[] = {
      {"ordinary frame", 1000, {1016}, 16, 1016},           {"no time passed", 1000, {1000}, 0, 1000},
      {"exactly the limit", 1000, {1500}, 500, 1500},       {"two-second stall", 1000, {3000}, 500, 3000},
      {"counter went backwards", 1000, {900, 905}, 0, 905}, {"counter wrapped around", 0xFFFFFFF0u, {0x10}, 0x20, 0x10},
  };
  for (const ElapsedCase& c : cases) {
    SCOPED_TRACE(c.what);
    state.updates.clear();
    previousTick = c.previous;
    ScriptedTicks ticks(c.ticks, &log);
    RunFrame(ticks);
    // Even a frame with no elapsed time updates the state once.
    ASSERT_EQ(state.updates.size(), 1u);
    EXPECT_DOUBLE_EQ(state.updates[0], c.expectedMs / 1000.0);
    EXPECT_EQ(previousTick, c.expectedPrevious);
  }
}

// The first reading is 2000 ms after previousTick, yet the state sees 0.5 s. The frames after it
// measure 16 ms each, so the lost time is not made up in later updates.
TEST_F(FrameLoopTest, StallYieldsOneHalfSecondUpdateThenNormalFrames) {
  ScriptedTicks ticks({2000, 2016, 2032}, &log);
  previousTick = 0;
  // Ends the loop during the third frame; the update count is already 3 when that frame is drawn.
  state.onRender = [&] {
    if (state.updates.size() == 3) quitRequested = true;
  };
  ScriptedEvents events;
  RunMainLoop(ticks, events);
  ASSERT_EQ(state.updates.size(), 3u);
  EXPECT_DOUBLE_EQ(state.updates[0], 0.5);
  EXPECT_DOUBLE_EQ(state.updates[1], 0.016);
  EXPECT_DOUBLE_EQ(state.updates[2], 0.016);
}

TEST_F(FrameLoopTest, FrameRunsPointerReportUpdateRenderThenDelay) {
  ScriptedTicks ticks({20}, &log);
  // With the pointer inside, the frame opens with a report of where it is: no movement, nothing
  // pressed or released, and the held bits 4.
  mouseOutside = false;
  mouseX = 33;
  mouseY = 44;
  mouseButtons = 4;
  RunFrame(ticks);
  const std::vector<std::string> expected = {"Mouse 33 44 0 0 0 0 4", "Update", "Render", "Delay 10"};
  EXPECT_EQ(log, expected);
}

// The motion event queued in frame one is handled before frame two. It measures 90 40 from the
// fixture's start at (10, 10) and marks the pointer as inside, so frame two adds its own report
// with no movement.
TEST_F(FrameLoopTest, NoPointerReportUntilThePointerHasBeenSeen) {
  ScriptedTicks ticks({20, 40}, &log);
  ScriptedEvents events;
  int frames = 0;
  state.onRender = [&] {
    if (++frames == 1) events.queue.push_back(Motion(100, 50));
    if (frames == 2) quitRequested = true;
  };
  RunMainLoop(ticks, events);
  const std::vector<std::string> expected = {"Update",
                                             "Render",
                                             "Delay 10",                  // pointer not seen yet
                                             "Mouse 100 50 90 40 0 0 0",  // the motion event
                                             "Mouse 100 50 0 0 0 0 0",
                                             "Update",
                                             "Render",
                                             "Delay 10"};  // per-frame report
  EXPECT_EQ(log, expected);
}

// The first three keys wait before any frame has run and the other two arrive during one. Both
// batches are drained completely, in order, before the next update.
TEST_F(FrameLoopTest, AllPendingEventsAreHandledBeforeTheNextFrame) {
  ScriptedTicks ticks({20, 40}, &log);
  ScriptedEvents events;
  events.queue = {KeyDown('a'), KeyDown('b'), KeyDown('c')};
  int frames = 0;
  state.onRender = [&] {
    if (++frames == 1) events.queue = {KeyDown('d'), KeyDown('e')};
    if (frames == 2) quitRequested = true;
  };
  RunMainLoop(ticks, events);
  const std::vector<std::string> expected = {"Key 97 0",  "Key 98 0",  "Key 99 0", "Update", "Render",  "Delay 10",
                                             "Key 100 0", "Key 101 0", "Update",   "Render", "Delay 10"};
  EXPECT_EQ(log, expected);
}

// A quit event leaves 'b' in the queue and runs no frame. A quit set while drawing lets that frame
// finish, delay included, and then stops before polling again.
TEST_F(FrameLoopTest, QuitEndsTheLoopRightAfterTheEventOrFrameThatSetIt) {
  struct Case {
    const char* what;
    std::deque<SDL_Event> events;
    bool quitInRender;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"window closed", {KeyDown('a'), Quit(), KeyDown('b')}, false, {"Key 97 0"}},
      {"Alt+F4", {KeyDown(SDLK_F4, KMOD_LALT), KeyDown('b')}, false, {}},
      {"right-hand Alt+F4", {KeyDown(SDLK_F4, KMOD_RALT), KeyDown('b')}, false, {}},
      {"state quits while drawing", {}, true, {"Update", "Render", "Delay 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    quitRequested = false;
    ScriptedTicks ticks({20, 40, 60}, &log);
    ScriptedEvents events;
    events.queue = c.events;
    // Replaced in every row because it refers to that row's case and event queue, which are gone
    // once the row ends.
    state.onRender = [&] {
      if (c.quitInRender) {
        quitRequested = true;
        events.queue.push_back(KeyDown('x'));  // must not be dispatched any more
      }
    };
    RunMainLoop(ticks, events);
    EXPECT_EQ(log, c.expected);
  }
}

// The screen shows what the last presented frame drew; a frame drawing the same picture leaves
// whatever is on the screen alone (the test paints the screen behind the loop's back to see it),
// and its update, drawing and delay still run.
TEST_F(FrameLoopTest, AFrameLikeTheLastPresentedOneIsNotPresented) {
  EnsureVideoMode();
  ASSERT_NE(screenSurface, nullptr);
  ASSERT_NE(backSurface, nullptr);
  // The test paints the screen directly, so it only works if drawing goes to a separate back
  // surface.
  ASSERT_NE(screenSurface, backSurface);
  displayLayout = WindowLayout(1);
  SDL_Surface* screen = screenSurface;
  struct Step {
    const char* what;
    Uint8 red;         // the back surface is filled with this red
    int markX;         // and one pixel at (markX, 7) is white when markX >= 0
    // A plain function pointer, so the lambdas in the table cannot capture and act on the shell's
    // globals instead.
    void (*before)();  // what happens before the frame, besides painting the screen green
    bool presented;    // the screen then shows the frame, else it stays green
  };
  // The rows build on each other, since each is compared with the last frame presented. A single
  // changed pixel is enough to present again; an expose event or ForgetPresentedFrame does so even
  // for an unchanged picture.
  const Step steps[] = {
      {"first frame", 200, -1, [] {}, true},
      {"the same picture", 200, -1, [] {}, false},
      {"one pixel differs", 200, 300, [] {}, true},
      {"the same again", 200, 300, [] {}, false},
      {"the window was uncovered", 200, 300,
       [] {
         SDL_Event expose = {};
         expose.type = SDL_VIDEOEXPOSE;
         DispatchEvent(expose);
       },
       true},
      {"a new picture", 40, -1, [] {}, true},
      {"forgotten (a new video mode)", 40, -1, [] { ForgetPresentedFrame(); }, true},
      {"still", 40, -1, [] {}, false},
  };
  Uint8 red = 0;
  int markX = -1;
  // Reads red and markX by reference, so setting them in the loop decides what the next frame
  // draws.
  state.onRender = [&] {
    SDL_FillRect(backSurface, nullptr, SDL_MapRGB(backSurface->format, red, 0, 0));
    if (markX >= 0) Fill(backSurface, markX, 7, 1, 1, SDL_MapRGB(backSurface->format, 255, 255, 255));
  };
  const Uint32 green = SDL_MapRGB(screen->format, 0, 255, 0);
  ScriptedTicks ticks({20}, &log);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    red = step.red;
    markX = step.markX;
    // Green appears in none of the frames, so finding it after RunFrame means that the screen was
    // left alone.
    SDL_FillRect(screen, nullptr, green);
    step.before();
    log.clear();
    RunFrame(ticks);
    const std::vector<std::string> expected = {"Update", "Render", "Delay 10"};
    EXPECT_EQ(log, expected);
    Uint8 r, g, b;
    SDL_GetRGB(GetPixel(screen, 300, 7), screen->format, &r, &g, &b);
    if (step.presented) {
      // The probe sits on the mark. White and green both have 255 here, so the red value in the
      // next check is what tells them apart.
      EXPECT_EQ(g, markX >= 0 ? 255 : 0);
      // The tolerance allows for a screen with fewer bits per colour: with 5 bits for red,
      // neighbouring levels lie about 8 apart.
      EXPECT_NEAR(r, markX >= 0 ? 255 : step.red, 8);
    } else {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(g, 255);
    }
  }
}

}  // namespace
