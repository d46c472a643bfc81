// A temporary first state that opens the window and draws a moving square until the game exists.
#include "shell/placeholder_state.h"

#include <SDL.h>

#include <cmath>

#include "shell/shell.h"
#include "shell/state_maker.h"

// Slides a green square from side to side over dark blue: Update advances the clock from which
// Render works out the position, and Escape ends the main loop through quitRequested.
static StateMaker<PlaceholderState> placeholderStateMaker(SDLK_F1, false);

PlaceholderState::PlaceholderState() { SDL_WM_SetCaption("Pebbleskip", nullptr); }

PlaceholderState::~PlaceholderState() {}

bool PlaceholderState::KeyPressed(int key, int modifiers) {
  (void)modifiers;
  if (key == SDLK_ESCAPE) {
    quitRequested = true;
    return true;
  }
  // An unhandled key goes on to SwitchStateByKey, unless Ctrl or Alt is held.
  return false;
}

void PlaceholderState::Mouse(int, int, int, int, int, int, int) {}

void PlaceholderState::Update(double seconds) { clock += seconds; }

void PlaceholderState::Render() {
  if (!backSurface) return;
  SDL_FillRect(backSurface, nullptr, SDL_MapRGB(backSurface->format, 20, 40, 90));
  SDL_Rect square;
  // The sine stays within -1 and 1, so x runs from 100 to 500, starting at 300; a full swing takes
  // about 6.3 seconds.
  square.x = Sint16(300 + 200 * std::sin(clock));
  square.y = 220;
  square.w = 40;
  square.h = 40;
  SDL_FillRect(backSurface, &square, SDL_MapRGB(backSurface->format, 90, 200, 90));
}

bool PlaceholderState::Open(const char*) { return false; }
