// Whole-file access and the conversions between level files, text drawings and the level fields.
#include "level_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"

void ToolPuzzle::SetUpLevel() {
  Puzzle::SetUpLevel();
  // Cleared on each set-up, so that a world map loaded earlier into the same object does not leave
  // the flag set.
  worldMap = false;
  for (int i = 0; i < kCellCount; ++i) {
    const auto& name = levelNames[i];
    if (name && !name->empty() && (*name)[0] != '_' && items[i] == NoItem) worldMap = true;
  }
}

FILE* OpenRegularFile(const std::string& path) {
  // O_NONBLOCK lets opening a FIFO return at once, so the type test on the open descriptor can
  // turn it away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  // From here the stream owns the descriptor and fclose closes it; only when fdopen fails must it
  // be closed by hand.
  FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  FILE* f = OpenRegularFile(path);
  if (!f) return false;
  uint8_t buffer[65536];
  size_t n = 0;
  // One chunk past the bound tells a longer file; the rest is never read.
  while (bytes.size() <= kMaxInputFileSize && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  // ferror has to be asked before fclose, as fread returns 0 both at the end and on an error. A
  // file of exactly 16777216 bytes passes; one byte more fails.
  const bool ok = !std::ferror(f) && bytes.size() <= kMaxInputFileSize;
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

void PictureFromPuzzle(const Puzzle& puzzle, LevelPicture& picture) {
  picture = LevelPicture();
  for (int i = 0; i < kCellCount; ++i) {
    picture.tiles[i] = puzzle.tiles[i];
    picture.items[i] = puzzle.items[i];
    picture.hasName[i] = puzzle.levelNames[i].has_value();
    if (picture.hasName[i]) picture.names[i] = *puzzle.levelNames[i];
  }
  picture.par = puzzle.par;
  picture.auxValue = puzzle.auxValue;
  picture.player = puzzle.playerPos;
}

void PuzzleFromPicture(const LevelPicture& picture, Puzzle& puzzle) {
  // The loop stores names only for cells that have one, so names of an earlier level must be gone
  // before it.
  puzzle.ClearLevel();
  for (int i = 0; i < kCellCount; ++i) {
    puzzle.tiles[i] = picture.tiles[i];
    puzzle.items[i] = picture.items[i];
    if (picture.hasName[i]) puzzle.levelNames[i] = picture.names[i];
  }
  puzzle.par = picture.par;
  puzzle.auxValue = picture.auxValue;
  puzzle.playerPos = picture.player;
  // Runs last because the set-up works from the fields filled above, as ToolPuzzle's search for a
  // world map does.
  puzzle.SetUpLevel();
}

bool CompileLevelText(const std::string& text, std::vector<uint8_t>& bytes, std::string& error) {
  // LevelPicture is large; keep it off the stack.
  std::vector<LevelPicture> picture(1);
  if (!ParseLevelText(text, picture[0], error)) return false;
  std::vector<Puzzle> puzzle(1);
  PuzzleFromPicture(picture[0], puzzle[0]);
  bytes = WriteLevelToMemory(puzzle[0]);
  return true;
}

std::string DecompileLevel(const std::vector<uint8_t>& bytes) {
  std::vector<Puzzle> puzzle(1);
  ReadLevelFromMemory(puzzle[0], bytes.data(), bytes.size(), false);
  std::vector<LevelPicture> picture(1);
  PictureFromPuzzle(puzzle[0], picture[0]);
  return DrawLevelText(picture[0]);
}

bool EndsWithNoCase(const std::string& path, const std::string& suffix) {
  if (path.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // become.
    const unsigned char a = static_cast<unsigned char>(path[path.size() - suffix.size() + i]);
    const unsigned char b = static_cast<unsigned char>(suffix[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

bool LoadLevelSource(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<uint8_t> file;
  if (!ReadFileBytes(path, file)) {
    error = path + ": cannot read the file";
    return false;
  }
  if (!EndsWithNoCase(path, ".txt")) {
    bytes = file;
    return true;
  }
  std::string message;
  if (!CompileLevelText(std::string(file.begin(), file.end()), bytes, message)) {
    error = path + ": " + message;
    return false;
  }
  return true;
}

void ReadLevelAsGame(Puzzle& puzzle, const std::vector<uint8_t>& bytes) {
  ReadLevelFromMemory(puzzle, bytes.data(), bytes.size(), true);
}
