// The game's eight pictures, loaded once from graphics/ and shared by everything that draws.
#pragma once

#include <SDL.h>

// Each is null until LoadGraphics and after FreeGraphics; owned here.
extern SDL_Surface* fontSurface;          // glyph sheet, keyed
extern SDL_Surface* gradientSurface;      // background behind a level
extern SDL_Surface* mapSurface;           // world map background
extern SDL_Surface* mapTopSurface;        // layer over the world map, keyed
extern SDL_Surface* tilesSurface;         // tile and item sprite sheet, keyed
extern SDL_Surface* tilesReflectSurface;  // the tiles' reflections, keyed
extern SDL_Surface* pimSurface;           // frames of Pim, keyed
extern SDL_Surface* titleSurface;         // title picture

// Loads the eight pictures (FatalError on any failure); on the first call also scans the font
// and trims the sprites; hides the system cursor. Needs the video mode.
void LoadGraphics();
// The world map's two pictures are the largest by far. Where they arrive after the game has
// started (the browser loads them behind the title), DeferMapPictures() before LoadGraphics
// leaves them out, mapSurface and mapTopSurface staying null (the map is drawn without them),
// and LoadMapPictures() loads them once they are there; later loads take them as usual.
void DeferMapPictures();
void LoadMapPictures();
// Frees every loaded picture and sets its pointer to null.
void FreeGraphics();
