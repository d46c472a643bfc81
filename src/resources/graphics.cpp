// The game's eight pictures, loaded once from the data folder's graphics/ and shared by everything that draws.
#include "resources/graphics.h"

#include "resources/font.h"
#include "resources/game_folders.h"
#include "resources/image_loader.h"
#include "resources/platform.h"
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
  bool title;  // drawn on the title
};

// In load order.
const Picture kPictures[] = {
    {&fontSurface, "graphics/font.dat", true, true},
    {&gradientSurface, "graphics/gradient.dat", false, false},
    {&mapSurface, "graphics/map.dat", false, false},
    {&mapTopSurface, "graphics/map_top.dat", true, false},
    {&tilesSurface, "graphics/tiles.dat", true, false},
    {&tilesReflectSurface, "graphics/tiles_reflect.dat", true, false},
    {&pimSurface, "graphics/pim.dat", true, false},
    {&titleSurface, "graphics/title.dat", false, true},
};
constexpr int kPictureCount = sizeof kPictures / sizeof kPictures[0];

bool IsMapPicture(const Picture& picture) {
  return picture.surface == &mapSurface || picture.surface == &mapTopSurface;
}

// The pictures checked but not decoded yet.
bool pending[kPictureCount] = {};
bool mapPicturesDeferred = false;

// The glyph and sprite tables are computed from the first pictures loaded and then kept.
bool fontScanned = false;
bool spritesTrimmed = false;

}  // namespace

void LoadGraphics(PictureLoad load) {
  for (int i = 0; i < kPictureCount; ++i) {
    const Picture& picture = kPictures[i];
    // A reload replaces the picture instead of leaking the old one.
    if (*picture.surface) SDL_FreeSurface(*picture.surface);
    *picture.surface = nullptr;
    pending[i] = false;
    if (mapPicturesDeferred && IsMapPicture(picture)) continue;
    pending[i] = load == PictureLoad::kTitleFirst && !picture.title;
    if (!pending[i]) {
      *picture.surface = LoadImage(DataPath(picture.fileName).c_str(), picture.keyed);
    } else {
      // Checked now all the same, so a missing or unusable file stops the game at its start.
      CheckImageFile(DataPath(picture.fileName).c_str());
    }
  }
  if (!fontScanned) {
    ScanFont();
    fontScanned = true;
  }
  if (load == PictureLoad::kAll && !spritesTrimmed) {
    TrimSprites();
    spritesTrimmed = true;
  }
  SDL_ShowCursor(0);
}

void DeferMapPictures() { mapPicturesDeferred = true; }

void LoadMapPictures() {
  mapPicturesDeferred = false;
  for (int i = 0; i < kPictureCount; ++i) {
    const Picture& picture = kPictures[i];
    if (!IsMapPicture(picture)) continue;
    if (*picture.surface) SDL_FreeSurface(*picture.surface);
    pending[i] = false;
    *picture.surface = LoadImage(DataPath(picture.fileName).c_str(), picture.keyed);
  }
}

void PrepareAllPictures() {
  for (int i = 0; i < kPictureCount; ++i) {
    if (!pending[i]) continue;
    pending[i] = false;
    *kPictures[i].surface = LoadImage(DataPath(kPictures[i].fileName).c_str(), kPictures[i].keyed);
  }
  // The sprites are trimmed once, from the first tile sheets loaded.
  if (!spritesTrimmed && tilesSurface != nullptr && tilesReflectSurface != nullptr) {
    TrimSprites();
    spritesTrimmed = true;
  }
}

void FreeGraphics() {
  for (int i = 0; i < kPictureCount; ++i) {
    if (*kPictures[i].surface) SDL_FreeSurface(*kPictures[i].surface);
    *kPictures[i].surface = nullptr;
    pending[i] = false;
  }
}
