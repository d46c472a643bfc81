// The level editor as a state of the shell: it takes the events while it is on screen and plays its levels in the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "editor/level_editor.h"
#include "editor/my_levels.h"
#include "shell/state.h"

// No key switches to the editor (its maker is bound to this code, which no key sends): the
// title menu's "Level Editor" does, through the menu host's OpenLevelEditor. Escape in the editor
// shows My Levels, and Escape there goes back to the title.
constexpr int kEditorStateKey = -2;

class EditorState : public State, public EditorHost {
 public:
  EditorState();
  ~EditorState() override;

  bool KeyPressed(int key, int modifiers) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void Update(double seconds) override;
  void Render() override;
  bool Open(const char* name) override;

  // --- EditorHost. ---
  void LeaveEditor() override;
  void TestPlay(const std::vector<uint8_t>& file, const std::string& title) override;
  void EditLevel(const std::string& name, const std::vector<uint8_t>& file) override;

  // Makes the state current, showing the editor (listShown false) or My Levels.
  void Show();

  LevelEditor editor;
  MyLevels myLevels;
  // My Levels is on screen rather than the editor.
  bool listShown = false;
  // The state the editor was opened from (the game behind its title menu), which it goes back
  // to and plays its levels in.
  State* returnTo = nullptr;
};
