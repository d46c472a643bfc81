// A temporary first state that opens the window and draws a moving square until the game exists.
#pragma once

#include "shell/state.h"

// Stands in for the game until its own state class is registered; then this file goes away.
class PlaceholderState : public State {
 public:
  PlaceholderState();
  ~PlaceholderState() override;
  bool KeyPressed(int key, int modifiers) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void Update(double seconds) override;
  void Render() override;
  bool Open(const char* name) override;

 private:
  double clock = 0.0;
};
