// Fuzz target: the level reader (versions 1 to 4) through the archive's read cursor, the level
// writer on what was read, its share code, and a few moves on the result.
#include <cstdint>
#include <string>
#include <vector>

#include "fatal_error_trap.h"
#include "fuzz_support.h"
#include "progress/level_par.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"
#include "resources/archive_writer.h"
#include "resources/level_archive.h"

namespace {

constexpr const char* kEntryName = "Levels\\0_green\\triangular.lev";

// The rules keep tileCount equal to a count of the grid, and only the 17 types ever appear.
void CheckLevel(const Puzzle& puzzle) {
  int counted[kTileTypeCount] = {};
  for (int i = 0; i < kCellCount; ++i) {
    FUZZ_CHECK(puzzle.tiles[i] >= 0 && puzzle.tiles[i] < kTileTypeCount);
    FUZZ_CHECK(puzzle.items[i] >= 0 && puzzle.items[i] <= 3);
    ++counted[puzzle.tiles[i]];
  }
  for (int t = 0; t < kTileTypeCount; ++t) FUZZ_CHECK(counted[t] == puzzle.tileCount[t]);
}

// Reads the entry through the archive cursor, as the game loads a level by name.
void ReadThroughArchive(Puzzle& puzzle, const LevelArchive& archive) {
  const unsigned char* entry = archive.Find(kEntryName);
  FUZZ_CHECK(entry != nullptr);
  BeginArchiveRead(entry);
  ReadWriteLevel(puzzle, nullptr, false);
  // The reader never reads past the entry.
  FUZZ_CHECK(archiveReadPos <= archiveReadEnd);
  EndArchiveRead();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ArchiveWriter writer;
  // A second entry after the level, so a read past the level's end would show up as its bytes.
  FUZZ_CHECK(writer.Add(kEntryName, std::vector<unsigned char>(data, data + size)));
  FUZZ_CHECK(writer.Add("Levels\\z_after.lev", std::vector<unsigned char>(64, 0x4A)));
  const std::vector<unsigned char> file = writer.Build();
  LevelArchive archive;
  try {
    archive.LoadFromMemory(file.data(), file.size());
  } catch (const FatalErrorReached&) {
    FUZZ_CHECK(!"an archive the writer built must load");
  }

  Puzzle puzzle;
  puzzle.ClearLevel();
  puzzle.SetUpLevel();
  ReadThroughArchive(puzzle, archive);
  CheckLevel(puzzle);
  (void)LevelPar(kEntryName, nullptr, 0, archive);

  // The same bytes read from memory give the same level.
  Puzzle direct;
  direct.ClearLevel();
  direct.SetUpLevel();
  ReadLevelFromMemory(direct, data, size);
  for (int i = 0; i < kCellCount; ++i) {
    FUZZ_CHECK(direct.tiles[i] == puzzle.tiles[i] && direct.items[i] == puzzle.items[i]);
    FUZZ_CHECK(direct.levelNames[i] == puzzle.levelNames[i]);
  }
  FUZZ_CHECK(direct.playerPos.x == puzzle.playerPos.x && direct.playerPos.y == puzzle.playerPos.y);

  // What was read writes out and reads back (unshifted) to the same cells.
  Puzzle copy = puzzle;
  const std::vector<uint8_t> written = WriteLevelToMemory(copy);
  Puzzle reread;
  ReadLevelFromMemory(reread, written.data(), written.size(), false);
  CheckLevel(reread);
  for (int i = 0; i < kCellCount; ++i) {
    FUZZ_CHECK(reread.tiles[i] == copy.tiles[i] && reread.items[i] == copy.items[i]);
  }
  FUZZ_CHECK(reread.par == puzzle.par && reread.auxValue == puzzle.auxValue);

  // A version 4 file with whole cells has a share code that gives back the same bytes.
  ShareCodeError codeError = ShareCodeError::None;
  const std::vector<uint8_t> input(data, data + size);
  const std::string code = EncodeShareCode(input, &codeError);
  if (codeError == ShareCodeError::None) {
    FUZZ_CHECK(DecodeShareCode(code, &codeError) == input);
  } else {
    FUZZ_CHECK(codeError == ShareCodeError::NotVersion4 && code.empty());
  }

  // A damaged level must still play: every direction, a jump in place, and undo.
  for (int d = -1; d < 6; ++d) {
    puzzle.Move(static_cast<HexDir>(d));
    CheckLevel(puzzle);
  }
  puzzle.Undo();
  puzzle.FinishRewind();
  CheckLevel(puzzle);
  return 0;
}
