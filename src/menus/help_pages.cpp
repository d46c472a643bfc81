// The help page texts and the rules that pop them up once per save slot.
#include "menus/help_pages.h"

#include <array>
#include <cstdint>
#include <utility>

#include "menus/hint_message.h"
#include "progress/progress_store.h"
#include "puzzle/puzzle.h"

namespace {

// Keeps the help texts in a table indexed by page number and opens a page as a message box when a
// level or the map first calls for it. At compile time PickText reduces the table to one text per
// page for this build's controls, and helpPages exposes the result. The two Offer functions turn
// tile types, items and fixed page numbers into calls to ShowHelpPage, which checks and sets the
// page's bit in the shared seenHints mask. Boxes stack as they open, so the page offered last is
// read first.
constexpr const char* kClosingWords =
    "Thanks for playing!|Thank you for playing Pebbleskip.    We hope you enjoyed hopping "
    "across the  hexagons as much as we enjoyed making them.    See you on the water!";

constexpr int kLiftDownPage = 15;
// Tile type 16 has no text of its own in kPages; ShowHelpPage sends it to page 15.
constexpr int kLiftUpType = 16;

}  // namespace

namespace {

// Each page's text as the desktop game words it (keys, mouse, pad buttons) and as the console
// words it (its stick and lettered buttons); a null console text is the same on both. A page
// with no desktop text does not exist.
struct PageTexts {
  const char* desktop;
  const char* console;
};

// The position in this table is the page number, and for tile pages also the tile type, so empty
// entries must stay to keep later ones in place. Moving an entry would also tie it to a different
// bit of seenHints. Item 2, for example, uses entry 20 + 2 = 22, the golden jump.
constexpr PageTexts kPages[kHelpPageCount] = {
    /*  0 */
    {"Basic controls:|Move with q w e / a s d, the arrow keys or the  keypad, or click a tile in line with Pim.    "
     "Undo mistakes with z or Backspace (or right-click).  Escape brings up a menu from which you can  restart if you "
     "get stuck.    On a pad: stick or d-pad to move, (B) to undo,  Start for the menu and Back to restart.",
     "Basic controls:|Move around with the stick. Use (Y) to undo mistakes.   The start button brings up a  menu from "
     "which you can restart if you get stuck."},
    /*  1 */ {nullptr, nullptr},
    /*  2 */
    {"Objective:|Your goal is to break all the green tiles.    You mainly do this by jumping on them.    They will "
     "crack when you land on them, and  only disintegrate when you jump off.    Try not to trap yourself!",
     nullptr},
    /*  3 */ {"The coloured walls flatten themselves when there  are no matching coloured tiles remaining.", nullptr},
    /*  4 */
    {"You can bounce on the purple trampoline tiles to  get around.    But try not to fall in the water.    If you "
     "do, remember you can undo with z or Backspace,  or (B) on a pad!",
     "You can bounce on the purple trampoline tiles to  get around.    But try not to fall in the water.    If you "
     "do, remember you can undo with 'Y'!"},
    /*  5 */
    {"A red spinner tile will rotate the pieces around  it when you step on it.    Each of the six tiles around it "
     "moves one place  clockwise, to the next tile round.",
     nullptr},
    /*  6 */
    {"Raised floor is high ground: you can't climb onto  it from a low tile.    Once you are up there (a lift can "
     "take you), you  can walk along it and step down wherever you like.    It never breaks.",
     nullptr},
    /*  7 */
    {"You don't need to destroy blue tiles to complete  the level.    But they'll turn green when you step off them, "
     "and  you know what you have to do to green tiles...",
     nullptr},
    /*  8 */
    {"Blue walls are raised blue tiles.    They flatten into blue tiles once there are no  flat blue tiles left.    "
     "Step off one while it's raised and it turns into  a green wall, so tread carefully!",
     nullptr},
    /*  9 */
    {"Yellow laser tiles fire when you step on them.    The beam shoots the way you were moving,  or all six ways if "
     "you jump on the spot.    Shooting other laser tiles is more destructive.",
     nullptr},
    /* 10 */
    {"Ice is slippery!    Step onto it and you slide on in the same direction  until you leave the ice, or stop in "
     "front of a wall.    Please be careful!!",
     nullptr},
    /* 11 */
    {"Tough blue tiles take an extra step to wear down.    Step off one and it only turns into a normal  blue tile, "
     "which turns green when you step off  it again.",
     nullptr},
    /* 12 */
    {"The dark grey tiles with arrows on are builders.    Landing on one creates green tiles in any adjacent  empty "
     "tile, and turns green tiles into walls.",
     nullptr},
    /* 13 */
    {"Landing on an inverter swaps every green tile with  every green wall: the tiles rise and the walls sink.    "
     "Once no flat green tiles are left, the inverter  becomes plain floor.",
     nullptr},
    /* 14 */
    {"You can ride on the pink floating boats to get  across water.    They'll pop if you try and float off the edge "
     "of the  screen though, so look where you're going.",
     nullptr},
    /* 15 */ {"The blue lifts go up or down when you land on them.", nullptr},
    /* 16 */ {nullptr, nullptr},
    /* 17 */ {nullptr, nullptr},
    /* 18 */ {nullptr, nullptr},
    /* 19 */ {nullptr, nullptr},
    /* 20 */ {nullptr, nullptr},
    /* 21 */
    {"The spiky anti-ice pickups turn icy tiles into blue ones.    They get used automatically when you land on ice.",
     nullptr},
    /* 22 */
    {"Collecting the golden jump pickups will allow you to  do a big vertical jump.    Try it out on different types "
     "of tile.    Use the space bar or return key to jump, or (A) on a  pad. Or click on the tile you're currently on "
     "with  the mouse.",
     "Collecting the golden jump pickups will allow you to  do a big vertical jump.    Try it out on different types "
     "of tile.    Use the space bar or return key to jump. Or click  on the tile you're currently on with the mouse."},
    /* 23 */ {nullptr, nullptr},
    /* 24 */ {nullptr, nullptr},
    /* 25 */
    {"Map Screen:|You can choose which level to attempt next from  the map screen.    Silver levels are ones you've "
     "cleared.    Black levels are ones you haven't completed yet,  but are available to play.",
     nullptr},
    /* 26 */
    {"New feature unlocked!|Each level has an efficiency target for you to try  and beat.    Every move you make and "
     "each non-green tile  you destroy counts against you.    Why not try replaying some levels and going  for gold?",
     nullptr},
    /* 27 */
    {"More controls:|Undo takes back the last 3 moves; in Options,  \"Undo: Unlimited\" takes back every move.    "
     "Ctrl+R restarts the level.    The assists are off until you turn them on in  Options: then a sign says when "
     "the level can no  longer be won, and h shows a hint.",
     "More controls:|(Y) takes back the last 3 moves; in Options,  \"Undo: Unlimited\" takes back every move.    "
     "The menu restarts the level.    The assists are off until you turn them on in  Options: then a sign says when "
     "the level can no  longer be won, and the menu's Hint shows a hint."},
    /* 28 */ {nullptr, nullptr},
    /* 29 */ {nullptr, nullptr},
    /* 30 */ {kClosingWords, nullptr},
    /* 31 */
    {"Welcome to Pebbleskip!    This is a puzzle game based on hexagonal tiles.  There is no time limit and no "
     "real-time elements, so  take as long as you like.    Use the cursor keys or click on the arrows to  scroll "
     "through the help pages. More pages will be  added as you progress through the game.",
     nullptr},
};

// Being constexpr, it serves both the compile-time table and run-time calls through HelpPageText.
// An index out of range gives null, the same answer as a page without text.
constexpr const char* PickText(int index, ControlSet set) {
  if (index < 0 || index >= kHelpPageCount) return nullptr;
  const PageTexts& page = kPages[index];
  return (set == ControlSet::Console && page.console) ? page.console : page.desktop;
}

// The index sequence 0 to 31 expands into 32 PickText calls, one for each array element in order,
// so element i holds the text of page i.
template <size_t... I>
constexpr std::array<const char*, kHelpPageCount> Column(ControlSet set, std::index_sequence<I...>) {
  return {{PickText(int(I), set)...}};
}

}  // namespace

const char* HelpPageText(int index, ControlSet set) { return PickText(index, set); }

// Built by the compiler, so the texts are in place before any run-time initialiser could ask for
// them.
constexpr std::array<const char*, kHelpPageCount> kBuildPages =
    Column(kBuildControls, std::make_index_sequence<kHelpPageCount>());
// kBuildPages is constexpr and so private to this file; this reference is the name other files
// reach it by. It refers to the same array, not a copy.
const std::array<const char*, kHelpPageCount>& helpPages = kBuildPages;

// Works as a chain of early exits: the seen bit changes and a box opens only when every check has
// passed.
bool ShowHelpPage(int index, bool onlyIfNew) {
  // Must come before the text check, because entry 16 is null and would be rejected there. Both
  // lift types then share bit 15, so meeting one of them also counts for the other.
  if (index == kLiftUpType) index = kLiftDownPage;
  // The range check has to come first: it guards the array access here and the shift below. A tile
  // type without a page, such as 1, ends here and leaves no mark in seenHints.
  if (index < 0 || index >= kHelpPageCount || !helpPages[index]) return false;
  // The unsigned 1 keeps the shift defined up to page 31, whose bit is 0x80000000.
  const uint32_t bit = 1u << index;
  const bool seen = (seenHints & bit) != 0;
  // Goes on only when the two flags differ: a new page with onlyIfNew true, or a seen page with it
  // false. Equal flags mean the page is not wanted.
  if (onlyIfNew == seen) return false;
  // Marking at once, rather than when the box is closed, is what stops a second cell with the same
  // tile from opening the page again during one level scan.
  MarkHintsSeen(bit);
  // The pointer need not be kept: the Menu constructor puts the box on the open stack, and
  // DestroyClosedMenus deletes it after closing. The box can point into the text because string
  // literals last as long as the program.
  new HintMessage(helpPages[index]);
  return true;
}

// Offers a page for every occupied cell and relies on ShowHelpPage to drop repeats, pages already
// seen and types without a text.
void OfferLevelHelpPages(const Puzzle& level) {
  for (int x = 0; x < kGridSize; x++) {
    for (int y = 0; y < kGridSize; y++) {
      const HexPos p{x, y};
      const int tile = level.GetTile(p);
      // Tile 0 has to be skipped because page 0 is the basic controls. Passing it on would open
      // that page in the middle of the scan, and the call at the end would then find it seen and
      // not put it on top.
      if (tile != 0) ShowHelpPage(tile, true);
      const int item = level.GetItem(p);
      // Item 1 leads to page 21 and item 2 to page 22. An item numbered 5 would reach page 25,
      // which is the map's.
      if (item != 0) ShowHelpPage(kItemPageBase + item, true);
    }
  }
  // The basic controls end on top, the further ones under them.
  ShowHelpPage(kMoreControlsPage, true);
  ShowHelpPage(kControlsPage, true);
}

void OfferMapHelpPage() { ShowHelpPage(kMapPage, true); }
