// A help page shown as a message box that slides in, waits for any key and slides out.
#pragma once

#include "menus/menu.h"

// The help page's box with its top-left inner corner near (x, y): the heading above, the body's
// `lines` lines centred in it (every double space a line break). The level editor's own help
// page is drawn by it too, so that all help looks alike.
void DrawHelpBox(int x, int y, const char* heading, const char* body, int lines);

class HintMessage : public Menu {
 public:
  static constexpr int kHeadingSize = 50;
  // Seconds the box takes to slide in or out; input is swallowed while it slides in.
  static constexpr double kSlideTime = 0.2;

  // The page text after the heading separator (or the whole text); not owned, never null.
  const char* body;
  // Heading of the page, always terminated; a longer heading is cut to fit.
  char heading[kHeadingSize];
  // Number of body lines: 1 + the double spaces in the whole page text.
  int lines;
  // 0 while shown or sliding in; 1 while sliding out. The viewer reuses it as its turn phase.
  int closing;

  explicit HintMessage(const char* text);

  // Fills body, heading and lines from a page text and restarts the animation.
  void SetPage(const char* text);
  // Draws the box with its top-left inner corner near (x, y), the heading and the body.
  void DrawMessageBox(int x, int y);
  // Vertical position of the box for the current time and phase.
  int BoxY() const;

  bool KeyPressed(int key, int modifiers) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void Update(double seconds) override;
  void Render() override;

 private:
  void StartClosing();
};
