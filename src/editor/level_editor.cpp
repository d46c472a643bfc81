// The level editor's input and update: the cursor, edits, naming, saving, test play and the proof kept current.
#include "editor/level_editor.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "editor/button_word.h"
#include "editor/palette.h"
#include "progress/own_level_files.h"
#include "puzzle/hex_projection.h"
#include "puzzle/share_code.h"
#include "render/item_render.h"
#include "render/player_render.h"
#include "render/projection.h"
#include "resources/font.h"

namespace {

// The proof's share of a frame where it runs between frames, as the advice's.
constexpr double kSliceSeconds = 0.002;
// How long a notice stays.
constexpr double kNoticeSeconds = 4.0;
// The level is drawn left of the palette; the cursor is kept this far inside that window.
constexpr int kViewWidth = 500;
constexpr int kMarginX = 70;
constexpr int kMarginTop = 110;
constexpr int kMarginBottom = 90;

// The editor whose level the drawing's see-through rule looks at while it is in view.
const LevelEditor* shownEditor = nullptr;

int CellLookOfEditor(HexPos cell) { return shownEditor ? LookOfCell(shownEditor->ShownLevel(), cell) : 0; }

// Seconds each move of a shown solution stays on screen, and the won level after the last.
constexpr double kSolutionStepSeconds = 0.45;
constexpr double kSolutionEndSeconds = 1.5;

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool DirectionOfEditorKey(int key, HexDir* dir) {
  switch (key) {
    case 'q': *dir = NorthWest; return true;
    case 'w':
    case SDLK_UP: *dir = North; return true;
    case 'e': *dir = NorthEast; return true;
    case 'a': *dir = SouthWest; return true;
    case 's':
    case SDLK_DOWN: *dir = South; return true;
    case 'd': *dir = SouthEast; return true;
    default: return false;
  }
}

// The tool row and the bottom bar: each button's key and word.
// clang-format off
const char* const kButtonText[static_cast<int>(EditorButton::Count)] = {
    "p Pen", "l Line", "r Rect", "Move: q", "w", "e", "a", "s", "d", "c Code", "v Solve",
    "z Undo", "y Redo", "n Name", "F2 Save", "F5 Play", "Esc Levels", "F1 Help",
};
// clang-format on
// Every button has its word.
static_assert(sizeof kButtonText / sizeof kButtonText[0] == static_cast<size_t>(EditorButton::Count));
constexpr int kButtonGap = 18;
constexpr int kButtonLeft = 8;
constexpr int kToolRowY = 426;
constexpr int kBottomRowY = 455;
constexpr int kFirstBottomButton = static_cast<int>(EditorButton::Undo);

}  // namespace

LevelEditor::LevelEditor(SaveFileAccess& files, EditorHost& host)
    : files(files), host(host), cursor(draft.Level().playerPos) {
  viewX = HexScreenX(cursor) - kViewWidth / 2;
  viewY = HexScreenY(cursor) - 240;
  Edited();
}

void LevelEditor::Open(LevelDraft level) {
  StopSolution();
  draft = std::move(level);
  cursor = draft.Level().playerPos;
  tool = EditorTool::Pen;
  marking = false;
  naming = false;
  showingHelp = false;
  shownCode.clear();
  notice.clear();
  viewX = HexScreenX(cursor) - kViewWidth / 2;
  viewY = HexScreenY(cursor) - 240;
  Edited();
}

LevelEditor::~LevelEditor() {
  if (entered) Leave();
}

void LevelEditor::Enter() {
  if (entered) return;
  entered = true;
  savedScrollX = scrollX;
  savedScrollY = scrollY;
  savedLook = cellLook;
  shownEditor = this;
  cellLook = CellLookOfEditor;
  FollowCursor();
}

void LevelEditor::Leave() {
  if (!entered) return;
  entered = false;
  if (shownEditor == this) shownEditor = nullptr;
  cellLook = savedLook;
  SetViewScroll(savedScrollX, savedScrollY);
}

const char* LevelEditor::ButtonText(EditorButton button) {
  const int b = static_cast<int>(button);
  return b >= 0 && b < static_cast<int>(EditorButton::Count) ? kButtonText[b] : "";
}

LevelEditor::ButtonBox LevelEditor::ButtonAt(EditorButton button) {
  int x = kButtonLeft;
  for (int b = 0; b < static_cast<int>(EditorButton::Count); ++b) {
    if (b == kFirstBottomButton) x = kButtonLeft;
    const int w = ButtonWordWidth(kButtonText[b]);
    if (b == static_cast<int>(button)) return ButtonBox{x, b < kFirstBottomButton ? kToolRowY : kBottomRowY, w};
    // The move letters stand close together, as one word.
    const bool moveLetter =
        b >= static_cast<int>(EditorButton::MoveNorthWest) && b < static_cast<int>(EditorButton::MoveSouthEast);
    x += w + (moveLetter ? kButtonGap / 2 : kButtonGap);
  }
  return ButtonBox{0, 0, 0};
}

// The palette: two columns of sprites down the right edge, one entry per 38 pixels.
int LevelEditor::PaletteAt(int x, int y) {
  if (x < 503 || x >= 631 || y < 46 || y >= 46 + 38 * (kPaletteSize / 2)) return -1;
  const int column = (x - 503) / 64;
  const int row = (y - 46) / 38;
  return row * 2 + column;
}

bool LevelEditor::KeyPressed(int key, int modifiers) {
  if (naming) return NameKey(key, modifiers);
  if (solutionLevel) {
    // Any key stops the solution and gives the level back to edit.
    StopSolution();
    return true;
  }
  if (showingHelp || !shownCode.empty()) {
    // Any key closes the help page or the code, as the game's help pages close.
    showingHelp = false;
    shownCode.clear();
    return true;
  }
  HexDir dir = None;
  if (DirectionOfEditorKey(key, &dir)) {
    if ((modifiers & KMOD_SHIFT) != 0) {
      ShiftLevel(dir);
    } else {
      MoveCursor(dir);
    }
    return true;
  }
  switch (key) {
    case SDLK_LEFT:
      // Across the screen: up-left from an even column, down-left from an odd one, so that
      // Left and Right keep to one row and undo each other.
      MoveCursor(cursor.x % 2 == 0 ? NorthWest : SouthWest);
      break;
    case SDLK_RIGHT: MoveCursor(cursor.x % 2 == 0 ? NorthEast : SouthEast); break;
    case SDLK_TAB: selected = (selected + ((modifiers & KMOD_SHIFT) ? kPaletteSize - 1 : 1)) % kPaletteSize; break;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (tool == EditorTool::Pen) {
        Put();
      } else {
        Corner();
      }
      break;
    case 'p': Act(EditorButton::Pen); break;
    case 'l': Act(EditorButton::Line); break;
    case 'r': Act(EditorButton::Rectangle); break;
    case 'h':
    case SDLK_F1: Act(EditorButton::Help); break;
    case 'x':
    case SDLK_DELETE:
    case SDLK_BACKSPACE: EraseHere(); break;
    case 'z': Act(EditorButton::Undo); break;
    case 'y': Act(EditorButton::Redo); break;
    case 'n': Act(EditorButton::Name); break;
    case SDLK_F2: Act(EditorButton::Save); break;
    case 'c': Act(EditorButton::Code); break;
    case 'v': Act(EditorButton::Solution); break;
    case SDLK_F5: Act(EditorButton::TestPlay); break;
    case SDLK_ESCAPE:
      if (marking) {
        marking = false;
      } else {
        Act(EditorButton::Title);
      }
      break;
    default: break;
  }
  return true;
}

bool LevelEditor::NameKey(int key, int modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    if (IsOwnLevelName(draft.name)) {
      naming = false;
    } else {
      Say("A name is letters, digits, spaces, - and _");
    }
  } else if (key == SDLK_ESCAPE) {
    draft.name = nameBefore;
    naming = false;
  } else if (key == SDLK_BACKSPACE) {
    if (!draft.name.empty()) draft.name.pop_back();
  } else if (draft.name.size() < kMaxOwnLevelName) {
    char c = 0;
    if (key >= 'a' && key <= 'z') c = static_cast<char>(shift ? key - 'a' + 'A' : key);
    if (key >= '0' && key <= '9') c = static_cast<char>(key);
    if (key == SDLK_SPACE) c = ' ';
    if (key == SDLK_MINUS) c = shift ? '_' : '-';
    if (c != 0) draft.name += c;
  }
  return true;
}

void LevelEditor::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  (void)released;
  const bool moved = dx != 0 || dy != 0;
  hoverEntry = PaletteAt(x, y);
  if (naming) return;
  if (solutionLevel) {
    if (pressed != 0) StopSolution();
    return;
  }
  if (showingHelp || !shownCode.empty()) {
    if (pressed != 0) {
      showingHelp = false;
      shownCode.clear();
    }
    return;
  }
  const bool lineOrRectangle = tool != EditorTool::Pen;
  // A line or rectangle is filled where the button is let go (at the cursor's last cell when
  // that is off the level).
  if (lineOrRectangle && marking && (released & 1) != 0) {
    if (x < kViewWidth && y < kToolRowY - 2 && IsInGrid(CellAt(x, y))) MoveCursorTo(CellAt(x, y));
    Corner();
    return;
  }
  if (y >= kToolRowY - 2) {
    if ((pressed & 1) == 0) return;
    for (int b = 0; b < static_cast<int>(EditorButton::Count); ++b) {
      const ButtonBox box = ButtonAt(static_cast<EditorButton>(b));
      if (x >= box.x && x < box.x + box.w && y >= box.y - 2 && y < box.y + kFontBandHeight + 2) {
        Act(static_cast<EditorButton>(b));
      }
    }
    return;
  }
  if (x >= kViewWidth) {
    if ((pressed & 1) != 0 && hoverEntry >= 0) selected = hoverEntry;
    return;
  }
  if (!moved && pressed == 0 && held == 0) return;
  const HexPos cell = CellAt(x, y);
  if (!IsInGrid(cell)) return;
  MoveCursorTo(cell);
  if (lineOrRectangle) {
    if ((pressed & 1) != 0) {
      marking = false;
      Corner();
    } else if ((pressed & 4) != 0 || ((held & 4) != 0 && !(cell == lastPut))) {
      EraseHere();
    }
    return;
  }
  if ((pressed & 1) != 0 || ((held & 1) != 0 && !(cell == lastPut))) {
    Put();
  } else if ((pressed & 4) != 0 || ((held & 4) != 0 && !(cell == lastPut))) {
    EraseHere();
  }
}

// A raised tile is drawn higher than its cell, so a point on its top belongs to the cell 22
// pixels lower, as in play.
HexPos LevelEditor::CellAt(int x, int y) const {
  const HexPos cell = ScreenToHex(x + scrollX, y + scrollY);
  const HexPos below = ScreenToHex(x + scrollX, y + scrollY + 22);
  return draft.Level().IsRaised(below) ? below : cell;
}

void LevelEditor::MoveCursor(HexDir dir) {
  const HexPos next = Step(cursor, dir);
  if (IsInGrid(next)) MoveCursorTo(next);
}

void LevelEditor::MoveCursorTo(HexPos cell) {
  cursor = cell;
  lastPut = HexPos{-1, -1};
}

void LevelEditor::Put() {
  lastPut = cursor;
  if (draft.Place(cursor, selected)) {
    Edited();
  } else if (kPalette[selected].kind != PaletteEntry::Kind::Tile && draft.Level().GetTile(cursor) == Empty) {
    Say(std::string(kPalette[selected].name) + " needs a tile under it");
  }
}

void LevelEditor::EraseHere() {
  lastPut = cursor;
  if (draft.Erase(cursor)) Edited();
}

void LevelEditor::Corner() {
  if (!marking) {
    marking = true;
    mark = cursor;
    return;
  }
  marking = false;
  const bool changed =
      tool == EditorTool::Line ? draft.FillLine(mark, cursor, selected) : draft.FillRectangle(mark, cursor, selected);
  if (changed) Edited();
}

std::vector<HexPos> LevelEditor::PendingCells() const {
  if (!marking) return {};
  return tool == EditorTool::Line ? LevelDraft::LineCells(mark, cursor) : LevelDraft::RectangleCells(mark, cursor);
}

// The solution is played on the level as the game plays it (a small level moved to the middle),
// a move at a time, from the proof's moves.
void LevelEditor::StartSolution() {
  if (report.state != ProofState::Winnable) {
    Say(report.state == ProofState::Searching ? "Wait for the proof to find the best solution"
                                              : "No solution: the level is not proven winnable");
    return;
  }
  solutionLevel = std::make_unique<Puzzle>(draft.Playable());
  solutionMoves = report.solution;
  solutionMade = 0;
  solutionClock = 0.0;
  sceneStale = true;
  std::printf("level editor: showing the solution %s\n", solutionMoves.c_str());
  std::fflush(stdout);
}

void LevelEditor::StopSolution() {
  solutionLevel.reset();
  sceneStale = true;
}

void LevelEditor::ShiftLevel(HexDir dir) {
  if (!draft.Shift(dir)) {
    Say("The level cannot move further that way");
    return;
  }
  // The cursor stays on what it pointed at, and a marked corner with it.
  MoveCursor(dir);
  if (marking && IsInGrid(Step(mark, dir))) mark = Step(mark, dir);
  Edited();
}

void LevelEditor::Act(EditorButton button) {
  switch (button) {
    case EditorButton::Pen:
    case EditorButton::Line:
    case EditorButton::Rectangle:
      tool = button == EditorButton::Pen    ? EditorTool::Pen
             : button == EditorButton::Line ? EditorTool::Line
                                            : EditorTool::Rectangle;
      marking = false;
      break;
    case EditorButton::MoveNorthWest: ShiftLevel(NorthWest); break;
    case EditorButton::MoveNorth: ShiftLevel(North); break;
    case EditorButton::MoveNorthEast: ShiftLevel(NorthEast); break;
    case EditorButton::MoveSouthWest: ShiftLevel(SouthWest); break;
    case EditorButton::MoveSouth: ShiftLevel(South); break;
    case EditorButton::MoveSouthEast: ShiftLevel(SouthEast); break;
    case EditorButton::Help: showingHelp = true; break;
    case EditorButton::Undo:
      if (draft.Undo()) Edited();
      break;
    case EditorButton::Redo:
      if (draft.Redo()) Edited();
      break;
    case EditorButton::Name:
      // The name is typed afresh; Escape gives the old one back.
      naming = true;
      nameBefore = draft.name;
      draft.name.clear();
      break;
    case EditorButton::Save: Save(); break;
    case EditorButton::Code:
      shownCode = ShareCode();
      if (!shownCode.empty()) {
        std::printf("level editor: share code %s\n", shownCode.c_str());
        std::fflush(stdout);
      }
      break;
    case EditorButton::Solution: StartSolution(); break;
    case EditorButton::TestPlay:
      host.TestPlay(draft.File(report.state == ProofState::Winnable ? report.bestScore : 0), draft.name);
      break;
    case EditorButton::Title: host.LeaveEditor(); break;
    case EditorButton::Count: break;
  }
}

std::string LevelEditor::ShareCode() {
  switch (report.state) {
    case ProofState::Winnable: break;
    case ProofState::Searching:
    case ProofState::Cancelled: Say("Wait for the proof: only a winnable level is shared"); return std::string();
    case ProofState::Unwinnable:
    case ProofState::TooBig: Say("A draft is not shared: the level must be proven winnable"); return std::string();
  }
  ShareCodeError error = ShareCodeError::None;
  std::string code = EncodeShareCode(draft.File(report.bestScore), &error);
  if (code.empty()) Say(ShareCodeMessage(error));
  return code;
}

// A proven level's share code is written beside it, for the player to copy and send; a
// draft's save takes an old code away, since that level is no longer the one saved.
void LevelEditor::Save() {
  const bool proven = report.state == ProofState::Winnable;
  FileStatus status = SaveOwnLevel(files, draft.name, draft.File(proven ? report.bestScore : 0));
  if (status == FileStatus::kOk) status = SaveOwnLevelCode(files, draft.name, proven ? ShareCode() : std::string());
  if (status != FileStatus::kOk) {
    Say(std::string("Could not save: ") + FileStatusText(status));
  } else if (proven) {
    Say("Saved as " + OwnLevelPath(draft.name) + ", par " + std::to_string(report.bestScore) + ", code beside it");
  } else {
    Say("Saved as " + OwnLevelPath(draft.name) + " (a draft: not proven winnable)");
  }
}

// The answer goes to the log too, for scripts that drive the editor with no screen to read.
void LevelEditor::LogProof() const {
  switch (report.state) {
    case ProofState::Winnable:
      std::printf("level editor: winnable in %d moves, best score %d, difficulty %.1f\n", report.moves,
                  report.bestScore, report.difficulty);
      break;
    case ProofState::Unwinnable: std::printf("level editor: cannot be won\n"); break;
    case ProofState::TooBig: std::printf("level editor: too big to prove\n"); break;
    case ProofState::Searching:
    case ProofState::Cancelled: return;
  }
  std::fflush(stdout);
}

void LevelEditor::Say(const std::string& text) {
  std::printf("level editor: %s\n", text.c_str());
  std::fflush(stdout);
  notice = text;
  noticeAge = 0.0;
}

void LevelEditor::Edited() {
  if (proof) {
    proof->Cancel();
    cancelled.push_back(std::move(proof));
  }
  const Puzzle playable = draft.Playable();
  proof = std::make_unique<LevelProof>(playable);
  report = proof->Report();
  sceneStale = true;
}

void LevelEditor::Update(double seconds) {
  clock += seconds;
  if (!notice.empty() && (noticeAge += seconds) > kNoticeSeconds) notice.clear();
  if (solutionLevel) {
    solutionClock += seconds;
    const int total = static_cast<int>(solutionMoves.size());
    if (solutionMade < total && solutionClock >= kSolutionStepSeconds) {
      solutionClock = 0.0;
      const char m = solutionMoves[static_cast<size_t>(solutionMade++)];
      solutionLevel->Move(m == 'j' ? None : m - '0');
      sceneStale = true;
    } else if (solutionMade >= total && solutionClock >= kSolutionEndSeconds) {
      StopSolution();
    }
  }
  if (sceneStale) BuildScene();
  FollowCursor();
  const double start = Seconds();
  auto keepGoing = [start] { return Seconds() - start < kSliceSeconds; };
  if (proof) {
    proof->Work(keepGoing);
    const ProofState before = report.state;
    report = proof->Report();
    if (report.state != before) LogProof();
  }
  for (size_t i = 0; i < cancelled.size();) {
    cancelled[i]->Work(keepGoing);
    if (cancelled[i]->Idle()) {
      cancelled.erase(cancelled.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

// Every cell's item and tile and Pim at the start, as the game schedules a level's scene.
void LevelEditor::BuildScene() {
  sceneStale = false;
  scene = std::make_unique<Timeline>();
  const Puzzle& level = ShownLevel();
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const HexPos p{x, y};
      scene->ListFor(p, true).AddStage(new ItemRender(level.GetItem(p), level.GetTile(p) == Empty, p), 0.0);
      scene->ListFor(p, false).AddStage(new TileRender(level.GetTile(p), p, 0), 0.0);
    }
  }
  scene->playerList.AddStage(
      new PlayerRender(level.playerPos.x, level.playerPos.y, level.IsRaised(level.playerPos) ? 1 : 0, false), 0.0);
}

// The view scrolls, as the world map's does, to keep the cursor well inside the window.
void LevelEditor::FollowCursor() {
  // A shown solution is followed by Pim instead.
  const HexPos followed = solutionLevel ? solutionLevel->playerPos : cursor;
  const int sx = HexScreenX(followed) - viewX;
  const int sy = HexScreenY(followed) - viewY;
  if (sx < kMarginX) viewX -= kMarginX - sx;
  if (sx > kViewWidth - kMarginX) viewX += sx - (kViewWidth - kMarginX);
  if (sy < kMarginTop) viewY -= kMarginTop - sy;
  if (sy > 480 - kMarginBottom) viewY += sy - (480 - kMarginBottom);
  if (entered) SetViewScroll(viewX, viewY);
}
