// The level model: cell access, cell changes with their undo entries and stages, level names, set-up.
#include "puzzle/puzzle.h"

#include <cstring>

// Keeps the grid, its tile counters and its undo data in step while a level is played or searched.
// SetTile and SetItem ignore unchanged cells, save the old cell through AddUndoEntry when asked,
// write the new value and then hand a stage to the sink. AddUndoEntry sends the old cell to the
// search list during a search, otherwise to the open undo record. SetUpLevel derives its counters
// and window from the grid, so the cells must be filled before it runs.
thread_local int stepParity = 0;

Puzzle::Puzzle() : undoRecords(kUndoDepth), stageSink(&NullStageSink::Shared()) {
  for (int i = 0; i < kCellCount; ++i) {
    tiles[i] = Empty;
    items[i] = NoItem;
  }
  for (int t = 0; t < kTileTypeCount; ++t) tileCount[t] = 0;
  tileCount[Empty] = kCellCount;
}

Puzzle::~Puzzle() = default;

void Puzzle::SetStageSink(StageSink* sink) { stageSink = sink ? sink : &NullStageSink::Shared(); }

void Puzzle::AddUndoEntry(HexPos p) {
  if (searchUndo != nullptr) {
    // No grid check is needed here, because SetTile and SetItem return before calling with an
    // outside cell.
    const int i = CellIndex(p);
    searchUndo->cells.push_back(UndoEntry{p.x, p.y, tiles[i], items[i]});
    return;
  }
  if (!undoRecordOpen || !IsInGrid(p)) return;
  const int i = CellIndex(p);
  undoRecords[undoCount].AddEntry(UndoEntry{p.x, p.y, tiles[i], items[i]});
}

void Puzzle::SetTile(HexPos p, int type, bool animate, bool record) {
  if (!IsInGrid(p)) return;
  const int i = CellIndex(p);
  const int old = tiles[i];
  if (old == type) return;
  // Tile values outside 0..16 never reach the grid through the reader; guard the counters anyway.
  if (old >= 0 && old < kTileTypeCount) --tileCount[old];
  if (type >= 0 && type < kTileTypeCount) ++tileCount[type];
  // Must come before the write below: AddUndoEntry reads the old tile straight from the grid.
  if (record) AddUndoEntry(p);
  tiles[i] = type;
  if (animate && Drawn()) stageSink->AddTileRender(type, p, 0, timeNow);
}

void Puzzle::SetItem(HexPos p, int item, bool animate, bool record) {
  if (!IsInGrid(p)) return;
  const int i = CellIndex(p);
  if (items[i] == item) return;
  if (record) AddUndoEntry(p);
  items[i] = item;
  if (animate && Drawn()) stageSink->AddItemRender(item, tiles[i] == Empty ? 1 : 0, p, timeNow);
}

void Puzzle::SetLevelName(HexPos p, const char* name, bool takeOwnership, bool refreshMarker) {
  if (!IsInGrid(p)) {
    // An owned string is released on this path too, so the caller gives it up whether or not the
    // cell exists.
    if (takeOwnership) delete[] name;
    return;
  }
  const int i = CellIndex(p);
  if (name) {
    levelNames[i] = std::string(name);
    if (takeOwnership) delete[] name;
  } else {
    levelNames[i].reset();
  }
  // Clearing a name schedules the item whatever refreshMarker says; that flag matters only while a
  // name remains.
  if (!levelNames[i]) {
    // The map marker gives way to the plain item.
    stageSink->AddItemRender(items[i], tiles[i] == Empty ? 1 : 0, p, timeNow);
  } else if (refreshMarker) {
    stageSink->RefreshLevelMarker(p);
  }
}

const char* Puzzle::LevelName(HexPos p) const {
  if (!IsInGrid(p)) return nullptr;
  const auto& name = levelNames[CellIndex(p)];
  return name ? name->c_str() : nullptr;
}

void Puzzle::ClearLevelNames() {
  for (auto& name : levelNames) name.reset();
}

void Puzzle::ClearLevel() {
  ClearLevelNames();
  for (int i = 0; i < kCellCount; ++i) {
    tiles[i] = Empty;
    items[i] = NoItem;
  }
  for (int t = 0; t < kTileTypeCount; ++t) tileCount[t] = 0;
  tileCount[Empty] = kCellCount;
}

void Puzzle::SetUpLevel() {
  ++positionChanges;
  score = 0;
  undoCount = 0;
  undoRecordOpen = false;
  rewindTarget = -1.0;
  dead = false;
  won = false;
  jumpCount = 0;
  antiIceCount = 0;
  for (int t = 0; t < kTileTypeCount; ++t) tileCount[t] = 0;
  for (int i = 0; i < kCellCount; ++i) {
    // Recounting from the cells also covers tiles that were written without SetTile.
    if (tiles[i] >= 0 && tiles[i] < kTileTypeCount) ++tileCount[tiles[i]];
  }
  // The world map scrolls, but no move is made there, so the level's centred view serves both.
  drawnWindow = ComputeLevelView(*this, false);
}

int Puzzle::NextWallDelay() {
  // xorshift32: cheap, deterministic per puzzle, and the solver never needs it to be random.
  uint32_t s = wallRandomState;
  // A state of zero would stay zero through all three shifts, so a seed must be non-zero.
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  wallRandomState = s;
  return static_cast<int>(s & 255u);
}

PlayerStage Puzzle::HopStage(HexDir facing, HexPos from, int fromHeight, HexPos to, int toHeight) const {
  PlayerStage s;
  s.facing = facing;
  s.fromPos = from;
  s.fromHeight = fromHeight;
  s.toPos = to;
  s.toHeight = toHeight;
  const int dx = from.x > to.x ? from.x - to.x : to.x - from.x;
  const int dy = from.y > to.y ? from.y - to.y : to.y - from.y;
  const int d = dx > dy ? dx : dy;
  // The larger axis distance picks the time: staying put takes 0, a neighbouring cell 0.4 and
  // anything farther 0.6 seconds. From (3,4) to (5,2) the distance is 2, which gives 0.6.
  s.duration = d == 0 ? 0.0 : (d > 1 ? 0.4 * 1.5 : 0.4);
  s.gait = 0;
  s.dead = dead;
  return s;
}
