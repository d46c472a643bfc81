// The level file reader and writer.
#include "puzzle/level_file.h"

#include <cstring>
#include <string>

#include "puzzle/puzzle.h"
#include "resources/byte_io.h"
#include "resources/level_archive.h"

namespace {

// Where the reader's bytes come from. Every read is bounded by the source: a short read
// returns fewer items, as fread does, and never touches bytes past the data.
class LevelInput {
 public:
  static LevelInput FromMemory(const uint8_t* data, size_t size) {
    LevelInput in;
    in.pos = data;
    in.end = data + size;
    return in;
  }
  // The archive entry open for reading (archiveReadPos .. archiveReadEnd).
  static LevelInput FromArchive() {
    LevelInput in;
    in.archive = true;
    return in;
  }
  static LevelInput FromStream(FILE* stream) {
    LevelInput in;
    in.stream = stream;
    return in;
  }

  // Reads count items of size bytes; returns the number of whole items read.
  size_t Read(void* buffer, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    if (archive) return ReadFromArchive(buffer, size, count, nullptr);
    if (stream) return std::fread(buffer, size, count, stream);
    if (!pos) return 0;
    size_t available = static_cast<size_t>(end - pos) / size;
    if (available < count) count = available;
    std::memcpy(buffer, pos, size * count);
    pos += size * count;
    return count;
  }

  bool ReadByte(uint8_t& value) { return Read(&value, 1, 1) == 1; }

  // A little-endian signed 32-bit number; value is unchanged when the bytes are not there.
  bool ReadInt32(int& value) {
    uint8_t b[4];
    if (Read(b, 4, 1) != 1) return false;
    value = static_cast<int32_t>(GetU32(b));
    return true;
  }

  bool ReadInt16(int& value) {
    uint8_t b[2];
    if (Read(b, 2, 1) != 1) return false;
    value = static_cast<int16_t>(GetU16(b));
    return true;
  }

 private:
  bool archive = false;
  FILE* stream = nullptr;
  const uint8_t* pos = nullptr;
  const uint8_t* end = nullptr;
};

// Values that name no tile type (17..31 in a cell byte, anything outside 0..16 in version 1)
// read as water, so the tile counters and the rules only ever see the 17 types.
int SaneTile(int value) { return (value >= 0 && value < kTileTypeCount) ? value : Empty; }
// Version 1 stores items as whole numbers; only the two-bit values exist in the game.
int SaneItem(int value) { return (value >= 0 && value <= 3) ? value : NoItem; }
// A damaged file may put the player anywhere; the rules step from the player's cell and the
// drawing scales it to pixels, so the position is kept on the grid (nearest cell).
int CoordinateInGrid(int64_t value) {
  return value < 0 ? 0 : value >= kGridSize ? kGridSize - 1 : static_cast<int>(value);
}

void ReadVersion1(Puzzle& puzzle, LevelInput& in) {
  for (int i = 0; i < kCellCount; ++i) {
    int value = 0;
    if (!in.ReadInt32(value)) break;  // tiles beyond the end keep what they held
    puzzle.tiles[i] = SaneTile(value);
  }
  in.ReadInt32(puzzle.playerPos.x);
  in.ReadInt32(puzzle.playerPos.y);
  puzzle.playerPos = HexPos{CoordinateInGrid(puzzle.playerPos.x), CoordinateInGrid(puzzle.playerPos.y)};
  int itemValues[kCellCount];
  size_t itemsRead = 0;
  for (; itemsRead < kCellCount; ++itemsRead) {
    if (!in.ReadInt32(itemValues[itemsRead])) break;
  }
  for (int i = 0; i < kCellCount; ++i) {
    puzzle.items[i] = itemsRead == kCellCount ? SaneItem(itemValues[i]) : NoItem;
  }
  puzzle.par = 0;
  puzzle.auxValue = 0;
}

// Reads one level-name record; false ends the list (the end of the data, a negative length,
// or a record cut short, whose partial name is dropped).
bool ReadNameRecord(Puzzle& puzzle, LevelInput& in, const LevelShift& shift) {
  uint8_t x = 0, y = 0;
  int length = 0;
  if (!in.ReadByte(x)) return false;
  if (!in.ReadByte(y) || !in.ReadInt16(length) || length < 0) return false;
  std::string name(static_cast<size_t>(length), '\0');
  if (length > 0 && in.Read(&name[0], 1, name.size()) != name.size()) return false;
  // The stored cell is moved with the level, as bytes.
  const HexPos cell{(x + shift.offX) & 255, (y + shift.offY) & 255};
  // A cell outside the grid drops the name.
  puzzle.SetLevelName(cell, name.c_str(), false, false);
  return true;
}

void ReadVersion2To4(Puzzle& puzzle, LevelInput& in, int version, bool shiftSmallLevels) {
  for (int i = 0; i < kCellCount; ++i) {
    puzzle.tiles[i] = Empty;
    puzzle.items[i] = NoItem;
  }
  if (version >= 3) {
    in.ReadInt32(puzzle.par);
  } else {
    puzzle.par = 0;
  }
  if (version >= 4) {
    in.ReadInt32(puzzle.auxValue);
  } else {
    puzzle.auxValue = 0;
  }
  uint8_t bounds[4] = {0, 0, 0, 0};
  in.Read(bounds, 1, 4);
  in.ReadInt32(puzzle.playerPos.x);
  in.ReadInt32(puzzle.playerPos.y);
  int minX = bounds[0], maxX = bounds[1], minY = bounds[2], maxY = bounds[3];
  LevelShift shift{0, 0};
  if (shiftSmallLevels) shift = SmallLevelShift(minX, maxX, minY, maxY);
  minX += shift.offX;
  maxX += shift.offX;
  minY += shift.offY;
  maxY += shift.offY;
  puzzle.playerPos = HexPos{CoordinateInGrid(int64_t(puzzle.playerPos.x) + shift.offX),
                            CoordinateInGrid(int64_t(puzzle.playerPos.y) + shift.offY)};

  bool cellsComplete = true;
  for (int x = minX; x <= maxX && cellsComplete; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      uint8_t b = 0;
      if (!in.ReadByte(b)) {
        cellsComplete = false;  // the rest of the field stays water
        break;
      }
      const HexPos p{x, y};
      if (!IsInGrid(p)) continue;  // a damaged rectangle: the byte is consumed, the cell skipped
      puzzle.tiles[CellIndex(p)] = SaneTile(b & 31);
      puzzle.items[CellIndex(p)] = (b >> 5) & 3;
    }
  }
  while (ReadNameRecord(puzzle, in, shift)) {}
}

void ReadLevel(Puzzle& puzzle, LevelInput& in, bool shiftSmallLevels) {
  uint8_t versionByte = 0;
  if (!in.ReadByte(versionByte)) return;
  const int version = versionByte - '0';
  uint8_t separator = 0;
  in.ReadByte(separator);
  puzzle.ClearLevelNames();
  if (version == 1) {
    ReadVersion1(puzzle, in);
  } else if (version >= 2 && version <= 4) {
    ReadVersion2To4(puzzle, in, version, shiftSmallLevels);
  } else {
    return;
  }
  puzzle.SetUpLevel();
}

void PutInt32(std::vector<uint8_t>& out, int value) { PutU32(&out, static_cast<uint32_t>(value)); }

bool CellHasContent(const Puzzle& puzzle, HexPos p) {
  const int i = CellIndex(p);
  return puzzle.tiles[i] != Empty || puzzle.items[i] != NoItem || puzzle.levelNames[i].has_value();
}

}  // namespace

LevelShift SmallLevelShift(int minX, int maxX, int minY, int maxY) {
  if (maxX - minX > 14) return LevelShift{0, 0};
  // The formula adds half of maxX (not of the width) to minX; levels were placed by it.
  int offX = 7 - (minX + maxX / 2);
  int offY = 12 - (minY + maxY / 2);
  if (offX < 0) offX = 0;
  if (offY < 0) offY = 0;
  return LevelShift{offX, offY};
}

void ReadLevelFromMemory(Puzzle& puzzle, const uint8_t* data, size_t size, bool shiftSmallLevels) {
  LevelInput in = LevelInput::FromMemory(data, data ? size : 0);
  ReadLevel(puzzle, in, shiftSmallLevels);
}

std::vector<uint8_t> WriteLevelToMemory(Puzzle& puzzle) {
  std::vector<uint8_t> out;
  out.push_back('0' + kLevelFileVersion);
  out.push_back('\n');
  // The rectangle starts at the player's cell, each coordinate taken as a byte.
  int minX = puzzle.playerPos.x & 255, maxX = minX;
  int minY = puzzle.playerPos.y & 255, maxY = minY;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (!CellHasContent(puzzle, HexPos{x, y})) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  PutInt32(out, puzzle.par);
  PutInt32(out, puzzle.auxValue);
  out.push_back(static_cast<uint8_t>(minX));
  out.push_back(static_cast<uint8_t>(maxX));
  out.push_back(static_cast<uint8_t>(minY));
  out.push_back(static_cast<uint8_t>(maxY));
  PutInt32(out, puzzle.playerPos.x);
  PutInt32(out, puzzle.playerPos.y);
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      const HexPos p{x, y};
      // A player outside the grid can stretch the rectangle past it: such cells are water.
      if (!IsInGrid(p)) {
        out.push_back(0);
        continue;
      }
      const int i = CellIndex(p);
      const uint8_t b = static_cast<uint8_t>((puzzle.tiles[i] & 255) | ((puzzle.items[i] << 5) & 255));
      out.push_back(b);
      // The level in memory becomes what a reader of the file would see.
      puzzle.tiles[i] = SaneTile(b & 31);
      puzzle.items[i] = (b >> 5) & 3;
    }
  }
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      const HexPos p{x, y};
      if (!IsInGrid(p) || !puzzle.levelNames[CellIndex(p)]) continue;
      const std::string& name = *puzzle.levelNames[CellIndex(p)];
      // A longer name would store a negative length and end the list early.
      const size_t length = name.size() < 32767 ? name.size() : 32767;
      out.push_back(static_cast<uint8_t>(x));
      out.push_back(static_cast<uint8_t>(y));
      PutU16(&out, static_cast<uint16_t>(length));
      out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    }
  }
  puzzle.SetUpLevel();
  return out;
}

void ReadWriteLevel(Puzzle& puzzle, FILE* stream, bool write) {
  if (write) {
    const std::vector<uint8_t> bytes = WriteLevelToMemory(puzzle);
    // A failed write is silent, like every other file failure of the game.
    if (stream) std::fwrite(bytes.data(), 1, bytes.size(), stream);
    return;
  }
  LevelInput in = archiveReadPos ? LevelInput::FromArchive() : LevelInput::FromStream(stream);
  ReadLevel(puzzle, in, true);
}
