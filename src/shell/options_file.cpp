// Reading and writing options.txt: short "name value" lines, read with bounds and trusted for nothing.
#include "shell/options_file.h"

#include <cstdio>
#include <cstring>

#include "progress/save_file_access.h"

const char* const kOptionsFileName = "options.txt";

namespace {

const char* const kPartFileName = "options.txt.new";
constexpr int kDefaultScaleLimit = 2;
constexpr size_t kMaxWordLength = 15;
constexpr int kMapGridSize = 30;

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r'; }

// One "name value" line split into two words of at most kMaxWordLength characters; false when
// the line holds anything else. An empty line gives two empty words.
bool SplitLine(const uint8_t* line, size_t length, char* name, char* value) {
  char* words[2] = {name, value};
  size_t at = 0;
  for (int w = 0; w < 2; ++w) {
    while (at < length && IsBlank(line[at])) ++at;
    size_t n = 0;
    while (at < length && !IsBlank(line[at])) {
      const uint8_t c = line[at++];
      if (c < 0x21 || c > 0x7E || n == kMaxWordLength) return false;
      words[w][n++] = char(c);
    }
    words[w][n] = '\0';
  }
  while (at < length && IsBlank(line[at])) ++at;
  return at == length;
}

// A decimal number of at most two digits, nothing else.
bool SmallNumber(const char* text, int* number) {
  const size_t length = std::strlen(text);
  if (length == 0 || length > 2) return false;
  int value = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  *number = value;
  return true;
}

// "X,Y" with both numbers inside the 30x30 grid.
bool CellText(const char* text, MapCell* cell) {
  const char* comma = std::strchr(text, ',');
  if (comma == nullptr || comma - text > 2) return false;
  char x[3] = {};
  std::memcpy(x, text, size_t(comma - text));
  int cx = 0;
  int cy = 0;
  if (!SmallNumber(x, &cx) || !SmallNumber(comma + 1, &cy) || cx >= kMapGridSize || cy >= kMapGridSize) return false;
  *cell = MapCell{cx, cy};
  return true;
}

// The slot index 0-3 of a "mapN" name, -1 for any other name.
int MapLineSlot(const char* name) {
  if (std::strncmp(name, "map", 3) != 0 || name[3] < '1' || name[3] > '0' + kResumeSlotCount || name[4] != '\0')
    return -1;
  return name[3] - '1';
}

}  // namespace

DisplayOptions DefaultDisplayOptions(int largestWindowScale) {
  int scale = largestWindowScale < kDefaultScaleLimit ? largestWindowScale : kDefaultScaleLimit;
  if (scale < 1) scale = 1;
  return DisplayOptions{false, scale};
}

bool ParseOptions(const uint8_t* bytes, size_t size, DisplayOptions* options) {
  if (bytes == nullptr || size > kMaxOptionsFileSize) return false;
  bool haveFullscreen = false;
  bool haveScale = false;
  bool haveWarning = false;
  bool haveSound = false;
  bool haveMusic = false;
  DisplayOptions read = {false, 1};
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && bytes[end] != '\n') ++end;
    char name[kMaxWordLength + 1];
    char value[kMaxWordLength + 1];
    if (!SplitLine(bytes + start, end - start, name, value)) return false;
    int number = 0;
    if (name[0] == '\0') {
      // an empty line
    } else if (std::strcmp(name, "fullscreen") == 0) {
      if (haveFullscreen || !SmallNumber(value, &number) || number > 1) return false;
      read.fullscreen = number == 1;
      haveFullscreen = true;
    } else if (std::strcmp(name, "scale") == 0) {
      if (haveScale || !SmallNumber(value, &number) || number < 1 || number > kMaxStoredScale) return false;
      read.windowScale = number;
      haveScale = true;
    } else if (std::strcmp(name, "warning") == 0) {
      if (haveWarning || !SmallNumber(value, &number) || number > 1) return false;
      read.lostWarning = number == 1;
      haveWarning = true;
    } else if (MapLineSlot(name) >= 0) {
      MapCell& cell = read.lastEntered[MapLineSlot(name)];
      if (cell.x >= 0 || !CellText(value, &cell)) return false;
    } else if (std::strcmp(name, "sound") == 0 || std::strcmp(name, "music") == 0) {
      const bool sound = name[0] == 's';
      bool& have = sound ? haveSound : haveMusic;
      if (have || !SmallNumber(value, &number) || number > 1) return false;
      (sound ? read.soundOn : read.musicOn) = number == 1;
      have = true;
    } else if (value[0] == '\0') {
      return false;  // a name without a value is not a line we or a later version write
    }
    start = end + 1;
  }
  if (!haveFullscreen || !haveScale) return false;
  *options = read;
  return true;
}

void FormatOptions(const DisplayOptions& options, std::vector<uint8_t>* bytes) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "fullscreen %d\nscale %d\nwarning %d\nsound %d\nmusic %d\n",
                              options.fullscreen ? 1 : 0, options.windowScale, options.lostWarning ? 1 : 0,
                              options.soundOn ? 1 : 0, options.musicOn ? 1 : 0);
  bytes->assign(text, text + (n > 0 && size_t(n) < sizeof text ? n : 0));
  if (bytes->empty()) return;
  for (int slot = 0; slot < kResumeSlotCount; ++slot) {
    const MapCell& cell = options.lastEntered[slot];
    if (cell.x < 0 || cell.x >= kMapGridSize || cell.y < 0 || cell.y >= kMapGridSize) continue;
    const int m = std::snprintf(text, sizeof text, "map%d %d,%d\n", slot + 1, cell.x, cell.y);
    if (m > 0 && size_t(m) < sizeof text) bytes->insert(bytes->end(), text, text + m);
  }
}

DisplayOptions LoadOptions(SaveFileAccess& files, int largestWindowScale) {
  DisplayOptions options = DefaultDisplayOptions(largestWindowScale);
  std::vector<uint8_t> bytes;
  // Missing, unreadable or not a regular file (a FIFO, a directory): the defaults.
  if (files.ReadFile(kOptionsFileName, &bytes) != FileStatus::kOk) return options;
  DisplayOptions stored;
  if (!ParseOptions(bytes.data(), bytes.size(), &stored)) return options;
  // A file written on a larger desktop must not open a window that does not fit this one.
  if (stored.windowScale > largestWindowScale) stored.windowScale = largestWindowScale < 1 ? 1 : largestWindowScale;
  return stored;
}

bool SaveOptions(SaveFileAccess& files, const DisplayOptions& options) {
  std::vector<uint8_t> bytes;
  FormatOptions(options, &bytes);
  if (bytes.empty()) return false;
  if (files.WriteFile(kPartFileName, bytes) != FileStatus::kOk ||
      files.RenameFile(kPartFileName, kOptionsFileName) != FileStatus::kOk) {
    files.RemoveFile(kPartFileName);
    return false;
  }
  return true;
}
