// The lines of the ending's scrolling text: congratulations, credits and sprite pairs.
#pragma once

constexpr int kCreditLineCount = 70;
constexpr int kSecondEndingLineCount = 21;

// A line's first character selects how it is drawn: '<' a heading (left-aligned, one row
// lower, beside the entry that follows), '>' an entry (right-aligned), '*' a pair of tile
// sprites "*a,b", anything else centred; an empty line draws nothing. Never null.
extern const char* const creditLines[kCreditLineCount];
// Lines 0..20 of the second ending (all levels mastered); they replace creditLines' first 21.
extern const char* const secondEndingLines[kSecondEndingLineCount];

// Line i (0..kCreditLineCount - 1) of the ending in force; "" outside the table.
const char* EndingLine(int i, bool secondEnding);
