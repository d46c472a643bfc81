// The help viewer: page turning in both directions, its title bar and its pointer rules.
#include "menus/hint_review.h"

#include <cstdio>

#include <SDL.h>

#include "menus/help_pages.h"
#include "progress/progress_store.h"
#include "resources/font.h"

namespace {

int CountSeenPages() {
  int n = 0;
  for (int i = 0; i < kHelpPageCount; i++)
    if (seenHints & (1u << i)) n++;
  return n;
}

bool IsReadable(int index) { return helpPages[index] && (seenHints & (1u << index)); }

}  // namespace

HintReview::HintReview()
    : HintMessage(helpPages[kWelcomePage]), pageIndex(kWelcomePage), turn(0), pageCount(0), pageNumber(0) {
  pageCount = CountSeenPages();
}

bool HintReview::KeyPressed(int key, int modifiers) {
  if (key == SDLK_LEFT) {
    MoveCursor(-1);
    return true;
  }
  if (key == SDLK_RIGHT) {
    MoveCursor(1);
    return true;
  }
  // The viewer uses the menu's keys, not the message box's, which would close it on any key.
  return Menu::KeyPressed(key, modifiers);  // NOLINT(bugprone-parent-virtual-call)
}

void HintReview::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  if (pressed == 1) {
    if (y <= 96)
      MoveCursor(-1);
    else if (y <= 25 * lines + 145)
      Cancel();
    else
      MoveCursor(1);
    return;
  }
  // Other buttons as in any menu, not as in the message box, which any click closes.
  Menu::Mouse(x, y, dx, dy, pressed, released, held);  // NOLINT(bugprone-parent-virtual-call)
}

void HintReview::MoveCursor(int delta) {
  // A new turn waits until the current one has ended. With no page marked seen (possible
  // only with a hand-made save file) there is nothing to turn to.
  if (turn != 0 || pageCount <= 0) return;
  time = 0.0;
  turn = delta;
  closing = 0;
}

void HintReview::Select() { CloseTopMenu(); }
void HintReview::Cancel() { CloseTopMenu(); }
// The page turns are timed by StepPageTurn, not by the message box's sliding.
void HintReview::Update(double seconds) { Menu::Update(seconds); }  // NOLINT(bugprone-parent-virtual-call)

int HintReview::BoxY() const {
  double s;
  if (closing == 0) {
    s = 10.0 * time;
    if (s < 0.0) s = 0.0;
    return 120 + static_cast<int>(s * -turn * 480);
  }
  s = 1.0 - 10.0 * time;
  if (s < 0.0) s = 0.0;
  return 120 + static_cast<int>(s * turn * 480);
}

void HintReview::StepPageTurn() {
  if (time > kTurnTime && turn != 0 && closing == 0) {
    // The old page has left: find the next readable page in the turn's direction. The
    // search is bounded, so a mask without any readable page cannot hang the viewer.
    const int step = turn;
    int index = pageIndex;
    for (int tries = 0; tries < kHelpPageCount; tries++) {
      index = ((index + step) % kHelpPageCount + kHelpPageCount) % kHelpPageCount;
      if (IsReadable(index)) break;
    }
    pageIndex = index;
    SetPage(helpPages[pageIndex]);  // resets time and closing
    turn = step;
    if (pageCount > 0) pageNumber = ((pageNumber + pageCount + step) % pageCount + pageCount) % pageCount;
    time = 0.0;
    closing = 1;
  }
  if (time > kTurnTime && closing == 1) {
    closing = 0;
    turn = 0;
  }
}

void HintReview::Render() {
  snprintf(heading, sizeof heading, "Help (Page %d/%d)", pageNumber + 1, pageCount);
  const int y = BoxY();
  // The arrows of the font picture; a picture made before they existed has the old marks.
  const bool arrows = glyphRect[kDownArrowGlyph].w > 0 && glyphRect[kUpArrowGlyph].w > 0;
  const char up[] = {char(kUpArrowGlyph), 0};
  const char down[] = {char(kDownArrowGlyph), 0};
  // No arrow points past the first or the last page (the pages still turn round).
  if (pageNumber > 0) PrintCentred(false, 320, y - 50, "%s", arrows ? up : "^");
  if (pageNumber + 1 < pageCount) PrintCentred(false, 320, y + 25 * lines + 35, "%s", arrows ? down : "_");
  DrawMessageBox(0, y);
  StepPageTurn();
}
