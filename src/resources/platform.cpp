// The platform's values every layer reads, set by the shell at start-up: the back surface and the fatal error handler.
#include "resources/platform.h"

#include <cstdio>
#include <cstdlib>

SDL_Surface* backSurface = nullptr;

namespace {

FatalErrorHandler fatalErrorHandler = nullptr;

}  // namespace

void SetFatalErrorHandler(FatalErrorHandler handler) { fatalErrorHandler = handler; }

void FatalError() {
  if (fatalErrorHandler) fatalErrorHandler();
  // The log lines on standard output must come out before the message.
  std::fflush(stdout);
  std::fputs("Fatal error\n", stderr);
  std::fflush(stderr);
  // A failure must not look like success to whoever started the game.
  std::exit(1);
}
