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

// People press the two arrows of a diagonal a little apart: in a level a lone Up or Down waits
// this long for Left or Right before it steps straight. The letter and keypad keys step at once.
// The wait is measured between the key events' own times (inputClockMs), not in whole frames.
constexpr unsigned int kArrowPartnerWaitMs = 80;
// The Up or Down arrow (SDLK_UP or SDLK_DOWN) waiting for its partner, 0 when none; when it went
// down; how long after it the first Left or Right went down (-1: none yet); and whether it was
// let go while waiting (it then steps once, straight).
extern int pendingArrow;
extern unsigned int pendingArrowDownMs;
extern int arrowPartnerDelayMs;
extern bool pendingArrowReleased;
// True while the pending arrow still waits at the time nowMs: no partner yet and less than the
// wait gone by.
inline bool ArrowAwaitsPartner(unsigned int nowMs) {
  return pendingArrow != 0 && arrowPartnerDelayMs < 0 && nowMs - pendingArrowDownMs < kArrowPartnerWaitMs;
}
// True when the pending arrow's partner came, but later than the wait: the arrow has stepped
// straight first.
inline bool ArrowPartnerTooLate() { return pendingArrow != 0 && arrowPartnerDelayMs > int(kArrowPartnerWaitMs); }

// Sets every entry to 0, forgets a waiting arrow and the presses since the last Update (a menu closed the
// stack, or a won level was left with a key).
void ClearKeyState();
