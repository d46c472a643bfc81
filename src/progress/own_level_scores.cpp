// The best-score file of levels from outside the archive: read leniently, written whole.
#include "progress/own_level_scores.h"

#include <cstdlib>
#include <vector>

#include "puzzle/share_code.h"

namespace {

// Keeps the lowest score per share code in one text file. Best and Record both start with Read,
// which rebuilds the map from the file, so the map carries nothing over from one call to the next.
// Record writes the whole map to this temporary name and then renames it to the real file.
constexpr const char* kTemporaryName = "level-scores.txt.new";

bool IsCodeCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

void OwnLevelScores::Read() {
  best.clear();
  std::vector<uint8_t> bytes;
  if (files.ReadFile(kOwnLevelScoresFile, &bytes) != FileStatus::kOk) return;
  size_t start = 0;
  while (start < bytes.size() && best.size() < kMaxOwnLevelScores) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    const std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                           bytes.begin() + static_cast<std::ptrdiff_t>(end));
    // Steps past the newline. For a last line without one, start becomes size + 1 and the loop
    // ends.
    start = end + 1;
    // "BEST CODE": a score of 1 to 6 digits, one space, a code's characters. Anything else is
    // a damaged line and is skipped, keeping the rest.
    const size_t space = line.find(' ');
    // At most six digits, so atoi below sees 999999 at the highest and cannot overflow.
    if (space == std::string::npos || space == 0 || space > 6) continue;
    bool sound = line.size() > space + 1 && line.size() <= space + 1 + kMaxShareCodeLength;
    for (size_t i = 0; sound && i < space; ++i) sound = line[i] >= '0' && line[i] <= '9';
    for (size_t i = space + 1; sound && i < line.size(); ++i) sound = IsCodeCharacter(line[i]);
    if (!sound) continue;
    const int score = std::atoi(line.substr(0, space).c_str());
    if (score <= 0) continue;
    const std::string code = line.substr(space + 1);
    auto it = best.find(code);
    // Of two lines for the same code the lower score counts, whatever their order.
    if (it == best.end() || score < it->second) best[code] = score;
  }
}

int OwnLevelScores::Best(const std::string& code) {
  Read();
  auto it = best.find(code);
  return it == best.end() ? 0 : it->second;
}

FileStatus OwnLevelScores::Record(const std::string& code, int score) {
  Read();
  auto it = best.find(code);
  // An equal score is no improvement: with 12 on file, 12 and 13 return here and 11 goes on to the
  // write.
  if (score <= 0 || (it != best.end() && it->second <= score)) return FileStatus::kOk;
  best[code] = score;
  std::string text;
  for (const auto& [levelCode, levelBest] : best) text += std::to_string(levelBest) + " " + levelCode + "\n";
  const FileStatus written = files.WriteFile(kTemporaryName, std::vector<uint8_t>(text.begin(), text.end()));
  if (written != FileStatus::kOk) {
    files.RemoveFile(kTemporaryName);
    return written;
  }
  return files.RenameFile(kTemporaryName, kOwnLevelScoresFile);
}
