// Dijkstra's search on score over compact level states, run on the real rules with no stages.
#include "puzzle/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <queue>
#include <utility>
#include <vector>

#include "puzzle/puzzle.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr int kMoveCount = 7;  // six steps, then the jump in place
constexpr uint32_t kNoState = std::numeric_limits<uint32_t>::max();
constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();

HexDir MoveDir(int m) { return m < 6 ? m : None; }
char MoveChar(int m) { return m < 6 ? static_cast<char>('0' + m) : kJumpMoveChar; }

// Flags byte of a state key.
constexpr uint8_t kDeadFlag = 1;
constexpr uint8_t kWonFlag = 2;

struct Edge {
  uint32_t child;
  uint16_t cost;
  uint8_t move;
};

enum class SearchEnd { GoalFound, Exhausted, StateLimit, NeedsCell };

// The level state as the search sees it: one byte per live cell (tile | item << 5), then the
// player's cell, the pickups carried and the dead and won flags, padded to whole words.
// Live cells are the cells a move may change; a cell outside the set that changes after all
// is added and the search starts again (see RunWithGrowingLiveSet).
class StateSpace {
 public:
  StateSpace(const Puzzle& start, const std::vector<int>& live)
      : puzzle(start), worldMap(start.IsWorldMap()), liveCells(live) {
    puzzle.SetStageSink(nullptr);
    for (int& s : slotOf) s = -1;
    for (size_t k = 0; k < liveCells.size(); ++k) slotOf[liveCells[k]] = static_cast<int>(k);
    tailOffset = static_cast<int>(liveCells.size());
    keyWords = (tailOffset + kTailBytes + 7) / 8;
    current.assign(keyWords, 0);
    EncodeFull(current.data());
  }

  int KeyWords() const { return keyWords; }
  // The dead and won flags of a key.
  uint8_t Flags(const uint64_t* key) const { return reinterpret_cast<const uint8_t*>(key)[tailOffset + 6]; }

  // The key of the puzzle as it stands.
  void EncodeFull(uint64_t* key) const {
    std::memset(key, 0, keyWords * 8);
    uint8_t* b = reinterpret_cast<uint8_t*>(key);
    for (size_t k = 0; k < liveCells.size(); ++k) b[k] = CellByte(liveCells[k]);
    EncodeTail(b);
  }

  // Brings the puzzle into the state of key, changing only the cells that differ.
  void Load(const uint64_t* key) {
    const uint8_t* want = reinterpret_cast<const uint8_t*>(key);
    uint8_t* have = reinterpret_cast<uint8_t*>(current.data());
    for (int w = 0; w < keyWords; ++w) {
      if (key[w] == current[w]) continue;
      for (int k = w * 8; k < w * 8 + 8 && k < tailOffset; ++k) {
        if (want[k] == have[k]) continue;
        const int cell = liveCells[k];
        const HexPos p{cell / kGridSize, cell % kGridSize};
        puzzle.SetTile(p, want[k] & 31, false, false);
        puzzle.SetItem(p, (want[k] >> 5) & 3, false, false);
      }
    }
    std::memcpy(current.data(), key, keyWords * 8);
    const uint8_t* t = want + tailOffset;
    puzzle.playerPos = HexPos{static_cast<int8_t>(t[0]), static_cast<int8_t>(t[1])};
    puzzle.antiIceCount = t[2] | t[3] << 8;
    puzzle.jumpCount = t[4] | t[5] << 8;
    puzzle.dead = (t[6] & kDeadFlag) != 0;
    puzzle.won = (t[6] & kWonFlag) != 0;
    puzzle.score = 0;
    puzzle.undoCount = 0;
    puzzle.rewindTarget = -1.0;
  }

  // Makes move m from the loaded state. Returns false when the rules refuse it. Otherwise the
  // successor's key is in childKey, its cost in cost, and the puzzle is back in the loaded
  // state; missingCell is set (>= 0) when the move changed a cell outside the live set.
  bool TryMove(int m, uint64_t* childKey, int& cost, int& missingCell) {
    missingCell = -1;
    if (worldMap) return false;  // the copy is a plain Puzzle: keep the level's own refusal
    const HexDir dir = MoveDir(m);
    // The refusals of a move, checked here so that refused moves cost nothing.
    if (dir == None) {
      if (puzzle.jumpCount == 0) return false;
    } else {
      const HexPos to = Step(puzzle.playerPos, dir);
      const int tile = puzzle.GetTile(to);
      if (tile == Empty) return false;
      if (TileHeight(tile) == 1 && !puzzle.IsRaised(puzzle.playerPos)) return false;
    }
    puzzle.score = 0;
    if (!puzzle.Move(dir)) return false;
    cost = puzzle.score;
    const UndoRecord& record = puzzle.undoRecords[puzzle.undoCount - 1];
    std::memcpy(childKey, current.data(), keyWords * 8);
    uint8_t* b = reinterpret_cast<uint8_t*>(childKey);
    for (const UndoEntry& e : record.entries) {
      const int cell = CellIndex(HexPos{e.x, e.y});
      const int slot = slotOf[cell];
      if (slot < 0) {
        missingCell = cell;
        continue;
      }
      b[slot] = CellByte(cell);
    }
    EncodeTail(b);
    puzzle.RestoreRecord(record);
    puzzle.undoCount = 0;
    puzzle.score = 0;
    return true;
  }

 private:
  static constexpr int kTailBytes = 7;

  uint8_t CellByte(int cell) const { return static_cast<uint8_t>(puzzle.tiles[cell] | puzzle.items[cell] << 5); }

  void EncodeTail(uint8_t* b) const {
    uint8_t* t = b + tailOffset;
    t[0] = static_cast<uint8_t>(puzzle.playerPos.x);
    t[1] = static_cast<uint8_t>(puzzle.playerPos.y);
    t[2] = static_cast<uint8_t>(puzzle.antiIceCount);
    t[3] = static_cast<uint8_t>(puzzle.antiIceCount >> 8);
    t[4] = static_cast<uint8_t>(puzzle.jumpCount);
    t[5] = static_cast<uint8_t>(puzzle.jumpCount >> 8);
    t[6] = static_cast<uint8_t>((puzzle.dead ? kDeadFlag : 0) | (puzzle.won && !puzzle.dead ? kWonFlag : 0));
  }

  Puzzle puzzle;
  bool worldMap;
  std::vector<int> liveCells;
  int slotOf[kCellCount];
  int tailOffset = 0;
  int keyWords = 0;
  std::vector<uint64_t> current;  // the key of the state the puzzle holds
};

uint64_t HashKey(const uint64_t* key, int words) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int w = 0; w < words; ++w) {
    h = (h ^ key[w]) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return h;
}

// Large allocations for the search's tables. On Linux they ask for huge pages: the
// search touches hundreds of megabytes at random, and page faults would otherwise cost as much
// as the search itself.
constexpr size_t kHugePage = size_t(2) << 20;

struct LargeFree {
  void operator()(void* p) const { std::free(p); }
};

// The memory is zeroed only when asked.
void* AllocateLarge(size_t bytes, bool zeroed) {
  bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, bytes);
  if (!p) throw std::bad_alloc();
#ifdef __linux__
  madvise(p, bytes, MADV_HUGEPAGE);
#endif
  if (zeroed) std::memset(p, 0, bytes);
  return p;
}

// Per-state values in fixed blocks: growing never moves what is stored, and a state's values
// stay where they are for the whole search.
template <typename T>
class ChunkedArray {
 public:
  static constexpr size_t kBlock = size_t(1) << 18;

  explicit ChunkedArray(size_t width = 1) : width(width) {}

  size_t Size() const { return size; }
  T* At(size_t i) { return blocks[i / kBlock].get() + (i % kBlock) * width; }
  const T* At(size_t i) const { return blocks[i / kBlock].get() + (i % kBlock) * width; }
  T& operator[](size_t i) { return *At(i); }
  const T& operator[](size_t i) const { return *At(i); }

  // Appends one element of width values; returns its index.
  size_t Append() {
    if (size % kBlock == 0) blocks.emplace_back(static_cast<T*>(AllocateLarge(kBlock * width * sizeof(T), false)));
    return size++;
  }
  size_t Bytes() const { return blocks.size() * kBlock * width * sizeof(T) + blocks.capacity() * sizeof(void*); }

 private:
  size_t width;
  size_t size = 0;
  std::vector<std::unique_ptr<T[], LargeFree>> blocks;
};

// The stored states: their keys, an open-addressing index over them, and the search's
// distance, parent and move per state. Nothing is allocated per state.
class StateStore {
 public:
  explicit StateStore(int words) : keyWords(words), keys(static_cast<size_t>(words)) { Rehash(1u << 16); }

  size_t Count() const { return keys.Size(); }
  const uint64_t* Key(uint32_t s) const { return keys.At(s); }

  // The state's index; inserted is set when it is new (its distance is then kUnreached).
  uint64_t Hash(const uint64_t* key) const { return HashKey(key, keyWords); }

  bool SameKey(const uint64_t* a, const uint64_t* b) const {
    uint64_t diff = 0;
    for (int w = 0; w < keyWords; ++w) diff |= a[w] ^ b[w];
    return diff == 0;
  }

  // Starts loading the table slot a key with hash h is looked up in.
  void Prefetch(uint64_t h) const { __builtin_prefetch(&table[static_cast<uint32_t>(h) & mask]); }

  // h is Hash(key).
  uint32_t Intern(const uint64_t* key, uint64_t h, bool& inserted) {
    // A table entry holds the state's index + 1 in its low half and the hash's high half above,
    // so that most mismatches are seen without touching the key.
    const uint64_t tag = h & 0xFFFFFFFF00000000ull;
    uint32_t slot = static_cast<uint32_t>(h) & mask;
    for (;; slot = (slot + 1) & mask) {
      const uint64_t entry = table[slot];
      if (entry == 0) break;
      if ((entry & 0xFFFFFFFF00000000ull) != tag) continue;
      const uint32_t s = static_cast<uint32_t>(entry) - 1;
      if (SameKey(Key(s), key)) {
        inserted = false;
        return s;
      }
    }
    const uint32_t s = static_cast<uint32_t>(keys.Append());
    std::memcpy(keys.At(s), key, keyWords * 8);
    dist.Append();
    parent.Append();
    move.Append();
    dist[s] = kUnreached;
    parent[s] = kNoState;
    move[s] = 0;
    table[slot] = tag | (s + 1);
    inserted = true;
    if (Count() * 10 > static_cast<size_t>(tableSize) * 7) Rehash(tableSize * 2);
    return s;
  }

  size_t Bytes() const {
    return keys.Bytes() + dist.Bytes() + parent.Bytes() + move.Bytes() + static_cast<size_t>(tableSize) * 8;
  }

  ChunkedArray<int32_t> dist;
  ChunkedArray<uint32_t> parent;
  ChunkedArray<uint8_t> move;

 private:
  void Rehash(uint32_t size) {
    std::unique_ptr<uint64_t[], LargeFree> old(table.release());
    const uint32_t oldSize = tableSize;
    table.reset(static_cast<uint64_t*>(AllocateLarge(size * sizeof(uint64_t), true)));
    tableSize = size;
    mask = size - 1;
    for (uint32_t k = 0; k < oldSize; ++k) {
      const uint64_t entry = old[k];
      if (entry == 0) continue;
      uint32_t slot = static_cast<uint32_t>(HashKey(Key(static_cast<uint32_t>(entry) - 1), keyWords)) & mask;
      while (table[slot] != 0) slot = (slot + 1) & mask;
      table[slot] = entry;
    }
  }

  int keyWords;
  ChunkedArray<uint64_t> keys;
  // (hash high half << 32) | (state index + 1); 0 = free. tableSize is a power of two.
  std::unique_ptr<uint64_t[], LargeFree> table;
  uint32_t tableSize = 0;
  uint32_t mask = 0;
};

// One run of Dijkstra's search over a fixed live-cell set.
class Search {
 public:
  Search(const Puzzle& start, const std::vector<int>& live, const SolverOptions& opts, bool stats)
      : space(start, live), store(space.KeyWords()), options(opts), recordEdges(stats), stopAtGoal(!stats) {
    childKeys.assign(static_cast<size_t>(space.KeyWords()) * kMoveCount, 0);
  }

  static constexpr size_t kLookAhead = 8;

  SearchEnd Run() {
    std::vector<uint64_t> startKey(space.KeyWords());
    space.EncodeFull(startKey.data());
    bool inserted = false;
    const uint32_t s0 = store.Intern(startKey.data(), store.Hash(startKey.data()), inserted);
    store.dist[s0] = 0;
    Push(0, s0);
    for (size_t g = 0; g < buckets.size(); ++g) {
      for (size_t k = 0; k < buckets[g].size(); ++k) {
        // The states of a bucket lie anywhere in memory: start loading the ones a little ahead.
        if (k + kLookAhead < buckets[g].size()) {
          const uint32_t ahead = buckets[g][k + kLookAhead];
          __builtin_prefetch(&store.dist[ahead]);
          __builtin_prefetch(store.Key(ahead));
        }
        const uint32_t s = buckets[g][k];
        if (store.dist[s] != static_cast<int32_t>(g)) continue;  // reached more cheaply since
        const uint8_t flags = space.Flags(store.Key(s));
        if (flags & kWonFlag) {
          if (goal == kNoState) goal = s;
          if (stopAtGoal) return SearchEnd::GoalFound;
          continue;
        }
        if (flags & kDeadFlag) continue;
        const SearchEnd end = Expand(s, static_cast<int>(g));
        if (end != SearchEnd::Exhausted) return end;
      }
      std::vector<uint32_t>().swap(buckets[g]);
    }
    return goal != kNoState ? SearchEnd::GoalFound : SearchEnd::Exhausted;
  }

  std::string MovesTo(uint32_t s) const {
    std::string moves;
    for (; store.parent[s] != kNoState; s = store.parent[s]) moves += MoveChar(store.move[s]);
    return std::string(moves.rbegin(), moves.rend());
  }

  size_t Bytes() const {
    size_t b = store.Bytes() + edges.capacity() * sizeof(Edge) + edgeBegin.capacity() * 8 + buckets.capacity() * 24;
    return b + queuedBytes;
  }

  StateSpace space;
  StateStore store;
  SolverOptions options;
  bool recordEdges;
  bool stopAtGoal;
  uint32_t goal = kNoState;
  int missingCell = -1;
  uint64_t expanded = 0;
  std::vector<Edge> edges;
  // Per state: the first of its edges and their count (states never expanded have none).
  std::vector<uint64_t> edgeBegin;
  std::vector<std::vector<uint32_t>> buckets;  // states by tentative score
  size_t queuedBytes = 0;

 private:
  void Push(int g, uint32_t s) {
    if (static_cast<size_t>(g) >= buckets.size()) buckets.resize(static_cast<size_t>(g) + 1);
    const size_t before = buckets[g].capacity();
    buckets[g].push_back(s);
    queuedBytes += (buckets[g].capacity() - before) * 4;
  }

  SearchEnd Expand(uint32_t s, int g) {
    ++expanded;
    space.Load(store.Key(s));
    if (recordEdges) {
      if (edgeBegin.size() < store.Count()) edgeBegin.resize(store.Count(), 0);
      edgeBegin[s] = static_cast<uint64_t>(edges.size()) << 3;
    }
    // Make every move first and start loading their table slots, so that the cache misses of
    // the look-ups overlap.
    const int words = space.KeyWords();
    int childMove[kMoveCount], childCost[kMoveCount];
    uint64_t childHash[kMoveCount];
    int children = 0;
    for (int m = 0; m < kMoveCount; ++m) {
      uint64_t* key = childKeys.data() + static_cast<size_t>(children) * words;
      int cost = 0;
      int missing = -1;
      if (!space.TryMove(m, key, cost, missing)) continue;
      if (missing >= 0) {
        missingCell = missing;
        return SearchEnd::NeedsCell;
      }
      childMove[children] = m;
      childCost[children] = cost;
      childHash[children] = store.Hash(key);
      store.Prefetch(childHash[children]);
      ++children;
    }
    for (int k = 0; k < children; ++k) {
      bool inserted = false;
      const uint32_t c = store.Intern(childKeys.data() + static_cast<size_t>(k) * words, childHash[k], inserted);
      const int32_t d = g + childCost[k];
      if (d < store.dist[c]) {
        store.dist[c] = d;
        store.parent[c] = s;
        store.move[c] = static_cast<uint8_t>(childMove[k]);
        Push(d, c);
      }
      if (recordEdges) {
        const int cost = childCost[k] > 65535 ? 65535 : childCost[k];
        edges.push_back(Edge{c, static_cast<uint16_t>(cost), static_cast<uint8_t>(childMove[k])});
      }
      if (options.maxStates != 0 && store.Count() > options.maxStates) return SearchEnd::StateLimit;
    }
    if (recordEdges) edgeBegin[s] |= static_cast<uint64_t>(children);
    return SearchEnd::Exhausted;
  }

  std::vector<uint64_t> childKeys;  // the keys of one expansion's successors
};

// Cells a move may change, as far as can be seen before searching: every cell with a tile or
// an item, the neighbours of spinners and builders, and the water a boat could cross.
std::vector<int> InitialLiveCells(const Puzzle& p) {
  bool live[kCellCount] = {};
  for (int i = 0; i < kCellCount; ++i) {
    if (p.tiles[i] == Empty && p.items[i] == NoItem) continue;
    live[i] = true;
    const HexPos cell{i / kGridSize, i % kGridSize};
    const int tile = p.tiles[i];
    if (tile == Spinner || tile == Builder) {
      for (int d = 0; d < 6; ++d) {
        const HexPos n = Step(cell, d);
        if (IsInGrid(n)) live[CellIndex(n)] = true;
      }
    } else if (tile == Boat) {
      for (int d = 0; d < 6; ++d) {
        for (HexPos n = Step(cell, d); IsInGrid(n) && p.GetTile(n) == Empty; n = Step(n, d)) live[CellIndex(n)] = true;
      }
    }
  }
  std::vector<int> cells;
  for (int i = 0; i < kCellCount; ++i) {
    if (live[i]) cells.push_back(i);
  }
  return cells;
}

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs searches until one completes without meeting a cell outside its live set.
template <typename Finish>
void RunWithGrowingLiveSet(const Puzzle& start, const SolverOptions& options, bool stats, Finish finish) {
  std::vector<int> live = InitialLiveCells(start);
  size_t peak = 0;
  uint64_t expanded = 0;
  for (;;) {
    Search search(start, live, options, stats);
    const SearchEnd end = search.Run();
    expanded += search.expanded;
    if (search.Bytes() > peak) peak = search.Bytes();
    if (end == SearchEnd::NeedsCell) {
      // Whatever reached the cell (a builder, a spinner, a boat) tends to reach its neighbours
      // next, so they join too, saving further restarts. The set stays sorted by cell.
      const HexPos cell{search.missingCell / kGridSize, search.missingCell % kGridSize};
      for (int d = -1; d < 6; ++d) {
        const HexPos n = Step(cell, d);
        if (!IsInGrid(n)) continue;
        const auto at = std::lower_bound(live.begin(), live.end(), CellIndex(n));
        if (at == live.end() || *at != CellIndex(n)) live.insert(at, CellIndex(n));
      }
      continue;
    }
    finish(search, end, expanded, peak);
    return;
  }
}

SolveStatus StatusOf(SearchEnd end) {
  switch (end) {
    case SearchEnd::GoalFound: return SolveStatus::Solved;
    case SearchEnd::StateLimit: return SolveStatus::StateLimit;
    default: return SolveStatus::Unsolvable;
  }
}

}  // namespace

SolveResult SolveLevel(const Puzzle& start, const SolverOptions& options) {
  const auto t0 = std::chrono::steady_clock::now();
  SolveResult result;
  RunWithGrowingLiveSet(start, options, false, [&](Search& search, SearchEnd end, uint64_t expanded, size_t peak) {
    result.status = StatusOf(end);
    if (result.status == SolveStatus::Solved) {
      result.optimum = search.store.dist[search.goal];
      result.moves = search.MovesTo(search.goal);
    }
    result.statesExpanded = expanded;
    result.statesStored = search.store.Count();
    result.peakBytes = peak;
  });
  result.seconds = SecondsSince(t0);
  return result;
}

LevelStats ComputeLevelStats(const Puzzle& start, const SolverOptions& options) {
  const auto t0 = std::chrono::steady_clock::now();
  LevelStats stats;
  RunWithGrowingLiveSet(start, options, true, [&](Search& search, SearchEnd end, uint64_t expanded, size_t peak) {
    stats.statesExpanded = expanded;
    stats.peakBytes = peak;
    stats.status = StatusOf(end);
    if (stats.status == SolveStatus::StateLimit) return;
    const StateStore& store = search.store;
    const size_t n = store.Count();
    stats.reachableStates = n;
    if (stats.status == SolveStatus::Solved) {
      stats.optimum = store.dist[search.goal];
      stats.moves = search.MovesTo(search.goal);
    }
    // Reverse edges, grouped by the state they lead to.
    std::vector<uint64_t>& begin = search.edgeBegin;
    begin.resize(n, 0);
    std::vector<uint32_t> inStart(n + 1, 0);
    for (const Edge& e : search.edges) ++inStart[e.child + 1];
    for (size_t s = 0; s < n; ++s) inStart[s + 1] += inStart[s];
    struct InEdge {
      uint32_t from;
      uint32_t cost;
    };
    std::vector<InEdge> in(search.edges.size());
    std::vector<uint32_t> fill(inStart.begin(), inStart.end() - 1);
    for (size_t s = 0; s < n; ++s) {
      const uint64_t first = begin[s] >> 3, count = begin[s] & 7;
      for (uint64_t k = first; k < first + count; ++k) {
        const Edge& e = search.edges[k];
        in[fill[e.child]++] = InEdge{static_cast<uint32_t>(s), e.cost};
      }
    }
    // Lowest score still needed to win, from every state, by Dijkstra's search backwards.
    std::vector<int32_t> toGoal(n, kUnreached);
    using Item = std::pair<int32_t, uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (size_t s = 0; s < n; ++s) {
      const uint8_t flags = search.space.Flags(store.Key(static_cast<uint32_t>(s)));
      if (flags & kWonFlag) {
        ++stats.wonStates;
        toGoal[s] = 0;
        queue.push(Item{0, static_cast<uint32_t>(s)});
      } else if (flags & kDeadFlag) {
        ++stats.lostStates;
      }
    }
    while (!queue.empty()) {
      const Item top = queue.top();
      queue.pop();
      if (top.first != toGoal[top.second]) continue;
      for (uint32_t k = inStart[top.second]; k < inStart[top.second + 1]; ++k) {
        const int32_t d = top.first + static_cast<int32_t>(in[k].cost);
        if (d < toGoal[in[k].from]) {
          toGoal[in[k].from] = d;
          queue.push(Item{d, in[k].from});
        }
      }
    }
    for (size_t s = 0; s < n; ++s) {
      if (toGoal[s] == kUnreached) ++stats.deadEndStates;
    }
    // Choices along the solution: the states from the start up to the one before the win.
    if (stats.status == SolveStatus::Solved) {
      for (uint32_t s = store.parent[search.goal]; s != kNoState; s = store.parent[s]) {
        const uint64_t from = begin[s] >> 3, moves = begin[s] & 7;
        if (moves == 1) ++stats.forcedMoves;
        for (uint64_t k = from; k < from + moves; ++k) {
          if (toGoal[search.edges[k].child] == kUnreached) ++stats.trapMoves;
        }
      }
    }
    const uint64_t first = begin[0] >> 3, count = begin[0] & 7;
    for (uint64_t k = first; k < first + count; ++k) {
      const Edge& e = search.edges[k];
      ++stats.firstMoves;
      if (toGoal[e.child] == kUnreached) continue;
      ++stats.winnableFirstMoves;
      if (stats.status == SolveStatus::Solved && static_cast<int>(e.cost) + toGoal[e.child] == stats.optimum) {
        ++stats.optimalFirstMoves;
      }
    }
  });
  stats.seconds = SecondsSince(t0);
  return stats;
}
