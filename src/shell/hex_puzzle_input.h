// The game's key-state table: which keys are down, polled every frame so held keys repeat.
#pragma once

// SDL 1.2 key codes stay below this; larger codes never index the table.
constexpr int kKeyStateSize = 323;

// 0 = up; 2 = went down since the last Update; 1 = held. KeyPressed writes 2, KeyReleased 0,
// each Update turns every non-zero entry into 1. InjectKey saves and restores its key's entry.
extern int keyState[kKeyStateSize];

// True when the key code can index keyState.
inline bool IsKeyStateIndex(int key) { return key >= 0 && key < kKeyStateSize; }

// Keys pressed since the last Update, even if already released again: the world-map cursor
// moves once for a key tapped between two frames. Cleared with the key ageing of each Update.
extern bool keyWentDown[kKeyStateSize];

// Set when a diagonal was produced from two arrow keys; suppresses one straight up or down move.
extern int diagonalLatch;
// The fraction of a pixel of world-map edge scrolling not yet applied.
extern double mapScrollRemainder;

// Sets every entry to 0 and forgets the presses since the last Update (a menu closed the
// stack, or a won level was left with a key).
void ClearKeyState();
