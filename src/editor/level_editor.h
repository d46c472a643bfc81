// The level editor's screen: the level drawn as in play with a cursor, the palette, the live proof, saving and test
// play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "editor/level_draft.h"
#include "progress/save_file_access.h"
#include "puzzle/hex.h"
#include "render/tile_render.h"
#include "render/timeline.h"
#include "solver/level_proof.h"

// The pointer's buttons: the tool row's (pen, line, rectangle, the level moved a step in each
// direction, the share code and the solution), then the bottom bar's.
enum class EditorButton {
  Pen,
  Line,
  Rectangle,
  MoveNorthWest,
  MoveNorth,
  MoveNorthEast,
  MoveSouthWest,
  MoveSouth,
  MoveSouthEast,
  Code,
  Solution,
  Undo,
  Redo,
  Name,
  Save,
  TestPlay,
  Title,
  Help,
  Count
};

// How Space, Return and the left button put the palette entry down: on one cell (held, on
// every cell passed), or on a line or a rectangle from a first corner to the cursor.
enum class EditorTool { Pen, Line, Rectangle };

// The editor's screen. Keys: arrows or q w e a s d move the cursor, and with Shift move the
// whole level; Tab and Shift+Tab pick the palette entry; p, l and r pick the pen, line and
// rectangle tools; Space or Return puts the entry on the cursor's cell (with the line or
// rectangle, the first press marks a corner and the second fills up to the cursor); x, Delete
// or Backspace erase; z undoes and y redoes an edit; n names the level; F2 saves it; c shows a
// proven level's share code; v shows its best solution move by move (any key stops it); F5
// plays it; F1 or h shows the keys; Escape drops a marked corner, or else goes back to
// the title. The pointer: the cursor follows it over the level, the left button puts the entry down (held, on every
// cell it passes; with the line or rectangle, from where it is pressed to where it is let go), the right button erases,
// a click on the palette picks an entry and a click on the buttons' words does what they say. After every edit the
// level is proven afresh in the background (the proof before it is cancelled) and the top left corner says what is
// known.
class LevelEditor {
 public:
  LevelEditor(SaveFileAccess& files, EditorHost& host);
  ~LevelEditor();
  LevelEditor(const LevelEditor&) = delete;
  LevelEditor& operator=(const LevelEditor&) = delete;

  // Puts the level in the editor in place of the one there (whose edits are dropped), with the
  // cursor on Pim's start and a new proof.
  void Open(LevelDraft level);

  // The editor comes into view: the drawing's view and look of cells become the editor's, and
  // what they were is given back by Leave.
  void Enter();
  void Leave();

  // Every key goes to the editor (none switches away from it).
  bool KeyPressed(int key, int modifiers);
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held);
  void Update(double seconds);
  void Render() const;

  const LevelDraft& Draft() const { return draft; }
  HexPos Cursor() const { return cursor; }
  int Selected() const { return selected; }
  const ProofReport& Proof() const { return report; }
  // The line shown after saving or a refused edit, empty when there is none.
  const std::string& Notice() const { return notice; }
  bool Naming() const { return naming; }
  EditorTool Tool() const { return tool; }
  // The line's or rectangle's first corner while one is marked.
  bool Marking() const { return marking; }
  bool ShowingHelp() const { return showingHelp; }
  // The share code on screen, empty while none is shown.
  const std::string& ShownCode() const { return shownCode; }
  // While the proven solution is shown: the level as the moves so far leave it, and how many
  // of them are made; null when none is shown.
  const Puzzle* SolutionLevel() const { return solutionLevel.get(); }
  int SolutionMovesMade() const { return solutionMade; }
  // The level drawn: the one being built, or the solution's while it is shown.
  const Puzzle& ShownLevel() const { return solutionLevel ? *solutionLevel : draft.Level(); }

  // Where the bottom bar's words are, for drawing and for the pointer.
  struct ButtonBox {
    int x, y, w;
  };
  static ButtonBox ButtonAt(EditorButton button);
  // The button's key and word, as drawn.
  static const char* ButtonText(EditorButton button);
  // The palette entry drawn around the screen point, or -1.
  static int PaletteAt(int x, int y);

 private:
  // The cell under the screen point.
  HexPos CellAt(int x, int y) const;
  void MoveCursor(HexDir dir);
  void MoveCursorTo(HexPos cell);
  void Put();
  void EraseHere();
  // With the line or rectangle: marks the first corner, or fills up to the cursor.
  void Corner();
  void ShiftLevel(HexDir dir);
  void StartSolution();
  void StopSolution();
  // The cells the pending line or rectangle would fill.
  std::vector<HexPos> PendingCells() const;
  void Act(EditorButton button);
  bool NameKey(int key, int modifiers);
  // After an edit: the old proof cancelled at once, a new one started, the scene redrawn.
  void Edited();
  void Save();
  // The proven level's share code, empty (with a notice) for a draft.
  std::string ShareCode();
  void Say(const std::string& text);
  void LogProof() const;
  void BuildScene();
  void FollowCursor();

  SaveFileAccess& files;
  EditorHost& host;
  LevelDraft draft;
  HexPos cursor;
  int selected = 1;  // Floor
  int hoverEntry = -1;
  HexPos lastPut{-1, -1};
  bool naming = false;
  EditorTool tool = EditorTool::Pen;
  bool marking = false;
  HexPos mark;
  bool showingHelp = false;
  std::string shownCode;
  std::unique_ptr<Puzzle> solutionLevel;
  std::string solutionMoves;
  int solutionMade = 0;
  double solutionClock = 0.0;
  std::string nameBefore;
  std::string notice;
  double noticeAge = 0.0;
  double clock = 0.0;
  int viewX = 0;
  int viewY = 0;
  std::unique_ptr<Timeline> scene;
  bool sceneStale = true;
  std::unique_ptr<LevelProof> proof;
  std::vector<std::unique_ptr<LevelProof>> cancelled;
  ProofReport report;
  // What Enter found, for Leave to give back.
  int savedScrollX = 0;
  int savedScrollY = 0;
  CellLookQuery savedLook = nullptr;
  bool entered = false;
};
