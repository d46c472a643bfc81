// The level editor in the game: opened from the title menu, back to it, and a level test-played and left again.
#include <gtest/gtest.h>

#include <thread>

#include "menus/menu_items.h"
#include "menus/title_menu.h"
#include "shell/editor_state.h"
#include "shell/hex_puzzle_fixture.h"

namespace hex_puzzle_test {
namespace {

class EditorStateTest : public HexPuzzleFixture {
 protected:
  void SetUp() override {
    HexPuzzleFixture::SetUp();
    slotFile = "";
    StartGame();
    FinishFade();
  }
  // Picks "Level Editor" on the title menu.
  EditorState* OpenEditor(int item = ItemLevelEditor) {
    auto* title = dynamic_cast<TitleMenu*>(topMenu);
    if (title == nullptr) return nullptr;
    for (int i = 0; i < title->count; ++i) {
      if (title->entries[i] == item) title->cursor = i;
    }
    title->KeyPressed(SDLK_RETURN, 0);
    return dynamic_cast<EditorState*>(currentState);
  }
};

TEST_F(EditorStateTest, TitleToEditorAndBack) {
  ASSERT_NE(dynamic_cast<TitleMenu*>(topMenu), nullptr);
  EditorState* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  TitleMenu* title = dynamic_cast<TitleMenu*>(topMenu);
  // Every key stays in the editor: F1, the game's own key, opens the editor's help page, which
  // the first Escape closes.
  HandleKeyDown(SDLK_F1, 0);
  EXPECT_EQ(currentState, editor);
  EXPECT_TRUE(editor->editor.ShowingHelp());
  editor->Update(0.02);
  editor->Render();
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_EQ(currentState, editor);
  // Escape goes to My Levels, and from there back to the title.
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_EQ(currentState, editor);
  EXPECT_TRUE(editor->listShown);
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_EQ(currentState, game);
  EXPECT_EQ(topMenu, title) << "the title menu is as it was left";
}

// Test play opens the level in the game with no menu over it; leaving it from its menu ("Return
// to Map" sends Ctrl+Escape) comes back to the editor, with the title behind it again.
TEST_F(EditorStateTest, TestPlayComesBackToTheEditor) {
  EditorState* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  for (int key : {int('d'), int(SDLK_TAB), int(' '), int('d'), int(SDLK_TAB), int(' ')}) HandleKeyDown(key, 0);
  HandleKeyDown(SDLK_F5, 0);
  ASSERT_EQ(currentState, game);
  EXPECT_TRUE(game->PlayingOwnLevel());
  EXPECT_EQ(topMenu, nullptr);
  EXPECT_EQ(game->ownLevelTitle, "untitled");
  InjectKey(SDLK_ESCAPE, kCtrlModifiers);
  EXPECT_EQ(currentState, editor);
  EXPECT_FALSE(game->PlayingOwnLevel());
  FinishFade();
  EXPECT_NE(dynamic_cast<TitleMenu*>(topMenu), nullptr);
  HandleKeyDown(SDLK_ESCAPE, 0);
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_EQ(currentState, game);
}

// My Levels from the editor: a level opened in the editor goes back to the list, a level played
// from the list comes back to it, and the list goes back to the title.
TEST_F(EditorStateTest, MyLevelsEditsAndPlaysAndGoesBack) {
  EditorState* state = OpenEditor();
  ASSERT_NE(state, nullptr);
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_TRUE(state->listShown);
  state->Update(0.02);
  state->Render();
  LevelDraft made;
  ASSERT_TRUE(made.Place(HexPos{16, 11}, 2));  // a green beside Pim
  ASSERT_TRUE(made.Place(HexPos{17, 11}, 1));  // and a floor after it
  state->EditLevel("mine", made.File(2));
  EXPECT_FALSE(state->listShown);
  EXPECT_EQ(state->editor.Draft().name, "mine");
  EXPECT_EQ(state->editor.Draft().Level().GetTile(HexPos{16, 11}), Green);
  EXPECT_FALSE(state->editor.Draft().CanUndo());
  state->Render();
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_EQ(currentState, state);
  EXPECT_TRUE(state->listShown) << "back to the list it was opened from";
  state->TestPlay(made.File(2), "mine");
  ASSERT_EQ(currentState, game);
  EXPECT_TRUE(game->PlayingOwnLevel());
  InjectKey(SDLK_ESCAPE, kCtrlModifiers);
  EXPECT_EQ(currentState, state);
  EXPECT_TRUE(state->listShown);
  FinishFade();
  HandleKeyDown(SDLK_ESCAPE, 0);
  EXPECT_EQ(currentState, game);
  EXPECT_NE(dynamic_cast<TitleMenu*>(topMenu), nullptr);
}

}  // namespace
}  // namespace hex_puzzle_test
