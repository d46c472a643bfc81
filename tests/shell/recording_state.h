// A test state that writes every call the shell makes on it into a shared log.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "shell/state.h"

// Turns calls from the shell into lines of text in call order, so that states given the same log
// show how their calls interleave. A test steers it through handleKeys, the answer to a key press,
// and onRender, code run during a draw.
class RecordingState : public State {
 public:
  // Without a shared log, log points at this object's own vector, so a copy would still write to
  // the original's.
  explicit RecordingState(std::vector<std::string>* sharedLog = nullptr) : log(sharedLog ? sharedLog : &ownLog) {}

  bool KeyPressed(int key, int modifiers) override {
    Write("Key " + std::to_string(key) + " " + std::to_string(modifiers));
    return handleKeys;
  }
  void KeyReleased(int key) override { Write("Release " + std::to_string(key)); }
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override {
    char text[128];
    std::snprintf(text, sizeof text, "Mouse %d %d %d %d %d %d %d", x, y, dx, dy, pressed, released, held);
    Write(text);
  }
  void Update(double seconds) override {
    // Frame times are kept here, not in the log line.
    updates.push_back(seconds);
    Write("Update");
  }
  void Render() override {
    Write("Render");
    if (onRender) onRender();
  }
  bool Open(const char*) override { return false; }
  void Activated() override { Write("Activated"); }

  void Write(const std::string& line) { log->push_back(line); }

  bool handleKeys = true;
  std::vector<double> updates;
  std::function<void()> onRender;
  std::vector<std::string> ownLog;
  std::vector<std::string>* log;
};
