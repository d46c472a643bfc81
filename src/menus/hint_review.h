// The help viewer: pages through every help page seen so far.
#pragma once

#include "menus/hint_message.h"

// Starts on the welcome page as page 1. Up/Left and a click above the box turn back,
// Down/Right and a click below it turn forward; a click on the box, select and cancel keys
// close it. `closing` is the turn phase: 0 while the old page leaves, 1 while the new arrives.
class HintReview : public HintMessage {
 public:
  static constexpr double kTurnTime = 0.1;

  // Index (0..31) of the page shown.
  int pageIndex;
  // Direction of the page turn in progress (-1, +1), 0 when none.
  int turn;
  // Number of pages marked seen.
  int pageCount;
  // 0-based position shown in the title bar.
  int pageNumber;

  HintReview();

  // Advances the page turn: swaps in the next seen page once the old one has left, and ends
  // the turn once the new one has arrived. Render runs it after drawing.
  void StepPageTurn();
  int BoxY() const;

  bool KeyPressed(int key, int modifiers) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void MoveCursor(int delta) override;
  void Select() override;
  void Cancel() override;
  void Update(double seconds) override;
  void Render() override;
};
