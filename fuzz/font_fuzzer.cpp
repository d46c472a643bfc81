// Fuzz target: the font scan over any picture the loader accepts, and drawing text with the result.
#include <SDL.h>

#include <cstdint>

#include "fatal_error_trap.h"
#include "fuzz_support.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "resources/image_loader.h"
#include "resources/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadlessVideo();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SDL_Surface* sheet = nullptr;
  try {
    sheet = LoadImageFromMemory(data, size, true);
  } catch (const FatalErrorReached&) {
    return 0;  // not a picture: the loader's own target covers this
  }
  SDL_Surface* previous = fontSurface;
  fontSurface = sheet;
  ScanFont();

  // Every glyph found lies inside the picture; the codes outside 32..127 have none.
  for (int c = 0; c < 256; ++c) {
    const SDL_Rect& r = glyphRect[c];
    if (c < 32 || c > 127) {
      FUZZ_CHECK(r.x == 0 && r.y == 0 && r.w == 0 && r.h == 0);
      continue;
    }
    if (c == ' ') {
      FUZZ_CHECK(r.h == 0);
      continue;
    }
    if (r.w == 0) continue;  // the picture ran out of glyphs before this code
    FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.h >= 1);
    FUZZ_CHECK(r.x + r.w <= sheet->w && r.y + r.h <= sheet->h);
    FUZZ_CHECK(r.h <= kFontBandHeight);
  }

  // Every code drawn at the screen's edges and beyond them, left, right and centred.
  char all[256];
  for (int i = 1; i < 256; ++i) all[i - 1] = char(i);
  all[255] = '\0';
  DrawText(0, 0, all);
  DrawText(-700, 470, all);
  Print(600, -10, "%s|%d", "Level Complete!", TextWidth(all));
  PrintRight(5, 240, "%s", all);
  PrintCentred(true, 320, 200, "two  lines   and  more%s", all + 200);
  PrintCentred(false, 320, 460, "%s", all);

  fontSurface = previous;
  SDL_FreeSurface(sheet);
  return 0;
}
