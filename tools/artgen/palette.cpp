// The named colours of the artwork, read from content/art/palette.txt.
#include "palette.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {
// Keeps one process-wide table from colour name to Rgb, which LoadPalette fills and Pal reads.
// LoadPalette must succeed before drawing starts, because Pal exits on a name it cannot find.
std::map<std::string, Rgb>& Colours() {
  static std::map<std::string, Rgb> colours;
  return colours;
}
}  // namespace

bool LoadPalette(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string name;
    // Blank and comment-only lines have no first word and are skipped.
    if (!(words >> name)) continue;
    int r, g, b;
    if (!(words >> r >> g >> b) || r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) {
      std::fprintf(stderr, "artgen: bad palette line: %s\n", line.c_str());
      return false;
    }
    // A repeated name replaces the earlier colour.
    Colours()[name] = MakeRgb(float(r), float(g), float(b));
  }
  return true;
}

Rgb Pal(const char* name) {
  auto it = Colours().find(name);
  if (it == Colours().end()) {
    std::fprintf(stderr, "artgen: palette has no colour named %s\n", name);
    std::exit(1);
  }
  return it->second;
}
