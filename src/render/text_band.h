// Text kept readable over busy pictures: a shaded band behind it, and the fading level-title banner.
#pragma once

#include <string>

// The widest line (in pixels) and the number of lines of text printed centred in multi-line
// mode, where every double space starts a new line.
void CentredTextSize(const char* text, int* width, int* lines);

// A title for a one-line label: its line breaks (double spaces) become single spaces when that
// line is at most maxWidth pixels wide; a longer title keeps its breaks.
std::string TitleForLabel(const char* title, int maxWidth);

// The centre x nearest to x at which a band of the given width lies wholly on a screen of
// screenWidth pixels, margin pixels from either edge (the screen's centre for a band too wide).
int KeepBandOnScreen(int x, int width, int screenWidth, int margin);

// Darkens the rectangle of backSurface (clipped to it) by blending black over it; alpha 0
// leaves it as it is, 255 makes it black.
void ShadeRect(int x, int y, int w, int h, int alpha);

// Multi-line centred text on x from y, over a shaded band a few pixels larger than the text.
void PrintCentredOnBand(int x, int y, const char* text);

// Lines of text centred on x, kFontBandHeight apart from y, over one shaded band that holds
// them all (null and empty lines keep their place but draw nothing). A line's double spaces
// stay spaces.
void PrintLinesOnBand(int x, int y, const char* const* lines, int count);

// How opaque the title banner is age seconds after the level came into view: fully shown at
// first, then fading out; 0 once it has gone.
double TitleBannerOpacity(double age);
// How long the title banner lasts.
constexpr double kTitleBannerSeconds = 3.0;

// One line of title centred on the screen in a band whose top is at y, drawn at opacity 0..1
// (band and letters alike).
void DrawTitleBanner(const char* title, int y, double opacity);
