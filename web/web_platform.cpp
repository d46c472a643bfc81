// The browser's side of SDL: the game's SDL calls, wrapped at link time, show the screen on the
// page's canvas, take the page's keys and pointer, and wait by yielding to the browser.
//
// The game is linked with --wrap for SDL_Init, SDL_SetVideoMode, SDL_Flip, SDL_PollEvent,
// SDL_Delay and SDL_Quit, so the shell stays the desktop's: SDL (Debian's 1.2 source, compiled by web.mk)
// runs its dummy video driver, which draws into plain memory and reads no input of its own.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// SDL's own entry points for input that a video driver receives; using them keeps SDL's key
// state, modifier state, key repeat and mouse state right, as a desktop driver would.
extern "C" {
#include "events/SDL_events_c.h"
}

#include "audio/sound_player.h"
#include "progress/save_notice.h"
#include "render/projection.h"
#include "resources/font.h"
#include "resources/graphics.h"
#include "shell/editor_state.h"
#include "shell/hex_puzzle.h"
#include "shell/shell.h"

extern "C" {
int __real_SDL_Init(Uint32 flags);
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
int __real_SDL_Flip(SDL_Surface* screen);
int __real_SDL_PollEvent(SDL_Event* event);
void __real_SDL_Delay(Uint32 milliseconds);
void __real_SDL_Quit();
}

namespace {

// One RGBA picture of the screen, handed to the canvas after each flip.
std::vector<uint32_t> canvasPixels;
// The 16-bit screen as last handed over: an unchanged frame (an idle title) is not sent again.
std::vector<uint16_t> shownScreen;
// Whether this frame showed a new picture (the page slows an idle game's loop down). The shell
// does not flip a still picture at all, so each wait starts the next frame as still.
bool pictureChanged = true;
// When the last wait ended: the frame's work is the time from there to the next wait.
double workStart = 0;
// The game's full-screen flag at the last mode set; -1 before the first.
int lastFullscreen = -1;

// 5-6-5 colour channels widened to 8 bits, so white stays white.
uint32_t Rgba565(uint16_t pixel) {
  const uint32_t r = (pixel >> 11) & 0x1F;
  const uint32_t g = (pixel >> 5) & 0x3F;
  const uint32_t b = pixel & 0x1F;
  return 0xFF000000u | (((b << 3) | (b >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((r << 3) | (r >> 2));
}

// Copies the 16-bit screen into canvasPixels when it differs from the one shown last; other
// depths are never set (see SetVideoMode). Returns whether there is a new picture to show.
bool ConvertScreen(SDL_Surface* screen) {
  const size_t width = size_t(screen->w);
  const size_t count = width * size_t(screen->h);
  if (SDL_LockSurface(screen) != 0) return false;
  bool changed = shownScreen.size() != count;
  shownScreen.resize(count);
  for (int y = 0; y < screen->h && !changed; ++y) {
    const void* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
    changed = std::memcmp(row, shownScreen.data() + y * width, width * 2) != 0;
  }
  if (changed) {
    canvasPixels.resize(count);
    uint32_t* out = canvasPixels.data();
    for (int y = 0; y < screen->h; ++y) {
      const uint16_t* row =
          reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch);
      std::memcpy(shownScreen.data() + y * width, row, width * 2);
      for (size_t x = 0; x < width; ++x) *out++ = Rgba565(row[x]);
    }
  }
  SDL_UnlockSurface(screen);
  return changed;
}

// Hands each text run drawn to the page while it asks for them (the browser test does).
void TextDrawn(int x, int y, const char* text, size_t length) {
  EM_ASM(
      {
        if (Module.onText) Module.onText($0, $1, UTF8ToString($2, $3));
      },
      x, y, text, int(length));
}

// Page events, queued by the page (web/shell.js) as five numbers: kind, then kind's values.
enum PageEvent { kNone = 0, kKey = 1, kMotion = 2, kButton = 3, kFocus = 4, kStorage = 5, kLateData = 6 };

// What the page found wrong with the browser's storage (kStorage's value, the order of
// storageProblems in web/shell.js), in the words of the game's save notice.
const char* const kStorageProblems[] = {
    "Progress will not be kept:  this browser gives the page no storage",
    "Progress will not be kept:  the browser refused the page its storage",
    "Progress could not be saved:  the browser's storage is full",
    "Progress could not be saved:  the browser's storage failed",
    "Progress could not be saved:  the browser's site data was cleared",
    "Progress is no longer saved here:  the game was opened in another tab",
};

// Moves every event the page queued into SDL's queue.
void FeedPageEvents() {
  int values[5];
  while (EM_ASM_INT({ return Module.webTakeEvent ? Module.webTakeEvent($0 >> 2) : 0; }, values) != kNone) {
    switch (values[0]) {
      case kKey: {
        SDL_keysym key = {};
        key.sym = SDLKey(values[2]);
        key.unicode = Uint16(values[3]);
        key.mod = KMOD_NONE;  // SDL keeps the modifier state from the modifier keys' own events
        SDL_PrivateKeyboard(values[1] ? SDL_PRESSED : SDL_RELEASED, &key);
        break;
      }
      case kMotion: SDL_PrivateMouseMotion(0, 0, Sint16(values[1]), Sint16(values[2])); break;
      case kButton:
        SDL_PrivateMouseButton(values[1] ? SDL_PRESSED : SDL_RELEASED, Uint8(values[2]), Sint16(values[3]),
                               Sint16(values[4]));
        break;
      case kFocus: SDL_PrivateAppActive(Uint8(values[1]), Uint8(values[2])); break;
      // The world map's pictures and the sounds, fetched behind the title, are there now.
      case kLateData:
        LoadMapPictures();
        Sounds().LoadLateSounds();
        break;
      case kStorage:
        if (values[1] >= 0 && values[1] < int(sizeof kStorageProblems / sizeof kStorageProblems[0]))
          NoteSaveProblem(kStorageProblems[values[1]]);
        break;
      default: break;
    }
  }
}

// Waits for the display's next frame, and while the page is hidden for it to be shown again
// (web/shell.js, webNextFrame): the game's loop then runs once per frame the browser draws.
// clang-format off
EM_ASYNC_JS(void, WaitForNextFrame, (int pictureChanged), {
  await Module.webNextFrame(pictureChanged);
});
// clang-format on

}  // namespace

extern "C" {

// For the browser test, which taps cells by their place on the screen and checks what the taps
// did: the view's scroll, and Pim's cell, the score and the moves held for undo (all -1 outside
// the game's play state).
EMSCRIPTEN_KEEPALIVE int WebViewScrollX() { return scrollX; }
EMSCRIPTEN_KEEPALIVE int WebViewScrollY() { return scrollY; }
EMSCRIPTEN_KEEPALIVE const int* WebPlayState() {
  static int out[4];
  const HexPuzzle* game = dynamic_cast<const HexPuzzle*>(currentState);
  out[0] = game ? game->playerPos.x : -1;
  out[1] = game ? game->playerPos.y : -1;
  out[2] = game ? game->score : -1;
  out[3] = game ? game->undoCount : -1;
  return out;
}

// Whether the level editor is open: the page then gives its test-play key, F5, to the game
// instead of reloading the page over an unsaved level (web/shell.js).
EMSCRIPTEN_KEEPALIVE int WebEditorOpen() { return dynamic_cast<const EditorState*>(currentState) != nullptr ? 1 : 0; }

int __wrap_SDL_Init(Uint32 flags) {
  // Only the dummy driver is built; it answers only when asked for by name.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  textDrawnHook = TextDrawn;
  // The page fetches the world map's pictures after the title is up (web/shell.js).
  if (EM_ASM_INT({ return Module.webLateData ? 1 : 0; })) DeferMapPictures();
  return __real_SDL_Init(flags);
}

SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int /*bpp*/, Uint32 flags) {
  // The dummy driver would pick 8 bits with a palette; 16 bits is the game's own depth and
  // half the memory traffic of 32 for every blit. Full screen is the page's.
  SDL_Surface* screen = __real_SDL_SetVideoMode(width, height, 16, flags & ~Uint32(SDL_FULLSCREEN));
  // The game's full-screen switch (Alt+Return, the options menu) switches the browser's full
  // screen: each change of the flag asks the page to switch. The first mode only records it, as
  // a page may go full screen only on the player's key or click (not from a saved option).
  const int fullscreen = (flags & SDL_FULLSCREEN) ? 1 : 0;
  if (lastFullscreen >= 0 && fullscreen != lastFullscreen)
    EM_ASM({
      if (Module.webToggleFullscreen) Module.webToggleFullscreen();
    });
  lastFullscreen = fullscreen;
  shownScreen.clear();  // the resized canvas is blank: the next frame is shown whatever it holds
  if (screen) EM_ASM({ Module.webSetCanvasSize($0, $1); }, screen->w, screen->h);
  return screen;
}

int __wrap_SDL_Flip(SDL_Surface* screen) {
  const int result = __real_SDL_Flip(screen);
  if (!screen || screen->format->BytesPerPixel != 2) return result;
  pictureChanged = ConvertScreen(screen);
  if (pictureChanged) EM_ASM({ Module.webPresent($0, $1, $2); }, canvasPixels.data(), screen->w, screen->h);
  return result;
}

int __wrap_SDL_PollEvent(SDL_Event* event) {
  FeedPageEvents();
  return __real_SDL_PollEvent(event);
}

void __wrap_SDL_Delay(Uint32 /*milliseconds*/) {
  // The game's frame is everything between two waits: events, update, draw and present.
  const double now = emscripten_get_now();
  if (workStart > 0)
    EM_ASM(
        {
          if (Module.onFrameWork) Module.onFrameWork($0);
        },
        now - workStart);
  // Waiting gives the browser its turn: it shows the canvas and runs the page's listeners. The
  // game's own 10 ms wait would run its loop more often than anything is shown.
  WaitForNextFrame(pictureChanged ? 1 : 0);
  pictureChanged = false;
  workStart = emscripten_get_now();
}

void __wrap_SDL_Quit() {
  __real_SDL_Quit();
  // The game has ended (quit, or a fatal error): the page says so, as a closed window would.
  EM_ASM({
    if (Module.webEnded) Module.webEnded();
  });
}

}  // extern "C"
