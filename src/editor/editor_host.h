// What the level editor asks of the game around it: leaving, and playing the level being built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The editor sits below the shell, which implements this and hands it to the editor.
class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // Back to the title screen the editor was opened from.
  virtual void LeaveEditor() = 0;
  // Plays the level file as `pebbleskip --play` would, then comes back to the editor.
  virtual void TestPlay(const std::vector<uint8_t>& file, const std::string& title) = 0;
};
