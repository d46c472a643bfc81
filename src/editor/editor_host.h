// What the level editor and My Levels ask of the game around them: leaving, playing a level, editing one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The editor sits below the shell, which implements this and hands it to the editor.
class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // From the editor to My Levels; from My Levels back to the title screen.
  virtual void LeaveEditor() = 0;
  // Plays the level file as `pebbleskip --play` would, then comes back to the editor.
  virtual void TestPlay(const std::vector<uint8_t>& file, const std::string& title) = 0;
  // Opens the level file in the level editor under its name (from My Levels); no file: a new
  // level.
  virtual void EditLevel(const std::string& name, const std::vector<uint8_t>& file) = 0;
};
