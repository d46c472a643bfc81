// Fuzz target: the share code reader on any text, and the level a sound code stands for.
#include <cstdint>
#include <string>
#include <vector>

#include "fatal_error_trap.h"
#include "fuzz_support.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ShareCodeError error = ShareCodeError::None;
  const std::vector<uint8_t> file = DecodeShareCode(text, &error);
  // Every failure is one of the three the player is told about, and leaves nothing.
  if (error != ShareCodeError::None) {
    FUZZ_CHECK(file.empty());
    FUZZ_CHECK(error == ShareCodeError::Empty || error == ShareCodeError::Damaged || error == ShareCodeError::Newer);
    return 0;
  }
  // A code that reads is a version 4 file no bigger than its rectangle and name records allow,
  // whose own code reads back to the same bytes.
  FUZZ_CHECK(file.size() >= 22 && file[0] == '4');
  FUZZ_CHECK(file.size() <= 22 + 256 * 256 + 65536);
  ShareCodeError again = ShareCodeError::None;
  const std::string code = EncodeShareCode(file, &again);
  FUZZ_CHECK(again == ShareCodeError::None);
  FUZZ_CHECK(DecodeShareCode(code, &again) == file);
  // The level it stands for reads and plays like any other.
  Puzzle puzzle;
  ReadLevelFromMemory(puzzle, file.data(), file.size());
  for (int d = -1; d < 6; ++d) puzzle.Move(static_cast<HexDir>(d));
  return 0;
}
