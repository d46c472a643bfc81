// My Levels: the player's saved levels with their par (or draft) and best score, to play, edit or share, and a typed
// code.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "progress/own_level_list.h"
#include "progress/save_file_access.h"

// The screen's bottom bar, for the pointer.
enum class MyLevelsButton { Play, Edit, Code, Title, Count };

// The list: its first row makes a new level, its second takes a share code, the others are the
// levels by name. Keys: Up and Down (or w and s) pick a row; Return or Space plays the level
// (on the first row, opens a new level in the editor; on the second, starts typing a code,
// which Return plays and Escape drops); e opens it in the editor; c shows its share code (a
// draft has none); Escape goes back to the title. The pointer: a click picks a
// row, a click on the picked row does what Return does, the bottom bar's words what they say.
class MyLevels {
 public:
  MyLevels(SaveFileAccess& files, EditorHost& host);

  // Reads the levels folder afresh (the list comes into view).
  void Refresh();
  bool KeyPressed(int key, int modifiers);
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held);
  void Update(double seconds);
  void Render() const;

  const std::vector<OwnLevelEntry>& Levels() const { return levels; }
  static constexpr int kNewLevelRow = 0;
  static constexpr int kCodeRow = 1;
  static constexpr int kFirstLevelRow = 2;
  // The picked row: kNewLevelRow, kCodeRow, or kFirstLevelRow + i for the level i.
  int Row() const { return row; }
  bool Typing() const { return typing; }
  const std::string& Typed() const { return typed; }
  const std::string& Notice() const { return notice; }
  const std::string& ShownCode() const { return shownCode; }

  struct ButtonBox {
    int x, w;
  };
  static ButtonBox ButtonAt(MyLevelsButton button);
  static const char* ButtonText(MyLevelsButton button);
  // The list row drawn around the screen point (taking the scroll into account), or -1.
  int RowAt(int x, int y) const;

 private:
  void Act(MyLevelsButton button);
  void Activate();
  bool TypeKey(int key, int modifiers);
  void PlayTyped();
  void Say(const std::string& text);
  const OwnLevelEntry* Picked() const;
  int LastRow() const { return kFirstLevelRow + static_cast<int>(levels.size()) - 1; }

  SaveFileAccess& files;
  EditorHost& host;
  std::vector<OwnLevelEntry> levels;
  int row = 0;
  int top = 0;  // the first row in view
  bool typing = false;
  std::string typed;
  std::string notice;
  double noticeAge = 0.0;
  std::string shownCode;
  std::string shownCodeName;
};
