// The game's eight pictures, loaded once from the data folder's graphics/ and shared by everything that draws.
#include "resources/graphics.h"

#include "resources/font.h"
#include "resources/game_folders.h"
#include "resources/image_loader.h"
#include "resources/sprite_sheet.h"

SDL_Surface* fontSurface = nullptr;
SDL_Surface* gradientSurface = nullptr;
SDL_Surface* mapSurface = nullptr;
SDL_Surface* mapTopSurface = nullptr;
SDL_Surface* tilesSurface = nullptr;
SDL_Surface* tilesReflectSurface = nullptr;
SDL_Surface* pimSurface = nullptr;
SDL_Surface* titleSurface = nullptr;

namespace {

struct Picture {
  SDL_Surface** surface;
  const char* fileName;
  bool keyed;
};

bool IsMapPicture(const Picture& picture) {
  return picture.surface == &mapSurface || picture.surface == &mapTopSurface;
}

// In load order.
const Picture kPictures[] = {
    {&fontSurface, "graphics/font.dat", true},   {&gradientSurface, "graphics/gradient.dat", false},
    {&mapSurface, "graphics/map.dat", false},    {&mapTopSurface, "graphics/map_top.dat", true},
    {&tilesSurface, "graphics/tiles.dat", true}, {&tilesReflectSurface, "graphics/tiles_reflect.dat", true},
    {&pimSurface, "graphics/pim.dat", true},     {&titleSurface, "graphics/title.dat", false},
};

bool tablesComputed = false;
bool mapPicturesDeferred = false;

void LoadPicture(const Picture& picture) {
  // A reload replaces the picture instead of leaking the old one.
  if (*picture.surface) SDL_FreeSurface(*picture.surface);
  *picture.surface = LoadImage(DataPath(picture.fileName).c_str(), picture.keyed);
}

}  // namespace

void LoadGraphics() {
  for (const Picture& picture : kPictures) {
    if (!(mapPicturesDeferred && IsMapPicture(picture))) LoadPicture(picture);
  }
  if (!tablesComputed) {
    ScanFont();
    TrimSprites();
    tablesComputed = true;
  }
  SDL_ShowCursor(0);
}

void DeferMapPictures() { mapPicturesDeferred = true; }

void LoadMapPictures() {
  mapPicturesDeferred = false;
  for (const Picture& picture : kPictures) {
    if (IsMapPicture(picture)) LoadPicture(picture);
  }
}

void FreeGraphics() {
  for (const Picture& picture : kPictures) {
    if (*picture.surface) SDL_FreeSurface(*picture.surface);
    *picture.surface = nullptr;
  }
}
