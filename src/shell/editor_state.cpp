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

void ShellMenuHost::OpenLevelEditor() { static_cast<EditorState*>(editorStateMaker.Create())->Show(); }

EditorState::EditorState() : editor(DiskSaveFiles(), *this) {}
EditorState::~EditorState() = default;

void EditorState::Show() {
  if (currentState != this) returnTo = currentState;
  currentState = this;
  editor.Enter();
  ForgetPresentedFrame();
}

bool EditorState::KeyPressed(int key, int modifiers) {
  // The screenshot key works here as everywhere in the game.
  if (key == kScreenshotKey) {
    SaveNextScreenshot(backSurface);
    return true;
  }
  return editor.KeyPressed(key, modifiers);
}

void EditorState::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  editor.Mouse(x, y, dx, dy, pressed, released, held);
}

void EditorState::Update(double seconds) { editor.Update(seconds); }

void EditorState::Render() {
  editor.Render();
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
  currentState = returnTo;
  ForgetPresentedFrame();
}

void EditorState::TestPlay(const std::vector<uint8_t>& file, const std::string& title) {
  HexPuzzle* game = dynamic_cast<HexPuzzle*>(returnTo);
  if (game == nullptr) return;
  editor.Leave();
  currentState = game;
  game->PlayOwnLevel(file, title);
  // Leaving the level (won, or from its menu) comes back here.
  game->afterOwnLevel = [this] { Show(); };
  ForgetPresentedFrame();
}
