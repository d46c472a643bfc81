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
  DisplayOptions options{false, scale};
  options.windowLargest = scale < 2;
  return options;
}

namespace {

// Applies one "name value" line; false when it is not a good line of ours, or names a choice
// an earlier line already set (the first one counts, as when the file was written).
bool ApplyLine(const char* name, const char* value, DisplayOptions* read, unsigned* seen) {
  int number = 0;
  const auto once = [seen](unsigned bit) {
    if (*seen & bit) return false;
    *seen |= bit;
    return true;
  };
  if (std::strcmp(name, "fullscreen") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(1u)) return false;
    read->fullscreen = number == 1;
  } else if (std::strcmp(name, "scale") == 0) {
    if (!SmallNumber(value, &number) || number < 1 || number > kMaxStoredScale || !once(2u)) return false;
    read->windowScale = number;
  } else if (std::strcmp(name, "warning") == 0) {
    // Files from before the assists were a choice all said 1, whatever the player chose: read
    // and dropped, so the assists start off as for everybody.
    if (!SmallNumber(value, &number) || number > 1 || !once(4u)) return false;
  } else if (std::strcmp(name, "assists") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(1u << 10)) return false;
    read->lostWarning = number == 1;
  } else if (std::strcmp(name, "undo") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(1u << 11)) return false;
    read->unlimitedUndo = number == 1;
  } else if (std::strcmp(name, "offered") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(1u << 12)) return false;
    read->assistsOffered = number == 1;
  } else if (std::strcmp(name, "fill") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(1u << 13)) return false;
    read->fillScreen = number == 1;
  } else if (std::strcmp(name, "largest") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(1u << 14)) return false;
    read->windowLargest = number == 1;
  } else if (std::strcmp(name, "sound") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(8u)) return false;
    read->soundOn = number == 1;
  } else if (std::strcmp(name, "music") == 0) {
    if (!SmallNumber(value, &number) || number > 1 || !once(16u)) return false;
    read->musicOn = number == 1;
  } else if (MapLineSlot(name) >= 0) {
    const int slot = MapLineSlot(name);
    MapCell cell;
    if (!CellText(value, &cell) || !once(32u << slot)) return false;
    read->lastEntered[slot] = cell;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ParseOptions(const uint8_t* bytes, size_t size, DisplayOptions* options, std::string* otherLines) {
  if (bytes == nullptr || size > kMaxOptionsFileSize) return false;
  // A byte-order mark is what some editors put before the first line.
  size_t start = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  unsigned seen = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && bytes[end] != '\n') ++end;
    size_t length = end - start;
    while (length > 0 && bytes[start + length - 1] == '\r') --length;
    char name[kMaxWordLength + 1];
    char value[kMaxWordLength + 1];
    const bool split = SplitLine(bytes + start, length, name, value);
    const bool blank = split && name[0] == '\0';
    if (!blank && !(split && ApplyLine(name, value, options, &seen)) && otherLines &&
        otherLines->size() + length + 1 <= kMaxOtherLinesSize) {
      otherLines->append(reinterpret_cast<const char*>(bytes + start), length);
      otherLines->push_back('\n');
    }
    start = end + 1;
  }
  return true;
}

void FormatOptions(const DisplayOptions& options, std::vector<uint8_t>* bytes, const std::string& otherLines) {
  char text[128];
  const int n = std::snprintf(
      text, sizeof text,
      "fullscreen %d\nscale %d\nlargest %d\nfill %d\nassists %d\nundo %d\noffered %d\nsound %d\nmusic %d\n",
      options.fullscreen ? 1 : 0, options.windowScale, options.windowLargest ? 1 : 0, options.fillScreen ? 1 : 0,
      options.lostWarning ? 1 : 0, options.unlimitedUndo ? 1 : 0, options.assistsOffered ? 1 : 0,
      options.soundOn ? 1 : 0, options.musicOn ? 1 : 0);
  bytes->assign(text, text + (n > 0 && size_t(n) < sizeof text ? n : 0));
  if (bytes->empty()) return;
  for (int slot = 0; slot < kResumeSlotCount; ++slot) {
    const MapCell& cell = options.lastEntered[slot];
    if (cell.x < 0 || cell.x >= kMapGridSize || cell.y < 0 || cell.y >= kMapGridSize) continue;
    const int m = std::snprintf(text, sizeof text, "map%d %d,%d\n", slot + 1, cell.x, cell.y);
    if (m > 0 && size_t(m) < sizeof text) bytes->insert(bytes->end(), text, text + m);
  }
  if (otherLines.size() <= kMaxOtherLinesSize) bytes->insert(bytes->end(), otherLines.begin(), otherLines.end());
}

FileStatus LoadOptions(SaveFileAccess& files, int largestWindowScale, DisplayOptions* options) {
  *options = DefaultDisplayOptions(largestWindowScale);
  std::vector<uint8_t> bytes;
  // Missing, unreadable or not a regular file (a FIFO, a directory): the defaults.
  const FileStatus status = files.ReadFile(kOptionsFileName, &bytes);
  if (status != FileStatus::kOk) return status;
  DisplayOptions stored = *options;
  if (!ParseOptions(bytes.data(), bytes.size(), &stored)) return FileStatus::kIoError;
  // A file written on a larger desktop must not open a window that does not fit this one.
  if (stored.windowScale > largestWindowScale) stored.windowScale = largestWindowScale < 1 ? 1 : largestWindowScale;
  *options = stored;
  return FileStatus::kOk;
}

namespace {

// Each choice of after that differs from before, put over kept.
void TakeChanges(const DisplayOptions& before, const DisplayOptions& after, DisplayOptions* kept) {
  if (after.fullscreen != before.fullscreen) kept->fullscreen = after.fullscreen;
  if (after.windowScale != before.windowScale) kept->windowScale = after.windowScale;
  if (after.windowLargest != before.windowLargest) kept->windowLargest = after.windowLargest;
  if (after.fillScreen != before.fillScreen) kept->fillScreen = after.fillScreen;
  if (after.lostWarning != before.lostWarning) kept->lostWarning = after.lostWarning;
  if (after.unlimitedUndo != before.unlimitedUndo) kept->unlimitedUndo = after.unlimitedUndo;
  if (after.assistsOffered != before.assistsOffered) kept->assistsOffered = after.assistsOffered;
  if (after.soundOn != before.soundOn) kept->soundOn = after.soundOn;
  if (after.musicOn != before.musicOn) kept->musicOn = after.musicOn;
  for (int slot = 0; slot < kResumeSlotCount; ++slot) {
    const MapCell& a = after.lastEntered[slot];
    const MapCell& b = before.lastEntered[slot];
    if (a.x != b.x || a.y != b.y) kept->lastEntered[slot] = a;
  }
}

}  // namespace

bool SaveOptions(SaveFileAccess& files, const DisplayOptions& before, const DisplayOptions& after) {
  const SaveFolderLock lock(files);
  std::vector<uint8_t> old;
  const FileStatus status = files.ReadFile(kOptionsFileName, &old);
  if (status != FileStatus::kOk && status != FileStatus::kMissing) return false;
  DisplayOptions merged = after;
  std::string otherLines;
  if (status == FileStatus::kOk) {
    // The stored file is the base: only this copy's own changes go over it.
    if (!ParseOptions(old.data(), old.size(), &merged, &otherLines)) return false;
    TakeChanges(before, after, &merged);
  }
  std::vector<uint8_t> bytes;
  FormatOptions(merged, &bytes, otherLines);
  if (bytes.empty()) return false;
  if (files.WriteFile(kPartFileName, bytes) != FileStatus::kOk ||
      files.RenameFile(kPartFileName, kOptionsFileName) != FileStatus::kOk) {
    files.RemoveFile(kPartFileName);
    return false;
  }
  return true;
}
