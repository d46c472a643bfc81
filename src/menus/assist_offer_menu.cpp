// The assist offer: its words, its three answers and its box below the text.
#include "menus/assist_offer_menu.h"

#include "menus/menu_items.h"
#include "resources/font.h"

namespace {

// Lines drawn above the answers, inside the box.
const char* const kOfferLines[] = {
    "A sign can say when a position",    "can no longer be won, and H can",  "hint the next move. Undo can also",
    "take back every move, not just 3.", "Options switches these any time.",
};
constexpr int kOfferLineCount = int(sizeof kOfferLines / sizeof kOfferLines[0]);
constexpr int kOfferLineHeight = 22;

}  // namespace

AssistOfferMenu::AssistOfferMenu() : OptMenu("Stuck? Help is there") {
  Append(ItemAssistsOn);
  Append(ItemUnlimitedUndoOn);
  Append(ItemNo);
  cursor = 2;  // Return alone changes nothing
  PlaceBox();
  // Room for the text above the answers.
  const int text = kOfferLineCount * kOfferLineHeight + 8;
  frame.y = static_cast<Sint16>(frame.y - text / 2 - 40);
  panel.y = static_cast<Sint16>(frame.y + 27 + text);
  frame.h = static_cast<Uint16>(frame.h + text);
  frame.x -= 40;
  frame.w += 80;
  panel.x -= 40;
  panel.w += 80;
}

void AssistOfferMenu::Render() {
  DrawBox();
  DrawTitle();
  // The text sits on the frame's colour between the title and the answers' panel.
  for (int i = 0; i < kOfferLineCount; ++i)
    PrintCentred(false, panel.x + panel.w / 2, frame.y + 30 + i * kOfferLineHeight, "%s", kOfferLines[i]);
  DrawItems();
}
