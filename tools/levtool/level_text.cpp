// Drawing a level as staggered hex text and reading such a drawing back.
#include "level_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Each cell takes three characters: its tile, its item, a space. Column dx of the drawing
// starts at character 3 * dx; a cell (x, y) lies on line dx + 2 * dy, since on screen a step
// in x moves half a row down and a step in y a whole row.
constexpr int kCellWidth = 3;

// A value without a letter of its own is drawn as '?', which ItemFromChar reads back as 3. The two
// functions must be changed together.
char ItemChar(int item) {
  switch (item) {
    case NoItem: return ' ';
    case AntiIce: return 'a';
    case JumpPickup: return 'j';
    default: return '?';
  }
}

int ItemFromChar(char c) {
  switch (c) {
    case ' ': return NoItem;
    case 'a': return AntiIce;
    case 'j': return JumpPickup;
    case '?': return 3;
    default: return -1;
  }
}

// Level names are kept on one line: '%', control bytes, bytes above 126 and a final space
// are written as %XX.
std::string EncodeName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const bool last = i + 1 == name.size();
    // '%' itself is escaped so that DecodeName can tell it from the start of an escape: "50% "
    // becomes "50%25%20".
    if (c < 32 || c > 126 || c == '%' || (c == ' ' && last)) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool DecodeName(const std::string& text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    // Two digits must follow the '%'. "%41" passes and gives 4 * 16 + 1 = 65, the letter A; "%4"
    // is refused.
    if (i + 2 >= text.size()) return false;
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    name += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

bool HasContent(const LevelPicture& level, int index) {
  // An empty name counts as content too, because hasName is tested and not the text.
  return level.tiles[index] != Empty || level.items[index] != NoItem || level.hasName[index];
}

struct Rect {
  int minX, maxX, minY, maxY;
};

// The rectangle the level writer stores: the player's cell widened to every cell with content.
// A player outside the grid is left out, so the drawing never leaves the grid.
Rect DrawnRect(const LevelPicture& level) {
  // any tells whether r already holds a real cell. With the player outside the grid, the first
  // cell with content starts the rectangle; with no content either, it stays the single cell (0,
  // 0).
  bool any = IsInGrid(level.player);
  Rect r{level.player.x, level.player.x, level.player.y, level.player.y};
  if (!any) r = Rect{0, 0, 0, 0};
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (!HasContent(level, CellIndex(HexPos{x, y}))) continue;
      if (!any) {
        r = Rect{x, x, y, y};
        any = true;
        continue;
      }
      if (x < r.minX) r.minX = x;
      if (x > r.maxX) r.maxX = x;
      if (y < r.minY) r.minY = y;
      if (y > r.maxY) r.maxY = y;
    }
  }
  return r;
}

// Parses a signed decimal integer that must fill the whole word.
bool ParseInt(const std::string& word, long long lo, long long hi, int& value) {
  if (word.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would make
  // a good number fail.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      // Drops the carriage return of a CRLF line end, so both kinds of line end give the same
      // lines.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string LineError(size_t lineIndex, const std::string& what) {
  return "line " + std::to_string(lineIndex + 1) + ": " + what;
}

}  // namespace

std::string DrawLevelText(const LevelPicture& level) {
  std::ostringstream out;
  out << "par " << level.par << "\n";
  out << "aux " << level.auxValue << "\n";
  // '@' takes the place of the item character, so it can only be drawn on a cell without an item.
  // Otherwise a 'player' line carries the position and the item stays visible in the drawing.
  const bool playerDrawn = IsInGrid(level.player) && level.items[CellIndex(level.player)] == NoItem;
  if (!playerDrawn) out << "player " << level.player.x << " " << level.player.y << "\n";
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const int i = CellIndex(HexPos{x, y});
      if (!level.hasName[i]) continue;
      out << "name " << x << " " << y;
      if (!level.names[i].empty()) out << " " << EncodeName(level.names[i]);
      out << "\n";
    }
  }
  const Rect r = DrawnRect(level);
  out << "field " << r.minX << " " << r.minY << "\n";
  const int width = r.maxX - r.minX + 1;
  const int lineCount = (r.maxX - r.minX) + 2 * (r.maxY - r.minY) + 1;
  for (int line = 0; line < lineCount; ++line) {
    std::string text;
    // Only columns with the same parity as the line have a cell starting on it, so line - dx is
    // even and halves exactly. Stopping at dx <= line keeps y from going above minY.
    for (int dx = line % 2; dx < width && dx <= line; dx += 2) {
      const int y = r.minY + (line - dx) / 2;
      if (y > r.maxY) continue;
      const HexPos p{r.minX + dx, y};
      const int i = CellIndex(p);
      // Pads up to the column's first character. The previous cell ended at least four characters
      // earlier, so this never cuts text off.
      text.resize(kCellWidth * dx, ' ');
      text += TileChar(level.tiles[i]);
      text += (p == level.player && playerDrawn) ? '@' : ItemChar(level.items[i]);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Lines left blank are written too, because the reader works out y from the line count.
    out << text << "\n";
  }
  return out.str();
}

bool ParseLevelText(const std::string& text, LevelPicture& level, std::string& error) {
  // Starts from a fresh picture, so cells the text does not mention keep their defaults. On
  // failure the picture may be partly filled and only error is meaningful.
  level = LevelPicture();
  const std::vector<std::string> lines = SplitLines(text);
  bool havePlayerLine = false;
  bool haveField = false;
  HexPos origin;
  size_t n = 0;
  // n moves on before haveField is tested again, so after the 'field' line it already stands at
  // the first line of the drawing. Blank lines and '#' comments are skipped only in this header
  // part.
  for (; n < lines.size() && !haveField; ++n) {
    const std::string& line = lines[n];
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key, a, b;
    words >> key;
    if (key == "par" || key == "aux") {
      std::string extra;
      words >> a >> extra;
      int value = 0;
      if (!ParseInt(a, INT32_MIN, INT32_MAX, value) || !extra.empty()) {
        error = LineError(n, "expected '" + key + " NUMBER' (a signed 32-bit number)");
        return false;
      }
      (key == "par" ? level.par : level.auxValue) = value;
    } else if (key == "player" || key == "field") {
      std::string extra;
      words >> a >> b >> extra;
      HexPos p;
      if (!ParseInt(a, INT32_MIN, INT32_MAX, p.x) || !ParseInt(b, INT32_MIN, INT32_MAX, p.y) || !extra.empty()) {
        error = LineError(n, "expected '" + key + " X Y'");
        return false;
      }
      if (key == "player") {
        level.player = p;
        havePlayerLine = true;
      } else {
        // The player may stand outside the grid, but the origin may not, since the drawing's cell
        // positions are counted from it.
        if (!IsInGrid(p)) {
          error = LineError(n, "the field's origin must lie in the 30 x 30 grid");
          return false;
        }
        origin = p;
        haveField = true;
      }
    } else if (key == "name") {
      // "name X Y" alone is an empty name; otherwise the name is everything after one space.
      words >> a >> b;
      HexPos p;
      if (!ParseInt(a, 0, kGridSize - 1, p.x) || !ParseInt(b, 0, kGridSize - 1, p.y)) {
        error = LineError(n, "expected 'name X Y [NAME]' with X and Y in 0..29");
        return false;
      }
      std::string rest;
      std::getline(words, rest);
      // Removes just the separating space; further leading spaces belong to the name.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      const int i = CellIndex(p);
      if (level.hasName[i]) {
        error = LineError(n, "the cell already has a name");
        return false;
      }
      // The length limit applies to the decoded bytes, so an escape such as %20 counts as one.
      if (!DecodeName(rest, level.names[i]) || level.names[i].size() > 32767) {
        error = LineError(n, "bad %XX escape in the name, or a name longer than 32767 bytes");
        return false;
      }
      level.hasName[i] = true;
    } else {
      error = LineError(n, "unknown header line '" + key + "' (expected par, aux, player, name or field)");
      return false;
    }
  }
  if (!haveField) {
    error = "no 'field X Y' line: the drawing must follow it";
    return false;
  }
  bool playerDrawn = false;
  // line counts from the top of the drawing to place cells, while n remains the line in the whole
  // text for error messages.
  for (size_t line = 0; n < lines.size(); ++n, ++line) {
    const std::string& s = lines[n];
    for (size_t c = 0; c < s.size(); ++c) {
      const char ch = s[c];
      // Character 7, counted from 0, gives dx 2 and slot 1: the item of the third column.
      const int dx = static_cast<int>(c / kCellWidth);
      const int slot = static_cast<int>(c % kCellWidth);
      if (ch == ' ') continue;
      const std::string where = "column " + std::to_string(c + 1) + " ";
      if (slot == 2) {
        error = LineError(n, where + "must be blank (a cell is a tile and an item character)");
        return false;
      }
      const int dy2 = static_cast<int>(line) - dx;
      if (dy2 % 2 != 0) {
        error = LineError(n, where + "lies between cells: on this line cells start in columns " +
                                 (line % 2 == 0 ? "1, 7, 13, ..." : "4, 10, 16, ..."));
        return false;
      }
      const HexPos p{origin.x + dx, origin.y + dy2 / 2};
      if (!IsInGrid(p)) {
        error = LineError(n, where + "lies outside the 30 x 30 grid");
        return false;
      }
      const int i = CellIndex(p);
      if (slot == 0) {
        const int tile = TileFromChar(ch);
        if (tile < 0) {
          error = LineError(n, where + "'" + std::string(1, ch) + "' is no tile character");
          return false;
        }
        level.tiles[i] = tile;
      } else if (ch == '@') {
        // The position may come from a 'player' line or from one '@', not from both.
        if (playerDrawn || havePlayerLine) {
          error = LineError(n, where + "a second player '@'");
          return false;
        }
        level.player = p;
        playerDrawn = true;
      } else {
        const int item = ItemFromChar(ch);
        if (item < 0) {
          error = LineError(n, where + "'" + std::string(1, ch) + "' is no item character");
          return false;
        }
        level.items[i] = item;
      }
    }
  }
  // Checked only after the whole drawing, because the '@' may stand on its last line.
  if (!playerDrawn && !havePlayerLine) {
    error = "no player: draw '@' after a tile or add a 'player X Y' line";
    return false;
  }
  return true;
}
