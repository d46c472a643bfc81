// Key presses and pad events read from a small text file, so the real game can be driven
// without a display or a pad.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "shell/shell.h"

// The environment variable that names a script; the game reads it only when it is set. It is
// how the install test wins a level with the installed binary under the dummy video driver.
constexpr const char* kEventScriptVariable = "PEBBLESKIP_INPUT_SCRIPT";
// Longest script read.
constexpr size_t kMaxEventScriptSize = 64 * 1024;

// One event, due so many milliseconds after the main loop started: a key press (released at
// the next poll), a pad button press (likewise), or where the pad's hat or an axis now stands.
struct ScriptedEvent {
  enum class Kind { kKey, kPadButton, kPadHat, kPadAxis };
  unsigned int atMs;
  Kind kind;
  int code;       // SDL key code, button number or axis number (0 for the hat)
  int value = 0;  // the hat's SDL bits or the axis value; 0 for keys and buttons
};

struct EventScript {
  std::vector<ScriptedEvent> events;
  unsigned int endMs = 0;  // the sum of all waits: the game quits then, once every key is in
};

// Reads the script's lines: "wait MS" (the next events come MS milliseconds later), "key NAME"
// (one press and release: a letter or digit, or return, escape, space, tab, up, down, left,
// right, f1 to f12), "button N" (one press and release of pad button 0..31), "hat WHERE" (the
// d-pad held at centre, up, down, left, right, upleft, upright, downleft or downright until
// the next hat line), "axis N VALUE" (pad axis 0..7 at -32768..32767), blank lines and "#"
// comments. On a fault returns false with the line number and what is wrong in *error.
bool ParseEventScript(const std::string& text, EventScript* script, std::string* error);
// Reads the file through file_open (at most kMaxEventScriptSize) and parses it.
bool LoadEventScript(const char* path, EventScript* script, std::string* error);

// The script's events, each when it is due (a key or button press, then its release at the
// next poll), then one SDL_QUIT at the script's end, once the last press is released; SDL's own
// events (a closed window) still come through first.
class ScriptedEventSource : public EventSource {
 public:
  ScriptedEventSource(EventScript script, TickSource& ticks, EventSource& system);
  bool Poll(SDL_Event* event) override;

 private:
  EventScript script_;
  TickSource& ticks_;
  EventSource& system_;
  bool started_ = false;
  unsigned int startMs_ = 0;
  size_t next_ = 0;
  const ScriptedEvent* releasePending_ = nullptr;  // the press to release at the next poll
  bool quitSent_ = false;
};
