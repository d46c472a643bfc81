// The level editor's screen driven by keys and the pointer: cursor, palette, edits, the live proof, saving, test play.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "editor/level_editor.h"
#include "editor/palette.h"
#include "puzzle/hex_projection.h"
#include "puzzle/level_file.h"
#include "puzzle/share_code.h"
#include "render/projection.h"
#include "support/in_memory_files.h"
#include "support/recording_editor_host.h"

namespace {

class LevelEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { editor.Enter(); }
  void Keys(const std::vector<int>& keys) {
    for (int key : keys) editor.KeyPressed(key, 0);
  }
  // Frames until the proof has its answer.
  ProofState Settle() {
    for (int frame = 0; frame < 100000 && editor.Proof().state == ProofState::Searching; ++frame) {
      editor.Update(0.02);
      std::this_thread::yield();
    }
    return editor.Proof().state;
  }
  // A left (1) or right (4) click on the middle of a cell.
  void Click(HexPos cell, int button) {
    const int x = HexScreenX(cell) - scrollX, y = HexScreenY(cell) - scrollY;
    editor.Mouse(x, y, 1, 1, 0, 0, 0);
    editor.Mouse(x, y, 0, 0, button, 0, button);
    editor.Mouse(x, y, 0, 0, 0, button, 0);
  }

  InMemoryFiles files;
  RecordingEditorHost host;
  LevelEditor editor{files, host};
};

const HexPos kStart{15, 11};

TEST_F(LevelEditorTest, CursorKeys) {
  EXPECT_EQ(editor.Cursor(), kStart);
  const struct {
    int key;
    HexPos to;
  } steps[] = {
      {'d', {16, 11}},
      {'a', {15, 12}},
      {'q', {14, 12}},
      {'e', {15, 11}},
      {'w', {15, 10}},
      {'s', {15, 11}},
      {SDLK_UP, {15, 10}},
      {SDLK_DOWN, {15, 11}},
      // Left and Right keep to one screen row, and undo each other.
      {SDLK_RIGHT, {16, 11}},
      {SDLK_RIGHT, {17, 10}},
      {SDLK_LEFT, {16, 11}},
      {SDLK_LEFT, {15, 11}},
  };
  for (const auto& s : steps) {
    editor.KeyPressed(s.key, 0);
    EXPECT_EQ(editor.Cursor(), s.to) << s.key;
  }
  for (int i = 0; i < 40; ++i) editor.KeyPressed('w', 0);
  EXPECT_EQ(editor.Cursor(), (HexPos{15, 0})) << "the cursor stays on the grid";
}

TEST_F(LevelEditorTest, PaletteByTabAndPointer) {
  EXPECT_STREQ(kPalette[editor.Selected()].name, "Floor");
  editor.KeyPressed(SDLK_TAB, 0);
  EXPECT_STREQ(kPalette[editor.Selected()].name, "Green tile");
  editor.KeyPressed(SDLK_TAB, KMOD_LSHIFT);
  editor.KeyPressed(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_STREQ(kPalette[editor.Selected()].name, "Water");
  editor.KeyPressed(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_STREQ(kPalette[editor.Selected()].name, "Pim's start");
  // Every entry drawn in the palette is picked by a click on it.
  for (int i = 0; i < kPaletteSize; ++i) {
    const int x = 535 + 64 * (i % 2), y = 46 + 38 * (i / 2) + 19;
    ASSERT_EQ(LevelEditor::PaletteAt(x, y), i);
    editor.Mouse(x, y, 1, 0, 1, 0, 1);
    editor.Mouse(x, y, 0, 0, 0, 1, 0);
    EXPECT_EQ(editor.Selected(), i);
  }
  EXPECT_EQ(LevelEditor::PaletteAt(300, 200), -1);
}

// The line floor, green, green, floor is won in three moves for three points; the proof says
// so, and after an edit it starts afresh.
TEST_F(LevelEditorTest, EditsByKeysAndTheLiveProof) {
  EXPECT_EQ(Settle(), ProofState::Unwinnable);
  Keys({'d', 'd', 'd', ' ', SDLK_TAB, 'q', ' ', 'q', ' '});
  // The old answer goes with the edit: the new proof is under way (or, on its thread, done).
  EXPECT_NE(editor.Proof().state, ProofState::Unwinnable);
  ASSERT_EQ(Settle(), ProofState::Winnable);
  EXPECT_EQ(editor.Proof().moves, 3);
  EXPECT_EQ(editor.Proof().bestScore, 3);
  EXPECT_EQ(editor.Proof().positions, 5u);
  EXPECT_EQ(editor.Proof().deadEnds, 1u);
  Keys({'z'});
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Empty);
  EXPECT_EQ(Settle(), ProofState::Unwinnable);
  Keys({'y'});
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Green);
  Keys({'x'});
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Empty);
  Keys({SDLK_BACKSPACE, 'z'});
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Green);
  EXPECT_EQ(Settle(), ProofState::Winnable);
}

TEST_F(LevelEditorTest, PointerPutsAndErases) {
  const HexPos cell{16, 12};
  Click(cell, 1);
  EXPECT_EQ(editor.Cursor(), cell);
  EXPECT_EQ(editor.Draft().Level().GetTile(cell), Floor);
  Click(cell, 4);
  EXPECT_EQ(editor.Draft().Level().GetTile(cell), Empty);
  // The bottom bar's words: Undo gives the floor back.
  const LevelEditor::ButtonBox undo = LevelEditor::ButtonAt(EditorButton::Undo);
  editor.Mouse(undo.x + undo.w / 2, 465, 1, 1, 1, 0, 1);
  EXPECT_EQ(editor.Draft().Level().GetTile(cell), Floor);
}

TEST_F(LevelEditorTest, NameSaveTestPlayAndLeave) {
  Keys({'d', ' ', 'n', 'm', 'y', SDLK_SPACE});
  editor.KeyPressed('l', KMOD_LSHIFT);
  Keys({'v', SDLK_BACKSPACE, SDLK_RETURN});
  EXPECT_FALSE(editor.Naming());
  EXPECT_EQ(editor.Draft().name, "my L");
  // Escape while naming gives the old name back.
  Keys({'n', 'z', SDLK_ESCAPE});
  EXPECT_EQ(editor.Draft().name, "my L");

  ASSERT_EQ(Settle(), ProofState::Unwinnable);
  Keys({SDLK_F2});
  ASSERT_EQ(files.files.count("levels/my L.lev"), 1u);
  const std::vector<uint8_t> draftSaved = editor.Draft().File(0);
  EXPECT_EQ(files.files["levels/my L.lev"], draftSaved);
  EXPECT_NE(editor.Notice().find("draft"), std::string::npos) << editor.Notice();

  // Floor, green, floor: won in two moves.
  Keys({SDLK_TAB, ' ', 'd'});
  editor.KeyPressed(SDLK_TAB, KMOD_LSHIFT);
  Keys({' '});
  ASSERT_EQ(Settle(), ProofState::Winnable);
  const int best = editor.Proof().bestScore;
  files.failRenames = true;
  Keys({SDLK_F2});
  EXPECT_EQ(editor.Notice(), "Could not save: " + std::string(FileStatusText(files.renameFailure)));
  EXPECT_EQ(files.files["levels/my L.lev"], draftSaved) << "the last save is kept";
  files.failRenames = false;
  Keys({SDLK_F2});
  EXPECT_EQ(files.files["levels/my L.lev"], editor.Draft().File(best));
  Puzzle saved;
  const std::vector<uint8_t>& bytes = files.files["levels/my L.lev"];
  ReadLevelFromMemory(saved, bytes.data(), bytes.size(), false);
  EXPECT_EQ(saved.par, best);

  Keys({SDLK_F5});
  EXPECT_EQ(host.played, editor.Draft().File(best));
  EXPECT_EQ(host.playedTitle, "my L");
  Keys({SDLK_ESCAPE});
  EXPECT_EQ(host.left, 1);
}

// The line and rectangle by keys (Space at each corner, Escape drops a corner), the level
// moved with Shift, and the help page, which any key closes.
TEST_F(LevelEditorTest, ToolsMoveAndHelpByKeys) {
  Keys({'l', ' ', 'd', 'd', 'd'});
  EXPECT_TRUE(editor.Marking());
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Empty) << "nothing before the second corner";
  Keys({' '});
  EXPECT_FALSE(editor.Marking());
  for (int x = 15; x <= 18; ++x) EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{x, 11}), Floor) << x;
  Keys({'r', SDLK_TAB, ' ', 's', SDLK_ESCAPE});
  EXPECT_EQ(host.left, 0) << "Escape dropped the corner only";
  EXPECT_FALSE(editor.Marking());
  Keys({'w', ' ', 'a', ' '});
  EXPECT_EQ(editor.Tool(), EditorTool::Rectangle);
  // From (18, 11) to (17, 12), half a row apart on screen: just those two corners.
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{18, 11}), Green);
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{17, 12}), Green);
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Floor);
  EXPECT_EQ(Settle(), ProofState::Winnable);
  Keys({'z'});
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{17, 12}), Empty) << "the rectangle undone at once";
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{18, 11}), Floor);

  editor.KeyPressed('s', KMOD_LSHIFT);
  EXPECT_EQ(editor.Draft().Level().playerPos, (HexPos{15, 12}));
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{18, 12}), Floor);
  EXPECT_EQ(editor.Cursor(), (HexPos{17, 13})) << "the cursor moves with the level";
  Keys({'z'});
  EXPECT_EQ(editor.Draft().Level().playerPos, kStart);

  Keys({SDLK_F1});
  EXPECT_TRUE(editor.ShowingHelp());
  Keys({'x'});
  EXPECT_FALSE(editor.ShowingHelp());
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{17, 12}), Empty) << "the key only closed the page";
  Keys({'h'});
  EXPECT_TRUE(editor.ShowingHelp());
}

// By pointer alone: the tool row's words pick the line, a drag fills it, and Move's letters move
// the level.
TEST_F(LevelEditorTest, ToolsAndMoveByPointer) {
  auto press = [this](EditorButton button) {
    const LevelEditor::ButtonBox box = LevelEditor::ButtonAt(button);
    editor.Mouse(box.x + box.w / 2, box.y + 10, 1, 1, 1, 0, 1);
    editor.Mouse(box.x + box.w / 2, box.y + 10, 0, 0, 0, 1, 0);
  };
  press(EditorButton::Line);
  EXPECT_EQ(editor.Tool(), EditorTool::Line);
  const HexPos from{15, 12}, to{15, 15};
  const int x0 = HexScreenX(from) - scrollX, y0 = HexScreenY(from) - scrollY;
  const int x1 = HexScreenX(to) - scrollX, y1 = HexScreenY(to) - scrollY;
  editor.Mouse(x0, y0, 1, 1, 1, 0, 1);
  editor.Mouse(x1, y1, x1 - x0, y1 - y0, 0, 0, 1);
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{15, 13}), Empty) << "nothing before the button is let go";
  editor.Mouse(x1, y1, 0, 0, 0, 1, 0);
  for (int y = 12; y <= 15; ++y) EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{15, y}), Floor) << y;
  press(EditorButton::MoveNorthEast);
  EXPECT_EQ(editor.Draft().Level().playerPos, (HexPos{16, 10}));
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 14}), Floor);
  press(EditorButton::Help);
  EXPECT_TRUE(editor.ShowingHelp());
  editor.Mouse(300, 200, 0, 0, 1, 0, 1);
  EXPECT_FALSE(editor.ShowingHelp());
}

// A draft has no code; a proven level's code shows on c, is written beside the level on F2,
// and decodes to the saved file; a draft saved over it takes the code away.
TEST_F(LevelEditorTest, ShareCodeOfAProvenLevel) {
  Keys({'n', 'c', 'o', 'd', 'e', SDLK_RETURN});
  ASSERT_EQ(Settle(), ProofState::Unwinnable);
  Keys({'c'});
  EXPECT_EQ(editor.ShownCode(), "");
  EXPECT_NE(editor.Notice().find("draft"), std::string::npos) << editor.Notice();
  Keys({'d', SDLK_TAB, ' ', 'd'});
  editor.KeyPressed(SDLK_TAB, KMOD_LSHIFT);
  Keys({' '});
  ASSERT_EQ(Settle(), ProofState::Winnable);
  Keys({'c'});
  ASSERT_NE(editor.ShownCode(), "");
  const std::string code = editor.ShownCode();
  EXPECT_LE(code.size(), 120u);
  Keys({SDLK_F2});
  EXPECT_EQ(editor.ShownCode(), "") << "the key only closed the code";
  EXPECT_EQ(files.files.count("levels/code.lev"), 0u);
  Keys({SDLK_F2});
  const std::vector<uint8_t>& saved = files.files["levels/code.lev"];
  const std::vector<uint8_t>& line = files.files["levels/code.code"];
  EXPECT_EQ(std::string(line.begin(), line.end()), code + "\n");
  ShareCodeError error = ShareCodeError::Damaged;
  EXPECT_EQ(DecodeShareCode(code, &error), saved);
  EXPECT_EQ(error, ShareCodeError::None);
  Keys({'z', 'z'});
  ASSERT_EQ(Settle(), ProofState::Unwinnable);
  Keys({SDLK_F2});
  EXPECT_EQ(files.files.count("levels/code.code"), 0u);
  EXPECT_EQ(files.files.count("levels/code.lev"), 1u);
}

// v plays the proof's solution move by move on a copy of the level, which it wins; the level
// being built is untouched, and a key stops the showing.
TEST_F(LevelEditorTest, ShowSolution) {
  Keys({'v'});
  EXPECT_EQ(editor.SolutionLevel(), nullptr) << "nothing proven yet";
  Keys({'d', SDLK_TAB, ' ', 'd'});
  editor.KeyPressed(SDLK_TAB, KMOD_LSHIFT);
  Keys({' '});
  ASSERT_EQ(Settle(), ProofState::Winnable);
  const std::string moves = editor.Proof().solution;
  ASSERT_EQ(moves.size(), 2u);
  Keys({'v'});
  ASSERT_NE(editor.SolutionLevel(), nullptr);
  EXPECT_EQ(editor.SolutionMovesMade(), 0);
  for (int step = 1; step <= 2; ++step) {
    editor.Update(0.5);
    EXPECT_EQ(editor.SolutionMovesMade(), step);
  }
  ASSERT_NE(editor.SolutionLevel(), nullptr);
  EXPECT_TRUE(editor.SolutionLevel()->won);
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{16, 11}), Green) << "the level built is as it was";
  editor.Update(2.0);
  EXPECT_EQ(editor.SolutionLevel(), nullptr) << "the showing ends after the win";
  Keys({'v', 'x'});
  EXPECT_EQ(editor.SolutionLevel(), nullptr);
  EXPECT_EQ(editor.Draft().Level().GetTile(HexPos{17, 11}), Floor) << "the key only stopped the showing";
}

}  // namespace
