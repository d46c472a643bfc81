// The result screen after a level is won ("Level Complete!") or lost ("Pim can't swim...").
#pragma once

#include "menus/opt_menu.h"

// Won: one entry "Continue" below up to three lines of score text. Lost: undo, restart or
// return to the map. Both offer undo by key and by right click; cancelling a won screen
// continues, cancelling a lost one undoes.
class WinLoseScreen : public OptMenu {
 public:
  // Extra panel height of the won screen for its score text.
  static constexpr int kScoreTextHeight = 87;

  bool won;
  // Score of the finished attempt (won only; 0 otherwise).
  int score;
  // Par shown, 0 when par is not to be shown.
  int par;
  // Best score before this attempt, 0 when not to be shown.
  int previousBest;

  WinLoseScreen(bool won, int score, int par, int previousBest);

  bool KeyPressed(int key, int modifiers) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void Cancel() override;
  void Render() override;

  // Closes the screen and takes back the last move (on a won screen: the winning move).
  void UndoLastMove();
};

// Opens the level-failed screen over the play field; the splash of a lost character calls it
// (through the explosion stage's openFailedScreen hook, which the game points here).
void OpenLevelFailedScreen();

// Writes the won screen's score text (with double spaces as line breaks) into text; returns
// the extra vertical offset it is drawn with (12 for the plain congratulation, else 0).
int FormatScoreText(char* text, int size, int score, int par, int previousBest);
