// The item codes of option-menu entries and the text drawn for each code.
#pragma once

// Entries of option menus are stored as these codes; the code picks both the text drawn
// (itemText) and the action taken on Select (OptMenu::Select).
enum ItemCode {
  ItemSlot1 = 0,  // codes 0..3 are the four save slots
  ItemSlot2 = 1,
  ItemSlot3 = 2,
  ItemSlot4 = 3,
  ItemResume = 4,
  ItemRestartLevel = 5,
  ItemReturnToMap = 6,
  ItemContinue = 7,
  ItemToggleFullscreen = 8,
  ItemOptions = 9,
  ItemQuit = 10,
  ItemYes = 11,
  ItemNo = 12,
  ItemReturnToTitle = 13,
  ItemHelp = 14,
  ItemStartNewGame = 15,
  ItemReallyDelete = 16,
  ItemDontDelete = 17,
  ItemUndoLastMove = 18,
  ItemOk = 19,
  ItemViewCredits = 20,        // replays the first ending
  ItemViewSecondCredits = 21,  // replays the second ending
  ItemWindowSize = 22,         // "Window Size: Nx" in the options menu; cycles the scale
  ItemLostWarning = 23,        // "Lost-position warning: On/Off" in the options menu; toggles it
  ItemHint = 24,               // shows the next move of a way to win (or how far back to go)
  ItemSound = 25,              // "Sound: On|Off" in the options menu; switches the effects
  ItemMusic = 26,              // "Music: On|Off" in the options menu; switches the music loop
  ItemLevelEditor = 27,        // the title menu's way into the level editor
  ItemUndoDepth = 28,          // "Undo: Classic (3)" or "Undo: Unlimited" in the options menu
  ItemAssistsOn = 29,          // the assist offer's "Yes, turn the assists on"
  ItemUnlimitedUndoOn = 30,    // the assist offer's "Only unlimited undo"
  ItemPicture = 31,            // "Picture: Fill screen" or "Picture: Sharp pixels" in the options menu
  ItemCodeCount = 32
};

constexpr int kSlotCount = 4;
constexpr int kSlotItemTextSize = 40;

// Labels of the save-slot entries, filled by the title menu's scan; always NUL-terminated.
extern char slotItemText[kSlotCount][kSlotItemTextSize];

constexpr int kWindowSizeItemTextSize = 24;
// Label of the window-size entry, "Window Size: %dx" or "Window Size: Largest", kept current by
// the options menu.
extern char windowSizeItemText[kWindowSizeItemTextSize];

constexpr int kLostWarningItemTextSize = 32;
// Label of the lost-position warning entry, kept current by the options menu.
extern char lostWarningItemText[kLostWarningItemTextSize];
constexpr int kSwitchItemTextSize = 16;
// Labels of the sound and music entries, "Sound: On" or "Sound: Off", kept current by the
// options menu.
extern char soundItemText[kSwitchItemTextSize];
extern char musicItemText[kSwitchItemTextSize];
constexpr int kUndoDepthItemTextSize = 24;
// Label of the undo entry, "Undo: Classic (3)" or "Undo: Unlimited", kept current by the
// options menu.
extern char undoDepthItemText[kUndoDepthItemTextSize];
constexpr int kPictureItemTextSize = 24;
// Label of the picture entry, "Picture: Fill screen" or "Picture: Sharp pixels", kept current by
// the options menu.
extern char pictureItemText[kPictureItemTextSize];

// Text of every item code; codes 0..3 point into slotItemText, ItemWindowSize into
// windowSizeItemText, ItemLostWarning into lostWarningItemText. Never null.
extern const char* const itemText[ItemCodeCount];
