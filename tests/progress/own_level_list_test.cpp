// My Levels' list: the levels folder read by name, par or draft, the best score kept, and whatever else lies there left
// out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/own_level_list.h"
#include "progress/own_level_scores.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"
#include "support/in_memory_files.h"

namespace {

// Pim on a floor with a green beside it, saved with the par.
std::vector<uint8_t> LevelFile(int par) {
  Puzzle level;
  level.ClearLevel();
  level.playerPos = HexPos{15, 11};
  level.tiles[CellIndex(HexPos{15, 11})] = Floor;
  level.tiles[CellIndex(HexPos{16, 11})] = Green;
  level.tiles[CellIndex(HexPos{17, 11})] = Floor;
  level.par = par;
  return WriteLevelToMemory(level);
}

TEST(OwnLevelList, LevelsByNameWithParAndBest) {
  InMemoryFiles files;
  // A par of 0 makes a level a draft, while 2 makes it a finished one.
  const std::vector<uint8_t> proven = LevelFile(2), draft = LevelFile(0);
  files.files["levels/b draft.lev"] = draft;
  files.files["levels/a proven.lev"] = proven;
  // The entry is expected to carry the code encoded from the level's bytes, not this file's text.
  files.files["levels/a proven.code"] = {'x', '\n'};
  files.Put("levels/junk.lev", "not a level at all");
  // These three hold a good level, so only the forbidden character in the name, the deeper folder
  // or the place outside levels/ can keep them out.
  files.files["levels/bad!name.lev"] = proven;
  files.files["levels/deeper/c.lev"] = proven;
  files.files["d.lev"] = proven;
  ShareCodeError error;
  // Scores are kept by share code. Encoding the same bytes as the file gives the key under which
  // the listing must find the 5 recorded below.
  const std::string code = EncodeShareCode(proven, &error);
  ASSERT_FALSE(code.empty());
  OwnLevelScores scores(files);
  ASSERT_EQ(scores.Record(code, 5), FileStatus::kOk);

  const std::vector<OwnLevelEntry> levels = ListOwnLevels(files);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].name, "a proven");
  EXPECT_EQ(levels[0].file, proven);
  EXPECT_EQ(levels[0].par, 2);
  EXPECT_FALSE(levels[0].Draft());
  EXPECT_EQ(levels[0].best, 5);
  EXPECT_EQ(levels[0].code, code);
  EXPECT_EQ(levels[1].name, "b draft");
  EXPECT_TRUE(levels[1].Draft());
  EXPECT_EQ(levels[1].best, 0);
  EXPECT_EQ(levels[1].code, "") << "a draft is not shared";
}

TEST(OwnLevelList, NoFolderNoLevels) {
  InMemoryFiles files;
  EXPECT_TRUE(ListOwnLevels(files).empty());
  files.readFaults["levels/a.lev"] = FileStatus::kIoError;
  // The file is present with valid content, so only the read fault set above can leave it out.
  files.files["levels/a.lev"] = LevelFile(2);
  EXPECT_TRUE(ListOwnLevels(files).empty()) << "an unreadable file is left out";
}

}  // namespace
