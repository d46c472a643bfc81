// Saying why the game must stop before it stops.
#include "resources/fatal_reason.h"

#include <cstdarg>
#include <cstdio>

#include "resources/platform.h"

void FailBecause(const char* format, ...) {
  std::fflush(stdout);
  char reason[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(reason, sizeof reason, format, args);
  va_end(args);
  // A reason on several lines would not read as the one line it is.
  for (char* c = reason; *c; ++c)
    if (*c == '\n' || *c == '\r') *c = ' ';
  std::fprintf(stderr, "pebbleskip: %s\n", reason);
  FatalError();
}
