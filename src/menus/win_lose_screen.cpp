// The level-complete and level-failed screens: entries, keys, pointer, cancel and score text.
#include "menus/win_lose_screen.h"

#include <cstdio>

#include <SDL.h>

#include "menus/menu_items.h"
#include "resources/font.h"

// Serves both outcomes of a level with one menu class, chosen by the won flag at construction.
// Undo and restart are not carried out here: the screen closes itself and injects the matching
// key, leaving the move handling to whatever receives it. Keys, pointer and Cancel share one undo
// routine. Render draws the score text only when won, from the values the constructor stored.
WinLoseScreen::WinLoseScreen(bool won, int score, int par, int previousBest)
    : OptMenu(won ? "Level Complete!" : "Pim can't swim..."),
      won(won),
      score(score),
      par(par),
      previousBest(previousBest) {
  if (won) {
    Append(ItemContinue);
  } else {
    Append(ItemUndoLastMove);
    Append(ItemRestartLevel);
    Append(ItemReturnToMap);
  }
  PlaceBox();
  if (won) {
    frame.h += kScoreTextHeight;
    panel.h += kScoreTextHeight;
  }
}

void WinLoseScreen::UndoLastMove() {
  CloseTopMenu();
  InjectKey('z', 0);
}

bool WinLoseScreen::KeyPressed(int key, int modifiers) {
  // No modifier is tested here, so Ctrl+Z undoes as well as plain z, on a won screen too.
  if (key == 'z' || key == 'u' || key == SDLK_DELETE || key == SDLK_BACKSPACE) {
    UndoLastMove();
    return true;
  }
  if (key == 'r' && (modifiers & kCtrlModifiers)) {
    CloseTopMenu();
    InjectKey('r', modifiers);
    return true;
  }
  return Menu::KeyPressed(key, modifiers);
}

void WinLoseScreen::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  if (pressed == 4) {
    UndoLastMove();
    return;
  }
  OptMenu::Mouse(x, y, dx, dy, pressed, released, held);
}

void WinLoseScreen::Cancel() {
  if (won) {
    // Continue is the only entry of a won screen, so index 0 selects it.
    cursor = 0;
    Select();
  } else {
    UndoLastMove();
  }
}

void OpenLevelFailedScreen() { new WinLoseScreen(false, 0, 0, 0); }

int FormatScoreText(char* text, int size, int score, int par, int previousBest) {
  // Lower scores are better, and a tie with the previous best is not a new one. With par 15, a
  // score of 14 against a best of 16 takes this branch; 16 against 18 takes the next.
  if (score < previousBest && score <= par) {
    snprintf(text, size, "New Best Score: %d  Par Score: %d  Par Beaten!", score, par);
  } else if (score < previousBest) {
    snprintf(text, size, "New Best Score: %d  Par Score: %d", score, par);
  } else if (par != 0 && previousBest != 0) {
    snprintf(text, size, "Score: %d  Previous Best: %d  Par Score: %d", score, previousBest, par);
  } else {
    // The score shows from the first win on; the par stays hidden until it is revealed.
    snprintf(text, size, "Well Done!  Level Completed!  Score: %d", score);
    return 0;
  }
  return 0;
}

void WinLoseScreen::Render() {
  DrawBox();
  DrawTitle();
  if (won) {
    // The entry goes below the score text; the pointer's hit area stays the whole panel.
    panel.y += kScoreTextHeight;
    DrawItems();
    // Undone before the text is placed, which counts from panel.y; left in, the shift would also
    // add up with each frame.
    panel.y -= kScoreTextHeight;
    char text[128];
    const int drop = FormatScoreText(text, sizeof text, score, par, previousBest);
    PrintCentred(true, frame.x + frame.w / 2, panel.y + 12 + drop, "%s", text);
  } else {
    DrawItems();
  }
}
