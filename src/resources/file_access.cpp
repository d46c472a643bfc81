// The one way the game opens files: logs every request, then opens the path as given.
#include "resources/file_access.h"

#include <cstring>

FILE* file_open(const char* name, const char* mode) {
  const char* shownName = name ? name : "";
  const char* shownMode = mode ? mode : "";
  std::printf("file_open( \"%s\", \"%s\" )\n", shownName, shownMode);
  std::printf("before gp2x\n");
  char path[kPathBufferSize];
  // A name that does not fit would open a different, truncated path: open nothing instead.
  const bool fits = std::strlen(shownName) < sizeof path;
  std::snprintf(path, sizeof path, "%s", fits ? shownName : "");
  std::printf("   -> \"%s\"\n", path);
  if (!name || !mode || !fits) return nullptr;
  return std::fopen(path, mode);
}
