// The game's eight pictures, loaded once from graphics/ and shared by everything that draws.
#pragma once

#include <SDL.h>

// Each is null until LoadGraphics and after FreeGraphics; owned here.
extern SDL_Surface* fontSurface;          // glyph sheet, keyed
extern SDL_Surface* gradientSurface;      // background behind a level
extern SDL_Surface* mapSurface;           // world map background (null until PrepareMapPictures)
extern SDL_Surface* mapTopSurface;        // layer over the world map, keyed (likewise)
extern SDL_Surface* tilesSurface;         // tile and item sprite sheet, keyed
extern SDL_Surface* tilesReflectSurface;  // the tiles' reflections, keyed
extern SDL_Surface* pimSurface;           // frames of Pim, keyed
extern SDL_Surface* titleSurface;         // title picture

// Which pictures LoadGraphics decodes at once: all eight (tools, tests), or only the two the
// title draws (the font and the title picture), so the game's title shows sooner; the other six
// (three quarters of the pixels, the world map's two nearly half) are then checked (opened,
// their sides read) and decoded by PrepareAllPictures.
enum class PictureLoad { kAll, kTitleFirst };

// Loads the pictures (FatalError on any failure); on the first call also scans the font, and
// trims the sprites once the tile sheets are decoded; hides the system cursor. Needs the video
// mode.
void LoadGraphics(PictureLoad load = PictureLoad::kAll);
// Decodes the pictures LoadGraphics left; cheap once there are none. FatalError when a file
// checked then can no longer be read.
void PrepareAllPictures();
// The world map's two pictures are the largest by far. Where they arrive after the game has
// started (the browser loads them behind the title), DeferMapPictures() before LoadGraphics
// leaves them out, mapSurface and mapTopSurface staying null (the map is drawn without them),
// and LoadMapPictures() loads them once they are there; later loads take them as usual.
void DeferMapPictures();
void LoadMapPictures();
// Frees every loaded picture and sets its pointer to null.
void FreeGraphics();
