// An editor host for the editor's tests: it keeps what the editor asked of the game instead of doing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_host.h"

class RecordingEditorHost : public EditorHost {
 public:
  void LeaveEditor() override { ++left; }
  void TestPlay(const std::vector<uint8_t>& file, const std::string& title) override {
    played = file;
    playedTitle = title;
  }
  void EditLevel(const std::string& name, const std::vector<uint8_t>& file) override {
    edited = file;
    editedName = name;
  }

  int left = 0;
  std::vector<uint8_t> played, edited;
  std::string playedTitle, editedName;
};
