// The play screen: one whole frame of a level or of the world map, with status texts and menus.
#pragma once

class HexPuzzle;
struct SDL_Surface;

// Draws the frame of game into backSurface: background, reflections, ripple, map overlay,
// scene, status texts, map cursor, the level-complete banner, the open menu and the pointer.
// Also opens the level-complete screen and the endings when their moment has come.
void RenderPlayScreen(HexPuzzle& game);

// The scan-line ripple over rows 0..479 of surface at clock time t: the level's waves, or the
// world map's gentler ones. Rows are rewritten bottom up, so every strip is read before it is
// overwritten.
void RippleRows(SDL_Surface* surface, double t, bool worldMap);
// The horizontal and vertical offsets of the strip that ripple step i (row 479 - i) copies.
void RippleOffsets(int i, double t, bool worldMap, int* dx, int* dy);

// The left edge of the world-map picture's window for the current scroll; on the world map
// itself (mapMode) also pulls scrollX back inside the picture and remembers it.
int MapWindowLeft(int pictureWidth);

// The y at which the "Level Complete!" banner is drawn secondsAfterEnd after the winning
// move's animation ended.
int BannerY(double secondsAfterEnd);
