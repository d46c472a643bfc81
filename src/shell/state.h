// The interface through which the shell delivers input, time and drawing requests to a game state.
#pragma once

// A game state. The shell owns the pointer to the current one but never destroys it.
class State {
 public:
  virtual ~State() {}
  // A key went down, or a menu injected one. Returning false lets the shell try a state switch.
  virtual bool KeyPressed(int key, int modifiers) = 0;
  virtual void KeyReleased(int key) { (void)key; }
  // Every pointer event, and once per frame while the pointer is inside the window (then only
  // held is non-zero). Button masks use bit b-1 for SDL button b.
  virtual void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) = 0;
  // Advances the state by 0 to 0.5 seconds.
  virtual void Update(double seconds) = 0;
  // Draws the whole frame into backSurface.
  virtual void Render() = 0;
  // Opens a named item (the game loads the named level). The shell never calls it.
  virtual bool Open(const char* name) = 0;
  // The application became active again.
  virtual void Activated() {}
};
