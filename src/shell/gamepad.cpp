// The game pad: a modern pad's d-pad, left stick and face buttons, or the console's own
// numbering, turned into the key presses and releases the game already understands.
#include "shell/gamepad.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "menus/menu.h"
#include "shell/shell.h"
#include "shell/state.h"

#if PEBBLESKIP_CONSOLE_RELAUNCH
PadLayout padLayout = PadLayout::Console;
#else
PadLayout padLayout = PadLayout::Modern;
#endif

namespace {

constexpr int kButtonCount = 32;
constexpr int kLeftCtrl = 0x0040;

// The key each held modern button's press sent, so its release names the same key even when a
// menu opened or closed in between. 0 = not held.
int heldButtonKey[kButtonCount] = {};
int hatBits = 0;
int stickX = 0;
int stickY = 0;
int stickKey = 0;

struct HatArrow {
  int bit;
  int key;
};
constexpr HatArrow kHatArrows[] = {{1, SDLK_UP}, {2, SDLK_RIGHT}, {4, SDLK_DOWN}, {8, SDLK_LEFT}};

// The six directions as they look on screen, clockwise from up in degrees: a step across is 46
// pixels sideways and 18 up or down, so the diagonals lie about 68.6 degrees from the vertical.
struct StickDirection {
  double degrees;
  int key;
};
const double kDiagonal = std::atan2(46.0, 18.0) * 180.0 / M_PI;
const StickDirection kStickDirections[] = {{0.0, 'w'},   {kDiagonal, 'e'},         {180.0 - kDiagonal, 'd'},
                                           {180.0, 's'}, {180.0 + kDiagonal, 'a'}, {360.0 - kDiagonal, 'q'}};

void Press(int key, int modifiers) {
  if (currentState) currentState->KeyPressed(key, modifiers);
}
void Release(int key) {
  if (currentState) currentState->KeyReleased(key);
}

// What a modern button's press sends: the key and its modifiers; key 0 for buttons without a use.
int ModernButtonKey(int button, int* modifiers) {
  *modifiers = 0;
  switch (button) {
    case kPadSouth: return SDLK_RETURN;
    // Over a menu the cancel key that nothing else uses (Backspace would delete a saved game on
    // the title screen); in play the undo key, which repeats while held.
    case kPadEast: return topMenu != nullptr ? int(SDLK_KP_PERIOD) : int('z');
    case kPadStart: return SDLK_ESCAPE;
    case kPadBack: *modifiers = kLeftCtrl; return 'r';
    default: return 0;
  }
}

}  // namespace

PadLayout PadLayoutOfName(const char* name) {
#if PEBBLESKIP_CONSOLE_RELAUNCH
  (void)name;
  return PadLayout::Console;
#else
  if (!name) return PadLayout::Modern;
  std::string upper;
  for (const char* c = name; *c; ++c) upper += char(std::toupper(static_cast<unsigned char>(*c)));
  return upper.find("GP2X") != std::string::npos ? PadLayout::Console : PadLayout::Modern;
#endif
}

int StickDirectionKey(int x, int y, int previousKey) {
  const double length = std::sqrt(double(x) * x + double(y) * y);
  if (length < (previousKey != 0 ? kStickRelease : kStickPress)) return 0;
  double degrees = std::atan2(double(x), double(-y)) * 180.0 / M_PI;
  if (degrees < 0.0) degrees += 360.0;
  int best = 0;
  double bestGap = 1000.0;
  for (const StickDirection& d : kStickDirections) {
    double gap = std::fabs(degrees - d.degrees);
    if (gap > 180.0) gap = 360.0 - gap;
    if (gap < bestGap) {
      bestGap = gap;
      best = d.key;
    }
  }
  return best;
}

void PadButton(int button, bool down) {
  if (padLayout == PadLayout::Console) {
    // The console's own numbering, modifiers always 0; unmapped buttons arrive as key 0.
    const int key = JoystickButtonKey(button);
    if (down) {
      Press(key, 0);
    } else {
      Release(key);
    }
    return;
  }
  if (button < 0 || button >= kButtonCount) return;
  if (down) {
    int modifiers = 0;
    const int key = ModernButtonKey(button, &modifiers);
    if (key == 0) return;
    heldButtonKey[button] = key;
    Press(key, modifiers);
  } else if (heldButtonKey[button] != 0) {
    Release(heldButtonKey[button]);
    heldButtonKey[button] = 0;
  }
}

void PadHat(int value) {
  if (padLayout == PadLayout::Console) return;
  // Releases first, then presses, so a d-pad rolled from one side to the next never holds
  // three arrows; both arrows of a diagonal go down in the same event.
  for (const HatArrow& a : kHatArrows)
    if ((hatBits & a.bit) && !(value & a.bit)) Release(a.key);
  for (const HatArrow& a : kHatArrows)
    if (!(hatBits & a.bit) && (value & a.bit)) Press(a.key, 0);
  hatBits = value;
}

void PadAxis(int axis, int value) {
  if (padLayout == PadLayout::Console) return;
  if (axis == 0) {
    stickX = value;
  } else if (axis == 1) {
    stickY = value;
  } else {
    return;
  }
  const int key = StickDirectionKey(stickX, stickY, stickKey);
  if (key == stickKey) return;
  if (stickKey != 0) Release(stickKey);
  stickKey = key;
  if (key != 0) Press(key, 0);
}

void ResetPad() {
  std::memset(heldButtonKey, 0, sizeof heldButtonKey);
  hatBits = 0;
  stickX = 0;
  stickY = 0;
  stickKey = 0;
}
