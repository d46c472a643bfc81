// The play screen's drawing: background, map overlay, scan-line ripple, the level-complete banner, the advice's sign
// and marker.
#pragma once

struct SDL_Surface;

// The gradient behind a level, or the world-map picture's window from x mapLeft when the map is
// the background (nothing while that picture is missing).
void DrawPlayBackground(int mapLeft);
// The world map's top layer, through the same window as its background.
void DrawMapOverlay(int mapLeft);

// The scan-line ripple over rows 0..479 of surface at clock time t: the level's waves, or the
// world map's gentler ones. Rows are rewritten bottom up, so every strip is read before it is
// overwritten.
void RippleRows(SDL_Surface* surface, double t, bool worldMap);
// The horizontal and vertical offsets of the strip that ripple step i (row 479 - i) copies.
void RippleOffsets(int i, double t, bool worldMap, int* dx, int* dy);

// The left edge of the world-map picture's window for a view scroll: the scroll from the map's
// home view, kept inside a picture pictureWidth wide and the revealed columns up to limitX.
int MapWindowLeft(int scroll, int homeScroll, int pictureWidth, int limitX);

// "Level Complete!" secondsAfterEnd after the winning move's animation ended.
void DrawLevelCompleteBanner(double secondsAfterEnd);
// The y at which the "Level Complete!" banner is drawn secondsAfterEnd after the winning
// move's animation ended.
int BannerY(double secondsAfterEnd);

// The lost-position sign at the right end of the status line: a small warning mark, then text
// ("Undo 2 moves", "Restart").
void DrawAdviceSign(const char* text);
// Where the hint marker's pointer goes: above the cell pointing down, below it pointing up (for
// the cell straight below Pim, whose face the pointer above would cover), or, for a jump on
// Pim's own cell, high over Pim's head pointing up under the word "Jump".
enum class HintPointer { kAbove, kBelow, kJump };
// The hint marker around the hexagon centred on screen pixel (x, y): a pulsing outline with a
// bobbing pointer, in colours and a shape no tile has. t is the clock, for the pulse.
void DrawAdviceMarker(int x, int y, double t, HintPointer pointer = HintPointer::kAbove);
