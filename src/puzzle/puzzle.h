// One loaded level and the rules played on it: the grid, the per-attempt values, moves, undo and lasers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/hex.h"
#include "puzzle/laser_hits.h"
#include "puzzle/level_view.h"
#include "puzzle/stage_sink.h"
#include "puzzle/undo_record.h"

// The number of moves that can be taken back: the classic limit, the default.
constexpr int kUndoDepth = 3;
// An undo depth no level reaches: every move of the attempt can be taken back.
constexpr int kUnlimitedUndo = 1 << 30;

// Counts the hops of every move; its lowest bit picks the step pose of the next hop.
extern thread_local int stepParity;

// The level fields and rules operations. The game's HexPuzzle derives from it; the level tool,
// the solver and the tests use it directly. Every cell change of a move goes through SetTile and
// SetItem, which keep tileCount and the undo record right and schedule the tile or item stage.
// Stages are never created here: they go through stageSink, which is never null.
class Puzzle {
 public:
  Puzzle();
  virtual ~Puzzle();
  Puzzle(const Puzzle&) = default;
  Puzzle& operator=(const Puzzle&) = default;

  // --- Level fields, indexed by CellIndex (x-major). ---
  // World-map cells only: the name of the level the cell opens. No value = no name, which is
  // distinct from an empty name. Each cell owns its string.
  std::optional<std::string> levelNames[kCellCount];
  int tiles[kCellCount];
  int items[kCellCount];
  // Cells per tile type; equals a count of tiles whenever every change goes through SetTile.
  int tileCount[kTileTypeCount];
  int par = 0;
  int auxValue = 0;  // read and written with the level, not consulted by the rules
  HexPos playerPos;

  // --- Per-attempt fields. ---
  int antiIceCount = 0;
  int jumpCount = 0;
  int score = 0;  // 1 per accepted move plus 10 per non-green tile destroyed
  bool dead = false;
  bool won = false;
  // Counts the changes of position (accepted moves, undos, new attempts), so that whoever
  // follows the position can tell it changed without comparing the cells.
  unsigned positionChanges = 0;
  // The playback clock and the rules' scheduling cursor, in seconds.
  double timeNow = 0.0;
  // The window the level is drawn in, set by SetUpLevel as the game shows the level: a boat
  // bursts when it would float out of it, so the rules (and the solver's answers) depend on it.
  LevelView drawnWindow{0, 0};
  // The time a pending undo rewinds to; -1.0 when none.
  double rewindTarget = -1.0;
  // How many moves undo can take back (kUndoDepth or kUnlimitedUndo); past it the oldest record
  // is dropped. Lowering it drops the oldest records at the next move.
  int undoDepth = kUndoDepth;
  // Records 0 .. undoCount - 1 are valid, the newest last; record undoCount is the one a move
  // in progress fills. Grows by one record per move when the depth allows (about a kilobyte).
  std::vector<UndoRecord> undoRecords;
  int undoCount = 0;
  // The hit list of the laser shot in progress; only one shot is ever in progress.
  LaserHits laserHits;

  // Where stages go; never null (the shared NullStageSink unless the game sets its own).
  // The sink is not owned.
  StageSink* stageSink;
  // Points the rules at sink, or at the shared NullStageSink when sink is null.
  void SetStageSink(StageSink* sink);

  // --- Level model. ---
  // The tile at the cell; Empty outside the grid. (These four run in every step of the
  // solver's search, so they are inline.)
  int GetTile(HexPos p) const { return IsInGrid(p) ? tiles[CellIndex(p)] : Empty; }
  // The item at the cell; NoItem outside the grid.
  int GetItem(HexPos p) const { return IsInGrid(p) ? items[CellIndex(p)] : NoItem; }
  int CountOf(int tileType) const { return (tileType >= 0 && tileType < kTileTypeCount) ? tileCount[tileType] : 0; }
  bool IsRaised(HexPos p) const { return TileHeight(GetTile(p)) == 1; }
  // Changes one cell's tile (nothing outside the grid or when unchanged), recording its old
  // state in the move's undo record and scheduling a TileRender at timeNow when asked.
  void SetTile(HexPos p, int type, bool animate, bool record);
  // The same for the cell's item, with an ItemRender.
  void SetItem(HexPos p, int item, bool animate, bool record);
  // Sets (name non-null) or clears (null) the cell's level name. With takeOwnership the string
  // was allocated with new[] and is released here; otherwise it is copied.
  void SetLevelName(HexPos p, const char* name, bool takeOwnership, bool refreshMarker);
  // The cell's level name, null when it has none (or lies outside the grid).
  const char* LevelName(HexPos p) const;
  // Removes every level name without scheduling anything (the reader does this first).
  void ClearLevelNames();
  // Every tile Empty, every item NoItem and every level name removed; tileCount follows.
  void ClearLevel();
  // Resets the per-attempt values for a fresh attempt: score, undoCount, dead, won, antiIceCount,
  // jumpCount cleared, rewindTarget -1, tileCount recounted, drawnWindow centred on the level. The game's override also
  // schedules the new scene and must call this.
  virtual void SetUpLevel();
  // True on the world map, where Move refuses to act; the game answers with its mapMode.
  virtual bool IsWorldMap() const { return false; }

  // --- Moves. ---
  // Whether a move in dir would be made: NotPlaying when no move can be (level over, world map,
  // not a move), Blocked when this one cannot (water or a wall ahead, no jump left). Move asks
  // this and nothing else before acting, so the solver can skip refused moves by asking it too.
  enum class MoveCheck { Allowed, NotPlaying, Blocked };
  MoveCheck CheckMove(HexDir dir) const;
  // A step in dir (0..5) or a jump in place (None). True when the move was made.
  bool Move(HexDir dir);

  // --- Searching. ---
  // What a search move changed: the cells as they were before (in the order of their changes;
  // a cell changed twice is listed twice) and the values the move started from.
  struct SearchUndo {
    std::vector<UndoEntry> cells;
    HexPos position;
    int antiIce = 0;
    int jumps = 0;
    int score = 0;
  };
  // The move Move makes, for a search: the same rules on the same code, with the same outcome
  // (cells, character, pickups, score, loss and win), but checked once, with no stages, no
  // timing and no undo record; the changes are listed in *undo instead. True when made.
  bool SearchMove(HexDir dir, SearchUndo* undo);
  // Takes back the search move undo lists (made when the level was neither lost nor won).
  void UndoSearchMove(const SearchUndo& undo);

  // --- Tile reactions shared by moves and lasers. ---
  // Flattens colour walls whose colour has run out and detects the win.
  void CheckColourWalls();
  // Turns every tile of type a into b; returns the number of cells changed.
  int ConvertTiles(int a, int b);
  // Exchanges types a and b over the grid; returns the number of cells changed.
  int SwapTiles(int a, int b);

  // --- Lasers. ---
  // Fires from origin in dir (None: all six) with beams starting at tb; an outermost shot
  // (nested false) then destroys what was hit.
  void FireLaser(HexPos origin, HexDir dir, bool nested, double tb);
  // Places the drawing of beam bits over a cell at tb; false when the cell lies outside the grid.
  bool DrawBeam(HexPos cell, int bits, double tb);
  // 10 points when the cell's tile is not Empty, Green or GreenWall.
  void AddNonGreenPenalty(HexPos cell);

  // --- Undo. ---
  // Takes the newest move back and starts the backwards playback.
  void Undo();
  // Sets undoDepth; a lower depth drops the oldest records beyond it at once.
  void SetUndoDepth(int depth);
  // Puts the record's cells and values back into the level, without stages or recording.
  void RestoreRecord(const UndoRecord& record);
  // Completes a pending backwards playback at once.
  void FinishRewind();

  // The wall-sinking delays draw from this generator (0..255 per cell); tests may seed it.
  uint32_t wallRandomState = 0x2545F491u;

 private:
  // The working values of one Move call, shared with the reactions.
  struct MoveWork {
    HexDir dir = None;
    double t0 = 0.0;
    double tEnd = 0.0;
    bool startRaised = false;
    HexPos from;
    HexPos to;
    HexDir facing = South;
  };

  // True between opening and closing the record of a move in progress; SetTile and SetItem
  // record only then.
  bool undoRecordOpen = false;
  // Set during a search move: the changes are listed here, and nothing is drawn or timed.
  SearchUndo* searchUndo = nullptr;
  // Whether the move in progress is shown (Move), so its stages and their timing are made.
  bool Drawn() const { return searchUndo == nullptr; }

  void OpenUndoRecord(HexDir dir);
  void CloseUndoRecord(double endTime);
  void AddUndoEntry(HexPos p);
  void TurnTowards(MoveWork& w);
  void Hop(MoveWork& w);
  void LeaveReaction(MoveWork& w);
  // Applies the landing reaction of the tile at w.to; true when the hop loop continues.
  bool LandingReaction(MoveWork& w);
  bool BounceOnTrampoline(MoveWork& w);
  void RotateNeighbours(MoveWork& w);
  void FireFromLanding(MoveWork& w);
  bool SlideOnIce(MoveWork& w);
  void BuildAround(MoveWork& w);
  void FloatBoat(MoveWork& w);
  void ToggleLift(MoveWork& w);
  void FinishMove(MoveWork& w);
  int NextWallDelay();
  // A PlayerRender field set for a hop from one cell to another, with the hop constructor's
  // duration and gait 0.
  PlayerStage HopStage(HexDir facing, HexPos from, int fromHeight, HexPos to, int toHeight) const;
};
