// The game pad: a modern pad's d-pad, left stick and face buttons, or the console's own
// numbering, turned into the key presses and releases the game already understands.
#pragma once

// How the pad's buttons are numbered. The console reports its stick as eight buttons and its
// letters after them; a modern pad (the common Linux numbering: A 0, B 1, X 2, Y 3, LB 4,
// RB 5, Back 6, Start 7) has a hat for its d-pad and axes for its sticks.
enum class PadLayout { Console, Modern };

// The layout events are read with. Console builds start with Console, desktop builds with Modern;
// start-up sets it from the opened pad's name.
extern PadLayout padLayout;

// Console for a pad whose name says it is the console's (or any pad of a console build).
PadLayout PadLayoutOfName(const char* name);

// Modern pad buttons and what they do: South (A) jumps and confirms, East (B) undoes or, over a
// menu, cancels, Start opens the pause menu, Back restarts the level.
constexpr int kPadSouth = 0;
constexpr int kPadEast = 1;
constexpr int kPadBack = 6;
constexpr int kPadStart = 7;

// A stick deflection (each axis -32768..32767) starts a direction beyond this and ends it below
// kStickRelease, so a stick resting near the edge of the dead zone does not flicker.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 11000;

// The direction key ('w', 'e', 'd', 's', 'a', 'q') the stick at (x, y) points to, y growing
// downwards: the nearest of the six directions as they look on screen. 0 inside the dead zone.
int StickDirectionKey(int x, int y, int previousKey);

// Each reports to currentState: a press as KeyPressed (no modifiers except Ctrl for Back's
// restart), a release as KeyReleased of the key its press sent.
void PadButton(int button, bool down);
// value: the SDL hat bits (up 1, right 2, down 4, left 8); the d-pad acts as the arrow keys.
void PadHat(int value);
// axis 0 is the left stick's x, axis 1 its y; other axes are ignored.
void PadAxis(int axis, int value);

// Forgets every held pad direction and button (tests; a new pad).
void ResetPad();
