// The width of a clickable word on the editor's and My Levels' bars, the same when drawn and when clicked.
#pragma once

// The word's width in the game's font; before the font is read (tests) its letters are taken
// to be 9 pixels wide, so the words still lie apart.
int ButtonWordWidth(const char* text);
