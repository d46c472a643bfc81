// The item texts of option-menu entries: four writable slot labels and the fixed texts.
#include "menus/menu_items.h"

// Holds the text drawn for each menu entry: itemText is looked up by item code, and its changeable
// entries point at writable buffers, so rewriting a buffer alters the next drawing.
char slotItemText[kSlotCount][kSlotItemTextSize];
// The starting texts agree with NullMenuHost's answers, for example scale 1 as "1x".
char windowSizeItemText[kWindowSizeItemTextSize] = "Window Size: 1x";
char lostWarningItemText[kLostWarningItemTextSize] = "Assists (sign, hints): Off";
char undoDepthItemText[kUndoDepthItemTextSize] = "Undo: Classic (3)";
char pictureItemText[kPictureItemTextSize] = "Picture: Fill screen";
char soundItemText[kSwitchItemTextSize] = "Sound: On";
char musicItemText[kSwitchItemTextSize] = "Music: On";

// The order must follow ItemCode: code 4 draws "Resume". Leaving out an initialiser would put a
// null at the end, which DrawItems would print.
const char* const itemText[ItemCodeCount] = {
    slotItemText[0],
    slotItemText[1],
    slotItemText[2],
    slotItemText[3],
    "Resume",
    "Restart Level",
    "Return to Map",
    "Continue",
    "Toggle Fullscreen",
    "Options",
    "Quit",
    "Yes",
    "No",
    "Return to Title",
    "Help",
    "Start New Game",
    "Yes, really delete it!",
    "Don't do it!",
    "Undo Last Move",
    "OK",
    "View Credits Sequence",
    "View Credits Sequence",
    windowSizeItemText,
    lostWarningItemText,
    "Hint",
    soundItemText,
    musicItemText,
    "Level Editor",
    undoDepthItemText,
    "Yes, turn the assists on",
    "Only unlimited undo",
    pictureItemText,
};
