// The help page texts and the rules that pop them up once per save slot.
#include "menus/help_pages.h"

#include <cstdint>

#include "menus/hint_message.h"
#include "progress/progress_store.h"
#include "puzzle/puzzle.h"

namespace {

const char* const kClosingWords =
    "Thanks for playing!|Thank you for playing Pebbleskip.    We hope you enjoyed hopping "
    "across the  hexagons as much as we enjoyed making them.    See you on the water!";

constexpr int kLiftDownPage = 15;
constexpr int kLiftUpType = 16;

}  // namespace

const char* const helpPages[kHelpPageCount] = {
    /*  0 */
    "Basic controls:|Move around with the stick. Use (Y) to undo mistakes.   The start button brings up a  menu from "
    "which you can restart if you get stuck.",
    /*  1 */ nullptr,
    /*  2 */
    "Objective:|Your goal is to break all the green tiles.    You mainly do this by jumping on them.    They will "
    "crack when you land on them, and  only disintegrate when you jump off.    Try not to trap yourself!",
    /*  3 */ "The coloured walls flatten themselves when there  are no matching coloured tiles remaining.",
    /*  4 */
    "You can bounce on the purple trampoline tiles to  get around.    But try not to fall in the water.    If you do, "
    "remember you can undo with 'Y'!",
    /*  5 */ "A red spinner tile will rotate the pieces around  it when you step on it.",
    /*  6 */ nullptr,
    /*  7 */
    "You don't need to destroy blue tiles to complete  the level.    But they'll turn green when you step off them, "
    "and  you know what you have to do to green tiles...",
    /*  8 */ nullptr,
    /*  9 */ "Yellow laser tiles fire when you step on them.    Shooting other laser tiles is more destructive.",
    /* 10 */ "Ice is slippery!    Please be careful!!",
    /* 11 */ nullptr,
    /* 12 */
    "The dark grey tiles with arrows on are builders.    Landing on one creates green tiles in any adjacent  empty "
    "tile, and turns green tiles into walls.",
    /* 13 */ nullptr,
    /* 14 */
    "You can ride on the pink floating boats to get  across water.    They'll pop if you try and float off the edge of "
    "the  screen though, so look where you're going.",
    /* 15 */ "The blue lifts go up or down when you land on them.",
    /* 16 */ nullptr,
    /* 17 */ nullptr,
    /* 18 */ nullptr,
    /* 19 */ nullptr,
    /* 20 */ nullptr,
    /* 21 */
    "The spiky anti-ice pickups turn icy tiles into blue ones.    They get used automatically when you land on ice.",
    /* 22 */
    "Collecting the golden jump pickups will allow you to  do a big vertical jump.    Try it out on different types of "
    "tile.    Use the space bar or return key to jump. Or click  on the tile you're currently on with the mouse.",
    /* 23 */ nullptr,
    /* 24 */ nullptr,
    /* 25 */
    "Map Screen:|You can choose which level to attempt next from  the map screen.    Silver levels are ones you've "
    "cleared.    Black levels are ones you haven't completed yet,  but are available to play.",
    /* 26 */
    "New feature unlocked!|Each level has an efficiency target for you to try  and beat.    Every move you make and "
    "each non-green tile  you destroy counts against you.    Why not try replaying some levels and going  for gold?",
    /* 27 */ nullptr,
    /* 28 */ nullptr,
    /* 29 */ nullptr,
    /* 30 */ kClosingWords,
    /* 31 */
    "Welcome to Pebbleskip!    This is a puzzle game based on hexagonal tiles.  There is no time limit and no "
    "real-time elements, so  take as long as you like.    Use the cursor keys or click on the arrows to  scroll "
    "through the help pages. More pages will be  added as you progress through the game.",
};

bool ShowHelpPage(int index, bool onlyIfNew) {
  if (index == kLiftUpType) index = kLiftDownPage;
  if (index < 0 || index >= kHelpPageCount || !helpPages[index]) return false;
  const uint32_t bit = 1u << index;
  const bool seen = (seenHints & bit) != 0;
  if (onlyIfNew == seen) return false;
  seenHints |= bit;
  new HintMessage(helpPages[index]);
  return true;
}

void OfferLevelHelpPages(const Puzzle& level) {
  for (int x = 0; x < kGridSize; x++) {
    for (int y = 0; y < kGridSize; y++) {
      const HexPos p{x, y};
      const int tile = level.GetTile(p);
      if (tile != 0) ShowHelpPage(tile, true);
      const int item = level.GetItem(p);
      if (item != 0) ShowHelpPage(kItemPageBase + item, true);
    }
  }
  ShowHelpPage(kControlsPage, true);
}

void OfferMapHelpPage() { ShowHelpPage(kMapPage, true); }
