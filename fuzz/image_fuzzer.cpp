// Fuzz target: the picture decoder and the loader that converts to the display format.
#include <SDL.h>

#include <cstdint>

#include "fatal_error_trap.h"
#include "fuzz_support.h"
#include "resources/image_loader.h"
#include "resources/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadlessVideo();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage decoded;
  const bool decodes = DecodeImage(data, size, &decoded);
  if (decodes) {
    FUZZ_CHECK(decoded.width >= 1 && decoded.width <= 1500 && decoded.height >= 1 && decoded.height <= 1500);
    FUZZ_CHECK(decoded.pixels.size() == size_t(decoded.width) * size_t(decoded.height));
    for (uint32_t p : decoded.pixels) FUZZ_CHECK((p >> 24) == 0xFF);
  }
  for (bool keyed : {false, true}) {
    SDL_Surface* surface = nullptr;
    try {
      surface = LoadImageFromMemory(data, size, keyed);
    } catch (const FatalErrorReached&) {
      // A picture the decoder refuses ends the game; one it accepts must load.
      FUZZ_CHECK(!decodes);
      continue;
    }
    FUZZ_CHECK(decodes && surface != nullptr);
    FUZZ_CHECK(surface->w == decoded.width && surface->h == decoded.height);
    FUZZ_CHECK(((surface->flags & SDL_SRCCOLORKEY) != 0) == keyed);
    SDL_Rect whole{0, 0, Uint16(surface->w), Uint16(surface->h)};
    SDL_BlitSurface(surface, &whole, backSurface, nullptr);
    SDL_FreeSurface(surface);
    // Keep the big pictures cheap: the keyed load is the same decode once more.
    if (size > 65536) break;
  }
  return 0;
}
