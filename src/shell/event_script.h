// Key presses read from a small text file, so the real game can be driven without a display.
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

// One key press, due so many milliseconds after the main loop started.
struct ScriptedKey {
  unsigned int atMs;
  int key;  // SDL key code
};

struct EventScript {
  std::vector<ScriptedKey> keys;
  unsigned int endMs = 0;  // the sum of all waits: the game quits then, once every key is in
};

// Reads the script's lines: "wait MS" (the next keys come MS milliseconds later), "key NAME"
// (one press and release: a letter or digit, or return, escape, space, tab, up, down, left,
// right, f1 to f12), blank lines and "#" comments. On a fault returns false with the line
// number and what is wrong in *error.
bool ParseEventScript(const std::string& text, EventScript* script, std::string* error);
// Reads the file through file_open (at most kMaxEventScriptSize) and parses it.
bool LoadEventScript(const char* path, EventScript* script, std::string* error);

// The script's keys, each when it is due (a press, then its release at the next poll), then
// one SDL_QUIT at the script's end, once the last key is released; SDL's own events (a closed
// window) still come through first.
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
  int releasePending_ = 0;  // key code to release at the next poll; 0 when none
  bool quitSent_ = false;
};
