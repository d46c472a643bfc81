// Event dispatch: the keyboard rule, the joystick map, pointer events and activity changes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/menu.h"
#include "recording_state.h"
#include "shell/gamepad.h"
#include "shell/shell.h"
#include "shell/state_maker.h"
#include "shell_fixture.h"

namespace {

// The state that an F1 switch produces in these tests.
std::vector<std::string>* switchedLog = nullptr;
// The constructor takes no arguments, so the log reaches it through switchedLog. The pointer is
// read when the object is built, so a test has to set it before a key can cause the switch.
class SwitchedState : public RecordingState {
 public:
  SwitchedState() : RecordingState(switchedLog) {}
};

// Dispatch works on globals, so the fixture copies the ones it changes and puts them back
// afterwards. log is declared before state, which holds its address, and is therefore built first
// and destroyed last.
class EventDispatchTest : public ShellFixture {
 protected:
  std::vector<std::string> log;
  RecordingState state{&log};
  // These initialisers run when the fixture is constructed, so they hold the values from before
  // either SetUp changes anything.
  DisplayOptions savedOptions = displayOptions;
  SDL_Surface* savedScreen = screenSurface;
  SaveFileAccess* savedFiles = optionsFiles;
  PadLayout savedLayout = padLayout;
  void SetUp() override {
    // Pad state lasts from one event to the next, so it is reset on both sides of a test; a
    // direction still held at the end of one test could otherwise show up as a release in another.
    ResetPad();
    ShellFixture::SetUp();
    currentState = &state;
    // Option changes stay in memory: no video mode to change, no options file to write.
    screenSurface = nullptr;
    optionsFiles = nullptr;
    displayOptions = {false, 1};
  }
  void TearDown() override {
    padLayout = savedLayout;
    ResetPad();
    displayOptions = savedOptions;
    screenSurface = savedScreen;
    optionsFiles = savedFiles;
    ShellFixture::TearDown();
  }
};

// Takes plain ints because an OR of SDL modifiers is an int in C++; the casts turn it back into
// SDL's enum types.
SDL_Event KeyEvent(Uint8 type, int sym, int mod) {
  SDL_Event event = {};
  event.type = type;
  event.key.keysym.sym = SDLKey(sym);
  event.key.keysym.mod = SDLMod(mod);
  return event;
}

struct KeyCase {
  const char* what;
  int key;
  int modifiers;
  // The state's answer when it is given the key: true ends the matter there, false lets the key go
  // on to the state makers.
  bool stateHandles;
  bool stateSeesKey;
  bool quits;
  bool switches;
  bool togglesFullscreen;
};

// The rows pin down an order: quitting, F12 and the full-screen chord are settled first, then the
// state gets the key, and only a key it leaves unhandled can switch states. Shift stops neither
// the chord nor a switch, Ctrl stops both, and Alt stops a switch.
TEST_F(EventDispatchTest, KeyboardRule) {
  const KeyCase cases[] = {
      {"Alt+F4 quits before the state sees it", SDLK_F4, KMOD_LALT, true, false, true, false, false},
      {"right Alt+F4 too", SDLK_F4, KMOD_RALT, true, false, true, false, false},
      {"plain F4 reaches the state", SDLK_F4, 0, true, true, false, false, false},
      {"F12 never reaches the state", SDLK_F12, 0, true, false, false, false, false},
      {"Ctrl+F12 neither", SDLK_F12, KMOD_LCTRL, true, false, false, false, false},
      {"Alt+Return toggles full screen", SDLK_RETURN, KMOD_LALT, true, false, false, false, true},
      {"right Alt+Return too", SDLK_RETURN, KMOD_RALT, true, false, false, false, true},
      {"Shift+Alt+Return too", SDLK_RETURN, KMOD_LALT | KMOD_LSHIFT, true, false, false, false, true},
      {"Ctrl+Alt+Return reaches the state", SDLK_RETURN, KMOD_RCTRL | KMOD_LALT, true, true, false, false, false},
      {"plain Return reaches the state", SDLK_RETURN, 0, true, true, false, false, false},
      {"handled F1 does not switch", SDLK_F1, 0, true, true, false, false, false},
      {"unhandled F1 switches", SDLK_F1, 0, false, true, false, true, false},
      {"unhandled Shift+F1 switches", SDLK_F1, KMOD_LSHIFT, false, true, false, true, false},
      {"unhandled Ctrl+F1 does not switch", SDLK_F1, KMOD_LCTRL, false, true, false, false, false},
      {"unhandled Alt+F1 does not switch", SDLK_F1, KMOD_RALT, false, true, false, false, false},
      {"unhandled key without a maker", SDLK_F2, 0, false, true, false, false, false},
  };
  std::vector<std::string> otherLog;
  switchedLog = &otherLog;
  StateMaker<SwitchedState> maker(SDLK_F1, false);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    quitRequested = false;
    // A row that switched leaves currentState at the maker's state. Without this line the next
    // row's key would go there and be logged in otherLog.
    currentState = &state;
    state.handleKeys = c.stateHandles;
    displayOptions.fullscreen = false;
    DispatchEvent(KeyEvent(SDL_KEYDOWN, c.key, c.modifiers));
    EXPECT_EQ(displayOptions.fullscreen, c.togglesFullscreen);
    // For Ctrl+Alt+Return the modifiers are 128 + 256, so the line is "Key 13 384": the state gets
    // the modifier bits unchanged.
    const std::vector<std::string> seen = {"Key " + std::to_string(c.key) + " " + std::to_string(c.modifiers)};
    EXPECT_EQ(log, c.stateSeesKey ? seen : std::vector<std::string>());
    EXPECT_EQ(quitRequested, c.quits);
    EXPECT_EQ(currentState != &state, c.switches);
    if (c.switches) {
      EXPECT_EQ(currentState, maker.instance);
    }
  }
  EXPECT_TRUE(otherLog.empty()) << "the switched-to state is not told about the key";
  // The last row does not switch, so currentState is the fixture's state again and the object
  // deleted here is no longer current.
  delete maker.instance;
}

// F12, Alt+F4 and Alt+Return are presses that the keyboard rule keeps from the state, yet their
// releases must arrive. A key pressed alone and released with Alt held would otherwise stay down
// as far as the state knows.
TEST_F(EventDispatchTest, KeyReleaseIsNeverFiltered) {
  for (int key : {int(SDLK_F12), int(SDLK_F4), int(SDLK_RETURN), int('a')}) {
    log.clear();
    DispatchEvent(KeyEvent(SDL_KEYUP, key, KMOD_LALT));
    EXPECT_EQ(log, std::vector<std::string>{"Release " + std::to_string(key)});
  }
}

// In this layout a button without a key still reaches the state, as key 0: button 9 gives "Key 0
// 0" and "Release 0". The modern layout sends nothing for such buttons.
TEST_F(EventDispatchTest, JoystickButtonsArriveAsKeysWithoutModifiers) {
  padLayout = PadLayout::Console;
  // Button index to key, as the console's controls are numbered.
  const std::vector<int> expectedKeys = {SDLK_UP, 'q',         SDLK_LEFT, 'a', SDLK_DOWN, 'd', SDLK_RIGHT,
                                         'e',     SDLK_ESCAPE, 0,         0,   0,         0,   0,
                                         'z',     SDLK_RETURN, 0,         0,   0,         0};
  // An unhandled Escape from the stick must not switch states even with a maker on Escape.
  StateMaker<RecordingState> escapeMaker(SDLK_ESCAPE, false);
  // Button 8 sends Escape. With the state refusing it, a keyboard Escape would go on to
  // escapeMaker, so an unchanged currentState shows that joystick keys skip that step.
  state.handleKeys = false;
  for (int button = 0; button < int(expectedKeys.size()); ++button) {
    SCOPED_TRACE(button);
    log.clear();
    SDL_Event event = {};
    event.type = SDL_JOYBUTTONDOWN;
    event.jbutton.button = Uint8(button);
    DispatchEvent(event);
    event.type = SDL_JOYBUTTONUP;
    DispatchEvent(event);
    const std::string key = std::to_string(expectedKeys[button]);
    EXPECT_EQ(log, (std::vector<std::string>{"Key " + key + " 0", "Release " + key}));
    EXPECT_EQ(currentState, &state);
  }
  // 255 is the highest number the event's Uint8 can carry, far past the 20 buttons listed, and
  // must map to no key.
  EXPECT_EQ(JoystickButtonKey(255), 0);
  EXPECT_EQ(escapeMaker.instance, nullptr);
}

// The event's own state field stays zero both ways, so the event type alone tells a press from a
// release.
SDL_Event PadButtonEvent(int button, bool down) {
  SDL_Event event = {};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.button = Uint8(button);
  return event;
}

SDL_Event HatEvent(int value) {
  SDL_Event event = {};
  event.type = SDL_JOYHATMOTION;
  event.jhat.value = Uint8(value);
  return event;
}

// One event carries one axis, so a stick position takes two of them. Values run from -32768 to
// 32767, and on axis 1 negative is up.
SDL_Event AxisEvent(int axis, int value) {
  SDL_Event event = {};
  event.type = SDL_JOYAXISMOTION;
  event.jaxis.axis = Uint8(axis);
  event.jaxis.value = Sint16(value);
  return event;
}

// Stands for any open menu: the pad's East button cancels instead of undoing.
struct AnyMenu : Menu {
  // Creating the object is what opens the menu, which is why the tests use a bare new and drop the
  // pointer; CloseTopMenu and DestroyClosedMenus then take it away.
  void Render() override {}
};

TEST_F(EventDispatchTest, PadsNamedAfterTheConsoleKeepItsNumbering) {
  // The console's own build has only the console's buttons, whatever they are called.
#if PEBBLESKIP_CONSOLE_RELAUNCH
  constexpr PadLayout kOther = PadLayout::Console;
#else
  constexpr PadLayout kOther = PadLayout::Modern;
#endif
  EXPECT_EQ(PadLayoutOfName("GP2X"), PadLayout::Console);
  EXPECT_EQ(PadLayoutOfName("gp2x joystick"), PadLayout::Console);
  EXPECT_EQ(PadLayoutOfName("Microsoft X-Box 360 pad"), kOther);
  EXPECT_EQ(PadLayoutOfName(""), kOther);
  // SDL may return null for a joystick without a name, so null has to count as an ordinary pad.
  EXPECT_EQ(PadLayoutOfName(nullptr), kOther);
}

// East is the button whose key depends on an open menu: 122 without one, 266 over one. South sends
// Return either way, and only Back carries a modifier, the Ctrl bit 64.
TEST_F(EventDispatchTest, ModernPadButtonsJumpUndoPauseAndRestart) {
  padLayout = PadLayout::Modern;
  StateMaker<RecordingState> escapeMaker(SDLK_ESCAPE, false);
  state.handleKeys = false;
  struct Case {
    int button;
    bool overMenu;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {kPadSouth, false, {"Key 13 0", "Release 13"}},    // Return: jump, enter, confirm
      {kPadSouth, true, {"Key 13 0", "Release 13"}},     //
      {kPadEast, false, {"Key 122 0", "Release 122"}},   // z: undo, held it keeps undoing
      {kPadEast, true, {"Key 266 0", "Release 266"}},    // keypad period: cancel, never a deletion
      {kPadStart, false, {"Key 27 0", "Release 27"}},    // Escape: the pause menu
      {kPadBack, false, {"Key 114 64", "Release 114"}},  // Ctrl+R: restart
      {2, false, {}},                                    // X, Y, shoulders: nothing
      {5, false, {}},
      {8, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " " << c.overMenu);
    if (c.overMenu) new AnyMenu();
    log.clear();
    DispatchEvent(PadButtonEvent(c.button, true));
    DispatchEvent(PadButtonEvent(c.button, false));
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(currentState, &state);
    // Rows without a menu make these calls too, so both must accept that nothing is open.
    CloseTopMenu();
    DestroyClosedMenus();
  }
  EXPECT_EQ(escapeMaker.instance, nullptr);

  // A release names the key its press sent, even when a menu opened in between.
  log.clear();
  // If the release were looked up afresh over the menu it would name 266, and z would stay held
  // and go on undoing.
  DispatchEvent(PadButtonEvent(kPadEast, true));
  new AnyMenu();
  DispatchEvent(PadButtonEvent(kPadEast, false));
  EXPECT_EQ(log, (std::vector<std::string>{"Key 122 0", "Release 122"}));
  CloseTopMenu();
  DestroyClosedMenus();
}

// Each hat event reports the whole position, and the state hears only the difference from the one
// before: rolling from left-down to right-down releases left, presses right and leaves down held.
TEST_F(EventDispatchTest, ModernPadHatActsAsTheArrowKeys) {
  padLayout = PadLayout::Modern;
  struct Step {
    int hat;
    std::vector<std::string> log;
  };
  const std::string up = std::to_string(SDLK_UP), down = std::to_string(SDLK_DOWN);
  const std::string left = std::to_string(SDLK_LEFT), right = std::to_string(SDLK_RIGHT);
  const Step steps[] = {
      {SDL_HAT_UP, {"Key " + up + " 0"}},
      {SDL_HAT_RIGHTUP, {"Key " + right + " 0"}},
      {SDL_HAT_RIGHT, {"Release " + up}},
      {SDL_HAT_CENTERED, {"Release " + right}},
      {SDL_HAT_LEFTDOWN, {"Key " + down + " 0", "Key " + left + " 0"}},  // a diagonal: both at once
      {SDL_HAT_RIGHTDOWN, {"Release " + left, "Key " + right + " 0"}},   // rolled: release first
      {SDL_HAT_RIGHTDOWN, {}},
      {SDL_HAT_CENTERED, {"Release " + right, "Release " + down}},
  };
  // The rows form one sequence. The hat's position carries over between them, so moving or
  // removing a row changes what the next one logs.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.hat);
    log.clear();
    DispatchEvent(HatEvent(s.hat));
    EXPECT_EQ(log, s.log);
  }
}

// Starting a direction takes a longer push than keeping it. (12000, 3000) lies about 12400 from
// the centre: too little with no previous key, enough with 'd' held, while (7000, 3000), about
// 7600, lets go. The gap keeps a stick near the edge from tapping its key over and over.
TEST_F(EventDispatchTest, StickAnglePicksOneOfSixDirectionsOutsideTheDeadZone) {
  struct Case {
    int x, y, previous, key;
  };
  // y grows downwards, so (0, -32768) is up, 'w'. That value has no positive counterpart in 16
  // bits, which makes it an edge case for any negation.
  const Case cases[] = {
      {0, -32768, 0, 'w'},     {0, 32767, 0, 's'},      {30000, -12000, 0, 'e'},
      {30000, 12000, 0, 'd'},  {-30000, 12000, 0, 'a'}, {-30000, -12000, 0, 'q'},
      {9000, -30000, 0, 'w'},  {20000, -20000, 0, 'e'}, {8000, 8000, 0, 0},  // inside the dead zone
      {12000, 3000, 0, 0},                                                   // not far enough to start a direction
      {12000, 3000, 'd', 'd'},                                               // but far enough to keep one
      {7000, 3000, 'd', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(StickDirectionKey(c.x, c.y, c.previous), c.key);
  }
}

TEST_F(EventDispatchTest, ModernPadStickHoldsOneDirectionKey) {
  padLayout = PadLayout::Modern;
  log.clear();
  // Straight right lies between up-right and down-right: the first of the two wins the tie.
  DispatchEvent(AxisEvent(0, 30000));
  // Only y is in this event; the shell joins it to the x of 30000 it remembers. (30000, 12000)
  // means 'd', so 101 is released before 100 is pressed and the two are not held together.
  DispatchEvent(AxisEvent(1, 12000));
  EXPECT_EQ(log, (std::vector<std::string>{"Key 101 0", "Release 101", "Key 100 0"}));
  log.clear();
  DispatchEvent(AxisEvent(1, -12000));
  EXPECT_EQ(log, (std::vector<std::string>{"Release 100", "Key 101 0"}));
  log.clear();
  DispatchEvent(AxisEvent(2, 32767));  // other axes are ignored
  // Let go, the stick springs back along its radius, one axis report at a time.
  DispatchEvent(AxisEvent(0, 15000));
  DispatchEvent(AxisEvent(1, -6000));
  // Because the axes report separately, the stick seems to pass through (5000, -6000), which
  // points more up than right. No new direction may start there.
  DispatchEvent(AxisEvent(0, 5000));
  DispatchEvent(AxisEvent(1, 0));
  DispatchEvent(AxisEvent(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"Release 101"}));
}

TEST_F(EventDispatchTest, ConsolePadIgnoresHatsAndAxes) {
  padLayout = PadLayout::Console;
  log.clear();
  DispatchEvent(HatEvent(SDL_HAT_UP));
  DispatchEvent(AxisEvent(0, 32767));
  EXPECT_TRUE(log.empty());
}

// Button n owns bit n - 1, so button 3 gives 4. Button 32 gives the top bit, negative as an int.
// Buttons 0, 33 and 255 have no bit, yet the state still hears of the pointer's move.
TEST_F(EventDispatchTest, MouseButtonsSetAndClearTheirBits) {
  struct Case {
    int button;
    int bit;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {32, int(0x80000000u)}, {33, 0}, {255, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(MouseButtonBit(c.button), c.bit);
    log.clear();
    mouseButtons = 0x40;  // another button is held throughout
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = Uint8(c.button);
    event.button.x = 15;
    event.button.y = 12;
    // Dispatch moves the stored position, so each row starts afresh: the press at (15, 12)
    // measures 5 2 from here, and the release at (11, 12) measures -4 0 from the press.
    mouseX = 10;
    mouseY = 10;
    DispatchEvent(event);
    EXPECT_EQ(mouseButtons, 0x40 | c.bit);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.x = 11;
    DispatchEvent(event);
    EXPECT_EQ(mouseButtons, 0x40);
    char down[80], up[80];
    // After position and movement come the bits pressed, released and held after the event. Button
    // 3 gives "Mouse 15 12 5 2 4 0 68", then "Mouse 11 12 -4 0 0 4 64".
    std::snprintf(down, sizeof down, "Mouse 15 12 5 2 %d 0 %d", c.bit, 0x40 | c.bit);
    std::snprintf(up, sizeof up, "Mouse 11 12 -4 0 0 %d 64", c.bit);
    EXPECT_EQ(log, (std::vector<std::string>{down, up}));
    EXPECT_FALSE(mouseOutside);
    // Set again so that the next row shows a button event clearing the flag by itself.
    mouseOutside = true;
  }
}

// The fixture starts the pointer at (10, 10), so the first event measures 190 140; the second is
// measured from (200, 150) and gives -10 10.
TEST_F(EventDispatchTest, MotionIsMeasuredFromTheShellsLastPosition) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 200;
  event.motion.y = 150;
  event.motion.xrel = 99;  // SDL's own relative motion is not used
  event.motion.yrel = 99;
  DispatchEvent(event);
  event.motion.x = 190;
  event.motion.y = 160;
  DispatchEvent(event);
  EXPECT_EQ(log, (std::vector<std::string>{"Mouse 200 150 190 140 0 0 0", "Mouse 190 160 -10 10 0 0 0"}));
  EXPECT_EQ(mouseX, 190);
  EXPECT_EQ(mouseY, 160);
  EXPECT_FALSE(mouseOutside);
}

TEST_F(EventDispatchTest, ActivityChangesTellTheStateAndTrackThePointer) {
  struct Case {
    const char* what;
    int gain;
    // One event can report several changes as bits, and each is judged by itself. Only the mouse
    // focus bit changes mouseOutside, and only a gained SDL_APPACTIVE tells the state.
    int stateBits;
    bool outsideBefore;
    bool activated;
    bool outsideAfter;
  };
  const Case cases[] = {
      {"application became active", 1, SDL_APPACTIVE, true, true, true},
      {"pointer entered", 1, SDL_APPMOUSEFOCUS, true, false, false},
      {"pointer left", 0, SDL_APPMOUSEFOCUS, false, false, true},
      {"active and pointer entered", 1, SDL_APPACTIVE | SDL_APPMOUSEFOCUS, true, true, false},
      {"application lost activity", 0, SDL_APPACTIVE, false, false, false},
      {"keyboard focus only", 1, SDL_APPINPUTFOCUS, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    mouseOutside = c.outsideBefore;
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = Uint8(c.gain);
    event.active.state = Uint8(c.stateBits);
    DispatchEvent(event);
    EXPECT_EQ(log, c.activated ? std::vector<std::string>{"Activated"} : std::vector<std::string>());
    EXPECT_EQ(mouseOutside, c.outsideAfter);
  }
}

// A zeroed axis or hat event means centred, where the pad already is, so it changes no key.
TEST_F(EventDispatchTest, OtherEventsAreIgnored) {
  for (Uint8 type : {Uint8(SDL_JOYAXISMOTION), Uint8(SDL_JOYHATMOTION), Uint8(SDL_VIDEORESIZE), Uint8(SDL_VIDEOEXPOSE),
                     Uint8(SDL_USEREVENT)}) {
    SDL_Event event = {};
    event.type = type;
    DispatchEvent(event);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(quitRequested);
  EXPECT_TRUE(mouseOutside);
}

}  // namespace
