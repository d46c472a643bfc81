// The editor's state: events passed to the level editor, the way back to the title and test play in the game.
#include "shell/editor_state.h"

#include <SDL.h>

#include "menus/menu_host.h"
#include "menus/save_notice_box.h"
#include "progress/save_file_access.h"
#include "render/screenshot.h"
#include "resources/font.h"
#include "resources/platform.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_input.h"
#include "shell/shell.h"
#include "shell/shell_menu_host.h"
#include "shell/state_maker.h"

static StateMaker<EditorState> editorStateMaker(kEditorStateKey, false);

void ShellMenuHost::OpenLevelEditor() {
  auto* state = static_cast<EditorState*>(editorStateMaker.Create());
  state->listShown = false;
  state->Show();
}

EditorState::EditorState() : editor(DiskSaveFiles(), *this), myLevels(DiskSaveFiles(), *this) {}
EditorState::~EditorState() = default;

void EditorState::Show() {
  if (currentState != this) returnTo = currentState;
  currentState = this;
  if (listShown) {
    // What was played or saved since is listed afresh.
    myLevels.Refresh();
  } else {
    editor.Enter();
  }
  ForgetPresentedFrame();
}

bool EditorState::KeyPressed(int key, int modifiers) {
  // The screenshot key works here as everywhere in the game.
  if (key == kScreenshotKey) {
    SaveNextScreenshot(backSurface);
    return true;
  }
  return listShown ? myLevels.KeyPressed(key, modifiers) : editor.KeyPressed(key, modifiers);
}

void EditorState::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  if (listShown) {
    myLevels.Mouse(x, y, dx, dy, pressed, released, held);
  } else {
    editor.Mouse(x, y, dx, dy, pressed, released, held);
  }
}

void EditorState::Update(double seconds) {
  if (listShown) {
    myLevels.Update(seconds);
  } else {
    editor.Update(seconds);
  }
}

void EditorState::Render() {
  if (listShown) {
    myLevels.Render();
  } else {
    editor.Render();
  }
  DrawSaveNotice();
  if (!mouseOutside) Print(mouseX, mouseY - 2, "%c", 127);
}

bool EditorState::Open(const char* name) {
  (void)name;
  return false;
}

void EditorState::LeaveEditor() {
  if (returnTo == nullptr) return;
  editor.Leave();
  // The editor goes back to My Levels, which goes back to the title.
  if (!listShown) {
    listShown = true;
    myLevels.Refresh();
    ForgetPresentedFrame();
    return;
  }
  currentState = returnTo;
  ForgetPresentedFrame();
}

void EditorState::EditLevel(const std::string& name, const std::vector<uint8_t>& file) {
  // No file: a new level.
  editor.Open(file.empty() ? LevelDraft() : LevelDraft(file, name));
  listShown = false;
  editor.Enter();
  ForgetPresentedFrame();
}

void EditorState::TestPlay(const std::vector<uint8_t>& file, const std::string& title) {
  HexPuzzle* game = dynamic_cast<HexPuzzle*>(returnTo);
  if (game == nullptr) return;
  if (!listShown) editor.Leave();
  currentState = game;
  game->PlayOwnLevel(file, title);
  // Leaving the level (won, or from its menu) comes back here.
  game->afterOwnLevel = [this] { Show(); };
  ForgetPresentedFrame();
}
