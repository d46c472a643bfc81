// My Levels driven by keys and the pointer: the list, playing, editing and sharing a level, and a typed code.
#include "editor/my_levels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"
#include "support/in_memory_files.h"
#include "support/recording_editor_host.h"

namespace {

std::vector<uint8_t> LevelFile(int par, int greens) {
  Puzzle level;
  level.ClearLevel();
  level.playerPos = HexPos{15, 11};
  level.tiles[CellIndex(HexPos{15, 11})] = Floor;
  for (int i = 1; i <= greens; ++i) level.tiles[CellIndex(HexPos{15 + i, 11})] = Green;
  level.tiles[CellIndex(HexPos{16 + greens, 11})] = Floor;
  level.par = par;
  return WriteLevelToMemory(level);
}

class MyLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.files["levels/one.lev"] = proven;
    files.files["levels/two.lev"] = draft;
    list.Refresh();
  }
  void Keys(const std::vector<int>& keys) {
    for (int key : keys) list.KeyPressed(key, 0);
  }
  // Types a code as a player would: capitals with Shift, _ as Shift and -.
  void Type(const std::string& code) {
    for (char c : code) {
      if (c >= 'A' && c <= 'Z') {
        list.KeyPressed(c - 'A' + 'a', KMOD_LSHIFT);
      } else if (c == '_') {
        list.KeyPressed(SDLK_MINUS, KMOD_LSHIFT);
      } else if (c == '-') {
        list.KeyPressed(SDLK_MINUS, 0);
      } else {
        list.KeyPressed(c, 0);
      }
    }
  }

  const std::vector<uint8_t> proven = LevelFile(2, 1), draft = LevelFile(0, 2);
  InMemoryFiles files;
  RecordingEditorHost host;
  MyLevels list{files, host};
};

TEST_F(MyLevelsTest, PlayEditAndShareByKeys) {
  ASSERT_EQ(list.Levels().size(), 2u);
  EXPECT_EQ(list.Row(), MyLevels::kNewLevelRow);
  Keys({SDLK_RETURN});
  EXPECT_EQ(host.editedName, "untitled");
  EXPECT_TRUE(host.edited.empty()) << "a new level";
  Keys({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});
  EXPECT_EQ(host.played, proven);
  EXPECT_EQ(host.playedTitle, "one");
  Keys({'s', 'e'});
  EXPECT_EQ(host.edited, draft);
  EXPECT_EQ(host.editedName, "two");
  Keys({'c'});
  EXPECT_EQ(list.ShownCode(), "") << "a draft has no code";
  EXPECT_NE(list.Notice().find("draft"), std::string::npos) << list.Notice();
  Keys({'w', 'c'});
  ShareCodeError error;
  EXPECT_EQ(list.ShownCode(), EncodeShareCode(proven, &error));
  Keys({SDLK_ESCAPE});
  EXPECT_EQ(list.ShownCode(), "");
  EXPECT_EQ(host.left, 0) << "Escape only closed the code";
  Keys({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN});
  EXPECT_EQ(list.Row(), 3) << "no row past the last";
  Keys({SDLK_ESCAPE});
  EXPECT_EQ(host.left, 1);
}

// The second row takes a typed code: a damaged one is said so and kept for mending; a good one
// is played.
TEST_F(MyLevelsTest, EnterCode) {
  ShareCodeError error;
  const std::string code = EncodeShareCode(LevelFile(3, 3), &error);
  ASSERT_FALSE(code.empty());
  Keys({SDLK_DOWN, SDLK_RETURN});
  ASSERT_TRUE(list.Typing());
  Type(code.substr(0, code.size() - 1));
  Keys({SDLK_RETURN});
  EXPECT_EQ(list.Notice(), ShareCodeMessage(ShareCodeError::Damaged));
  EXPECT_TRUE(list.Typing());
  EXPECT_TRUE(host.played.empty());
  Type(code.substr(code.size() - 1));
  EXPECT_EQ(list.Typed(), code);
  Keys({SDLK_RETURN});
  EXPECT_FALSE(list.Typing());
  EXPECT_EQ(host.played, LevelFile(3, 3));
  EXPECT_EQ(host.playedTitle, "Shared level");
  // Escape while typing drops the code, not the screen.
  Keys({SDLK_RETURN, 'a', SDLK_ESCAPE});
  EXPECT_FALSE(list.Typing());
  EXPECT_EQ(host.left, 0);
}

TEST_F(MyLevelsTest, Pointer) {
  const MyLevels::ButtonBox edit = MyLevels::ButtonAt(MyLevelsButton::Edit);
  // A click picks the second level's row, a second one plays it.
  list.Mouse(300, 70 + 3 * 28 + 10, 0, 0, 1, 0, 1);
  EXPECT_EQ(list.Row(), 3);
  EXPECT_TRUE(host.played.empty());
  list.Mouse(300, 70 + 3 * 28 + 10, 0, 0, 1, 0, 1);
  EXPECT_EQ(host.played, draft);
  list.Mouse(edit.x + edit.w / 2, 465, 0, 0, 1, 0, 1);
  EXPECT_EQ(host.editedName, "two");
  const MyLevels::ButtonBox title = MyLevels::ButtonAt(MyLevelsButton::Title);
  list.Mouse(title.x + title.w / 2, 465, 0, 0, 1, 0, 1);
  EXPECT_EQ(host.left, 1);
}

}  // namespace
