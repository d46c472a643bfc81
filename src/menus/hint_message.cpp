// The help message box: page parsing, the slide animation and closing on any key or button.
#include "menus/hint_message.h"

#include <cstdio>
#include <cstring>

#include "resources/font.h"
#include "resources/platform.h"

// Splits a page text into heading, body and line count, then takes the box through sliding in,
// waiting and sliding out. SetPage parses and restarts the clock, Update advances it, and BoxY
// turns time and closing into the height at which Render draws. A key or button only starts the
// slide out; Update closes the menu when that has run. The body points into the given text, which
// must outlive the box.
HintMessage::HintMessage(const char* text) : body(""), heading(), lines(1), closing(0) { SetPage(text); }

void HintMessage::SetPage(const char* text) {
  if (!text) text = "";
  lines = 1;
  closing = 0;
  time = 0.0;
  heading[0] = '\0';
  const char* bar = strchr(text, '|');
  if (bar) {
    size_t length = static_cast<size_t>(bar - text);
    // Leaves room for the terminator, so at most 49 characters are kept.
    if (length > kHeadingSize - 1) length = kHeadingSize - 1;
    memcpy(heading, text, length);
    heading[length] = '\0';
    body = bar + 1;
  } else {
    body = text;
    snprintf(heading, sizeof heading, "Info:");
  }
  // Count the double spaces of the whole text, each pair skipped as a whole.
  for (const char* p = strstr(text, "  "); p; p = strstr(p + 2, "  ")) lines++;
}

void HintMessage::StartClosing() {
  // Testing closing as well keeps a second key press from restarting the slide out.
  if (closing == 0 && time > kSlideTime) {
    closing = 1;
    time = 0.0;
  }
}

bool HintMessage::KeyPressed(int, int) {
  // Every key is taken, so nothing reaches the game while a message is up.
  StartClosing();
  return true;
}

void HintMessage::Mouse(int, int, int, int, int pressed, int, int) {
  if (pressed != 0) StartClosing();
}

void HintMessage::Update(double seconds) {
  time += seconds;
  if (closing == 1 && time > kSlideTime) CloseTopMenu();
}

int HintMessage::BoxY() const {
  int y = 120;
  if (closing == 0) {
    // Falls from 1 to 0 in 0.2 s, so y runs from 480 through 300 at 0.1 s to 120.
    const double s = 1.0 - 5.0 * time;
    if (s > 0.0) y = 120 + static_cast<int>(s * 480 * 3 / 4);
  } else {
    // Carries on upwards from 120 and reaches -240 after 0.2 s.
    y = 120 + static_cast<int>(-5.0 * time * 480 * 3 / 4);
  }
  return y;
}

void DrawHelpBox(int x, int y, const char* heading, const char* body, int lines) {
  // Four lines give 100, an outer box 154 high and an inner one 125, which leaves a 2-pixel rim at
  // the sides and bottom.
  const int height = 25 * lines;
  SDL_Rect outer = {static_cast<Sint16>(x + 16), static_cast<Sint16>(y - 27), 608, static_cast<Uint16>(height + 54)};
  SDL_Rect inner = {static_cast<Sint16>(x + 18), static_cast<Sint16>(y), 604, static_cast<Uint16>(height + 25)};
  SDL_FillRect(backSurface, &outer, SDL_MapRGB(backSurface->format, 60, 90, 90));
  SDL_FillRect(backSurface, &inner, SDL_MapRGB(backSurface->format, 20, 50, 50));
  Print(x + 22, y - 25, "%s", heading);
  PrintCentred(true, x + 320, y + 12, "%s", body);
}

void HintMessage::DrawMessageBox(int x, int y) { DrawHelpBox(x, y, heading, body, lines); }

void HintMessage::Render() {
  DrawMessageBox(0, BoxY());
  if (closing == 0 && time > kSlideTime) Print(480, 455, "Press any key");
}
