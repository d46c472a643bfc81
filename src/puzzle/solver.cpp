// Dijkstra's search on score over bit-packed level states, run on the real rules with no stages.
#include "puzzle/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "puzzle/hex_projection.h"
#include "puzzle/puzzle.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr int kMoveCount = 7;  // six steps, then the jump in place
constexpr uint32_t kNoState = std::numeric_limits<uint32_t>::max();
// Distances are kept in 16 bits; a level whose scores climb past this ends the search unproven.
constexpr int kMaxDistance = 65534;
constexpr uint16_t kUnreachedDistance = 65535;
// A state's parent index and the move that reached it share one word: 29 bits and 3.
constexpr uint32_t kMaxStates = (uint32_t(1) << 29) - 2;
constexpr uint32_t kParentMask = (uint32_t(1) << 29) - 1;

HexDir MoveDir(int m) { return m < 6 ? m : None; }
char MoveChar(int m) { return m < 6 ? static_cast<char>('0' + m) : kJumpMoveChar; }

// What a cell holds, as the key sees it: tile | item << 5.
uint8_t CellByte(int tile, int item) { return static_cast<uint8_t>((tile & 31) | (item & 3) << 5); }
constexpr int kCellByteCount = 128;
constexpr uint8_t kNoCode = 0xFF;

int BitsFor(int values) {
  int bits = 0;
  while ((1 << bits) < values) ++bits;
  return bits;
}

// A value in a key: width bits at shift in word. Fields never straddle two words.
struct Field {
  uint16_t word = 0;
  uint8_t shift = 0;
  uint8_t width = 0;

  uint64_t Get(const uint64_t* key) const {
    return width == 0 ? 0 : (key[word] >> shift) & ((uint64_t(1) << width) - 1);
  }
  void Set(uint64_t* key, uint64_t v) const {
    if (width == 0) return;
    const uint64_t mask = ((uint64_t(1) << width) - 1) << shift;
    key[word] = (key[word] & ~mask) | ((v << shift) & mask);
  }
};

// The values each cell may take in the search (its domain), and where the key keeps them.
// Cells with one value take no bits. A move that gives a cell a value outside its domain ends
// the search; the value joins the domain and the search starts again (see SolverRun).
class KeyLayout {
 public:
  explicit KeyLayout(const Puzzle& start) {
    for (int i = 0; i < kCellCount; ++i) domain[i].push_back(CellByte(start.tiles[i], start.items[i]));
    GuessDomains(start);
    jumpBits = BitsFor(start.jumpCount + CountItems(start, JumpPickup) + 1);
    antiIceBits = BitsFor(start.antiIceCount + CountItems(start, AntiIce) + 1);
    Place();
  }

  // Adds value to the cell's domain and lays the key out again.
  void Widen(int cell, uint8_t value) {
    if (std::find(domain[cell].begin(), domain[cell].end(), value) == domain[cell].end()) domain[cell].push_back(value);
    Place();
  }

  int words = 0;
  // Per cell: the code of each cell byte (kNoCode outside the domain), its field, its domain.
  std::vector<std::array<uint8_t, kCellByteCount>> codeOf;
  Field cellField[kCellCount];
  std::vector<uint8_t> domain[kCellCount];
  // Cells with a field, grouped by the key word they live in.
  std::vector<std::vector<int>> cellsInWord;
  Field tail;
  int jumpShift = 0, antiIceShift = 0, deadShift = 0;  // won is the bit above dead
  int jumpBits = 0;
  int antiIceBits = 0;

  // The key of p; false when a cell holds a value outside its domain (the key is then partly
  // written).
  bool Encode(const Puzzle& p, uint64_t* key) const {
    std::fill(key, key + words, 0);
    for (int i = 0; i < kCellCount; ++i) {
      if (!EncodeCell(p, key, i)) return false;
    }
    EncodeTail(p, key);
    return true;
  }
  bool EncodeCell(const Puzzle& p, uint64_t* key, int cell) const {
    const uint8_t code = codeOf[cell][CellByte(p.tiles[cell], p.items[cell])];
    if (code == kNoCode) return false;
    cellField[cell].Set(key, code);
    return true;
  }
  void EncodeTail(const Puzzle& p, uint64_t* key) const {
    uint64_t t = static_cast<uint64_t>(p.playerPos.x + 16) & 63;
    t |= (static_cast<uint64_t>(p.playerPos.y + 16) & 63) << 6;
    t |= static_cast<uint64_t>(p.jumpCount) << jumpShift;
    t |= static_cast<uint64_t>(p.antiIceCount) << antiIceShift;
    t |= static_cast<uint64_t>(p.dead ? 1 : 0) << deadShift;
    t |= static_cast<uint64_t>(p.won && !p.dead ? 1 : 0) << (deadShift + 1);
    tail.Set(key, t);
  }

 private:
  static int CountItems(const Puzzle& p, int item) {
    int n = 0;
    for (int i = 0; i < kCellCount; ++i) n += p.items[i] == item ? 1 : 0;
    return n;
  }

  // What each cell can become, as far as can be seen before searching: the tile changes the
  // rules make in place, closed over; spinners' neighbours, builders' neighbours and the water a
  // boat can cross get the values that can arrive there. A guess too small costs a restart;
  // one too large costs bits in every stored state (water far from any builder is not given
  // the green a builder makes: on a builder level that alone made keys of 29 words, not 2).
  void GuessDomains(const Puzzle& p) {
    bool present[kTileTypeCount] = {};
    for (int i = 0; i < kCellCount; ++i) {
      if (p.tiles[i] >= 0 && p.tiles[i] < kTileTypeCount) present[p.tiles[i]] = true;
    }
    const bool antiIce = p.antiIceCount > 0 || CountItems(p, AntiIce) > 0;
    uint32_t next[kTileTypeCount] = {};
    auto bit = [](int t) { return uint32_t(1) << t; };
    next[Green] = bit(Empty) | (present[Inverter] || present[Builder] ? bit(GreenWall) : 0);
    next[GreenWall] = bit(Empty) | bit(Green);
    next[Blue] = bit(Green);
    next[BlueWall] = bit(GreenWall) | bit(Blue);
    next[ToughBlue] = bit(Blue);
    next[Ice] = antiIce ? bit(ToughBlue) : 0;
    next[Inverter] = bit(Floor);
    next[LiftDown] = bit(LiftUp);
    next[LiftUp] = bit(LiftDown);
    next[Boat] = bit(Empty);
    if (present[Laser]) {
      for (int t = 1; t < kTileTypeCount; ++t) next[t] |= bit(Empty);
    }
    auto closure = [&](uint32_t tiles) {
      for (bool grew = true; grew;) {
        grew = false;
        for (int t = 0; t < kTileTypeCount; ++t) {
          if ((tiles & bit(t)) && (tiles | next[t]) != tiles) {
            tiles |= next[t];
            grew = true;
          }
        }
      }
      return tiles;
    };
    uint32_t tiles[kCellCount];
    for (int i = 0; i < kCellCount; ++i) {
      tiles[i] = (p.tiles[i] >= 0 && p.tiles[i] < kTileTypeCount) ? closure(bit(p.tiles[i])) : 0;
    }
    uint32_t extra[kCellCount] = {};
    // Spinners turn into their ring whatever their neighbours may become, builders' greens and
    // tiles turned there by another spinner included: repeated until nothing more arrives.
    for (bool grew = true; grew;) {
      grew = false;
      for (int i = 0; i < kCellCount; ++i) {
        const HexPos cell{i / kGridSize, i % kGridSize};
        uint32_t arrives = 0;
        if (p.tiles[i] == Spinner) {
          arrives = bit(Empty);
          for (int d = 0; d < 6; ++d) {
            const HexPos n = Step(cell, d);
            if (IsInGrid(n)) arrives |= tiles[CellIndex(n)] | extra[CellIndex(n)];
          }
          arrives = closure(arrives);
        } else if (p.tiles[i] == Builder) {
          arrives = closure(bit(Green));
        } else {
          continue;
        }
        for (int d = 0; d < 6; ++d) {
          const HexPos n = Step(cell, d);
          if (IsInGrid(n) && (extra[CellIndex(n)] | arrives) != extra[CellIndex(n)]) {
            extra[CellIndex(n)] |= arrives;
            grew = true;
          }
        }
      }
    }
    // A boat floats along a line of water and stops before land, then floats on from there:
    // every cell on a line of cells that are or may become water, from a cell it may reach,
    // closed over, up to the drawn window's edge, where it bursts. (Taking only the lines of
    // water from where it starts cost one restart of the search per cell it reached beyond
    // them, two dozen on a level of boats.)
    auto mayBeWater = [&](HexPos n) {
      return IsInGrid(n) && ((tiles[CellIndex(n)] | extra[CellIndex(n)]) & bit(Empty)) != 0 &&
             IsCellOnScreen(n, p.drawnWindow.scrollX, p.drawnWindow.scrollY);
    };
    std::vector<int> open;
    std::vector<bool> reached(kCellCount, false);
    for (int i = 0; i < kCellCount; ++i) {
      if (p.tiles[i] == Boat) {
        open.push_back(i);
        reached[i] = true;
      }
    }
    while (!open.empty()) {
      const HexPos from{open.back() / kGridSize, open.back() % kGridSize};
      open.pop_back();
      for (int d = 0; d < 6; ++d) {
        for (HexPos n = Step(from, d); mayBeWater(n); n = Step(n, d)) {
          extra[CellIndex(n)] |= bit(Boat);
          if (!reached[CellIndex(n)]) {
            reached[CellIndex(n)] = true;
            open.push_back(CellIndex(n));
          }
        }
      }
    }
    for (int i = 0; i < kCellCount; ++i) {
      const uint32_t all = tiles[i] | extra[i];
      const int items[2] = {p.items[i], NoItem};
      for (int t = 0; t < kTileTypeCount; ++t) {
        if (!(all & bit(t))) continue;
        for (int item : items) {
          const uint8_t v = CellByte(t, item);
          if (std::find(domain[i].begin(), domain[i].end(), v) == domain[i].end()) domain[i].push_back(v);
        }
      }
    }
  }

  void Place() {
    codeOf.assign(kCellCount, std::array<uint8_t, kCellByteCount>());
    int word = 0, shift = 0;
    auto place = [&](int width) {
      Field f;
      if (width == 0) return f;
      if (shift + width > 64) {
        ++word;
        shift = 0;
      }
      f.word = static_cast<uint16_t>(word);
      f.shift = static_cast<uint8_t>(shift);
      f.width = static_cast<uint8_t>(width);
      shift += width;
      return f;
    };
    std::vector<std::pair<int, int>> placed;  // (word, cell)
    for (int i = 0; i < kCellCount; ++i) {
      codeOf[i].fill(kNoCode);
      for (size_t c = 0; c < domain[i].size(); ++c) codeOf[i][domain[i][c]] = static_cast<uint8_t>(c);
      cellField[i] = place(BitsFor(static_cast<int>(domain[i].size())));
      if (cellField[i].width > 0) placed.push_back({cellField[i].word, i});
    }
    // The character may stand two cells beyond the grid (thrown into the water there).
    // The rest of the state is one field: the character's x and y (6 bits each, as it may stand
    // two cells beyond the grid when thrown into the water there), jumps, anti-ice pickups,
    // then the dead and won flags.
    tail = place(12 + jumpBits + antiIceBits + 2);
    jumpShift = 12;
    antiIceShift = 12 + jumpBits;
    deadShift = antiIceShift + antiIceBits;
    words = word + 1;
    cellsInWord.assign(words, {});
    for (const auto& [w, cell] : placed) cellsInWord[w].push_back(cell);
  }
};

enum class SearchEnd { GoalFound, Exhausted, StateLimit, NeedsValue, Paused };

// Solve: the cheapest win, stopping there; lost and won states are not stored. Stats: every
// reachable state, and every move between them listed both at the state it leaves and at the
// state it leads to. Survey: every reachable state but the lost ones, and every move listed at
// the state it leads to. The moves listed at the states they lead to are the way back from the
// won states (WayBack).
enum class SearchMode { Solve, Stats, Survey };

// The puzzle copy the search plays on, and the translation between it and keys.
class StateSpace {
 public:
  // worldMap: the level is the world map, where every move is refused (the copy is a plain
  // Puzzle and would not know).
  StateSpace(const Puzzle& start, bool worldMap, const KeyLayout& layout)
      : puzzle(start), worldMap(worldMap), layout(layout) {
    puzzle.SetStageSink(nullptr);
    puzzle.score = 0;
    puzzle.undoCount = 0;
    puzzle.rewindTarget = -1.0;
    current.assign(layout.words, 0);
    EncodeFull(current.data());
  }

  int Words() const { return layout.words; }
  bool IsWon(const uint64_t* key) const { return (layout.tail.Get(key) >> (layout.deadShift + 1)) & 1; }
  bool IsDead(const uint64_t* key) const { return (layout.tail.Get(key) >> layout.deadShift) & 1; }

  // The key of the puzzle as it stands; false (with missing set) when a cell holds a value
  // outside its domain.
  bool EncodeFull(uint64_t* key) const { return layout.Encode(puzzle, key); }

  // Brings the puzzle into the state of key, changing only the cells that differ.
  void Load(const uint64_t* key) {
    for (int w = 0; w < layout.words; ++w) {
      if (key[w] == current[w]) continue;
      for (int cell : layout.cellsInWord[w]) {
        const Field& f = layout.cellField[cell];
        const uint64_t want = f.Get(key);
        if (want == f.Get(current.data())) continue;
        const uint8_t v = layout.domain[cell][want];
        const HexPos p{cell / kGridSize, cell % kGridSize};
        puzzle.SetTile(p, v & 31, false, false);
        puzzle.SetItem(p, v >> 5, false, false);
      }
    }
    std::copy(key, key + layout.words, current.begin());
    const uint64_t t = layout.tail.Get(key);
    auto bits = [t](int shift, int width) { return static_cast<int>((t >> shift) & ((uint64_t(1) << width) - 1)); };
    puzzle.playerPos = HexPos{bits(0, 6) - 16, bits(6, 6) - 16};
    puzzle.jumpCount = bits(layout.jumpShift, layout.jumpBits);
    puzzle.antiIceCount = bits(layout.antiIceShift, layout.antiIceBits);
    puzzle.dead = bits(layout.deadShift, 1) != 0;
    puzzle.won = bits(layout.deadShift + 1, 1) != 0;
  }

  // Makes move m from the loaded state. Returns false when the rules refuse it. Otherwise the
  // successor's key is in childKey, its cost in cost, and the puzzle is back in the loaded
  // state; missingCell is set (>= 0) when the move gave a cell a value outside its domain.
  bool TryMove(int m, uint64_t* childKey, int& cost, int& missingCell, uint8_t& missingValue) {
    missingCell = -1;
    if (worldMap) return false;
    const HexDir dir = MoveDir(m);
    if (puzzle.CheckMove(dir) != Puzzle::MoveCheck::Allowed) return false;
    puzzle.score = 0;
    if (!puzzle.Move(dir)) return false;
    cost = puzzle.score;
    const UndoRecord& record = puzzle.undoRecords[puzzle.undoCount - 1];
    std::copy(current.begin(), current.end(), childKey);
    for (const UndoEntry& e : record.entries) {
      const int cell = CellIndex(HexPos{e.x, e.y});
      if (!layout.EncodeCell(puzzle, childKey, cell)) {
        missingCell = cell;
        missingValue = CellByte(puzzle.tiles[cell], puzzle.items[cell]);
      }
    }
    layout.EncodeTail(puzzle, childKey);
    puzzle.RestoreRecord(record);
    puzzle.undoCount = 0;
    puzzle.score = 0;
    return true;
  }

  Puzzle puzzle;

 private:
  bool worldMap;
  const KeyLayout& layout;
  std::vector<uint64_t> current;  // the key of the state the puzzle holds
};

#if defined(__GNUC__)
#define SOLVER_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define SOLVER_ALWAYS_INLINE inline
#endif

uint64_t HashKey(const uint64_t* key, int words) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int w = 0; w < words; ++w) {
    h ^= key[w];
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

// Zeroed memory for the search's tables, in whole huge pages. On Linux the pages are mapped
// lazily and asked to be huge: the search touches its tables at random, and small pages would
// cost as much in address translation as the search itself.
constexpr size_t kHugePage = size_t(2) << 20;

class LargeBlock {
 public:
  LargeBlock(size_t bytes, bool huge) : size((bytes + kHugePage - 1) / kHugePage * kHugePage) {
#ifdef __linux__
    // Mapped one huge page larger than asked, so that an aligned stretch can be kept.
    void* p = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(p, aligned - start);
    if (aligned + size < start + size + kHugePage) {
      munmap(reinterpret_cast<void*>(aligned + size), start + size + kHugePage - (aligned + size));
    }
    data = reinterpret_cast<void*>(aligned);
    if (huge) madvise(data, size, MADV_HUGEPAGE);
#else
    (void)huge;
    data = std::calloc(1, size);
    if (!data) throw std::bad_alloc();
#endif
  }
  ~LargeBlock() {
#ifdef __linux__
    if (size != 0) munmap(data, size);
#else
    std::free(data);
#endif
  }

  // Gives the last piece bytes (or what is left) back to the system; true once nothing is left.
  // Giving back touched memory costs about a microsecond per small page, so a search run
  // between frames gives its memory back a piece per step instead of all at once.
  bool GiveBack(size_t piece) {
#ifdef __linux__
    piece = std::min(piece, size);
    size -= piece;
    munmap(static_cast<char*>(data) + size, piece);
#else
    // Memory that cannot be given back in pieces goes in one.
    (void)piece;
    std::free(data);
    data = nullptr;
    size = 0;
#endif
    return size == 0;
  }
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;

  void* data = nullptr;
  size_t size = 0;
};

// Per-state values in fixed blocks of one huge page: growing never moves what is stored.
template <typename T>
class ChunkedArray {
 public:
  explicit ChunkedArray(size_t width = 1, bool huge = true) : width(width), huge(huge) {
    shift = 0;
    while ((size_t(2) << shift) * width * sizeof(T) <= kHugePage) ++shift;
    blockMask = (size_t(1) << shift) - 1;
  }

  size_t Size() const { return size; }
  T* At(size_t i) { return static_cast<T*>(blocks[i >> shift]->data) + (i & blockMask) * width; }
  const T* At(size_t i) const { return static_cast<const T*>(blocks[i >> shift]->data) + (i & blockMask) * width; }
  T& operator[](size_t i) { return *At(i); }
  const T& operator[](size_t i) const { return *At(i); }

  // Appends one element of width values; returns its index.
  size_t Append() {
    if ((size & blockMask) == 0) blocks.emplace_back(new LargeBlock((blockMask + 1) * width * sizeof(T), huge));
    return size++;
  }
  size_t Bytes() const { return blocks.size() * kHugePage + blocks.capacity() * sizeof(void*); }
  // Gives back a piece of the last block (the array is then no longer usable); true once
  // nothing is left.
  bool GiveBack(size_t piece) {
    if (!blocks.empty() && blocks.back()->GiveBack(piece)) blocks.pop_back();
    return blocks.empty();
  }

 private:
  size_t width;
  bool huge;
  size_t shift = 0;
  size_t blockMask = 0;
  size_t size = 0;
  std::vector<std::unique_ptr<LargeBlock>> blocks;
};

// The stored states: their keys, an open-addressing index over them, and the search's distance
// and parent (with the move from it) per state. Nothing is allocated per state.
//
// The index grows a piece at a time: when it is three quarters full a twice larger one is made,
// new states go there, and each insertion moves a few of the older states over, in the order
// they were stored, until the smaller one is empty and dropped. No single insertion ever pays
// for the whole index (a search run between frames relies on that). Until then a state is
// looked for in the larger index first, then in the smaller.
class StateStore {
 public:
  StateStore(int words, size_t expectedStates, bool huge)
      : dist(1, huge), parent(1, huge), huge(huge), keyWords(words), keys(static_cast<size_t>(words), huge) {
    uint32_t size = 1u << 12;
    while (size < (uint32_t(1) << 31) && static_cast<double>(size) * 0.75 < static_cast<double>(expectedStates)) {
      size *= 2;
    }
    index.Allocate(size, huge);
  }

  size_t Count() const { return keys.Size(); }
  const uint64_t* Key(uint32_t s) const { return keys.At(s); }
  uint64_t Hash(const uint64_t* key) const { return HashKey(key, keyWords); }
  bool SameKey(const uint64_t* a, const uint64_t* b) const {
    uint64_t diff = 0;
    for (int w = 0; w < keyWords; ++w) diff |= a[w] ^ b[w];
    return diff == 0;
  }

  // Starts loading the index slots a key with hash h is looked up in. Always inlined: a
  // function of nothing but prefetches is one the compiler may judge to do nothing and drop.
  SOLVER_ALWAYS_INLINE void Prefetch(uint64_t h) const {
    __builtin_prefetch(&index.slots[index.Slot(h)]);
    __builtin_prefetch(&older.slots[older.Slot(h)]);
  }
  // Starts loading the stored key and distance the slots of h point at, if any.
  SOLVER_ALWAYS_INLINE void PrefetchKey(uint64_t h) const {
    PrefetchKeyIn(index, h);
    PrefetchKeyIn(older, h);
  }

  // The stored state with this key, or kNoState.
  uint32_t Lookup(const uint64_t* key) const {
    const uint64_t h = Hash(key);
    uint32_t slot = 0;
    const uint32_t s = Find(index, key, h, slot);
    return s != kNoState ? s : Find(older, key, h, slot);
  }

  // The state's index; inserted is set when it is new (its distance is then unreached).
  uint32_t Intern(const uint64_t* key, uint64_t h, bool& inserted) {
    uint32_t slot = 0;
    uint32_t s = Find(index, key, h, slot);
    if (s == kNoState) {
      uint32_t unused = 0;
      s = Find(older, key, h, unused);
    }
    if (s != kNoState) {
      inserted = false;
      return s;
    }
    s = static_cast<uint32_t>(keys.Append());
    std::memcpy(keys.At(s), key, keyWords * 8);
    dist.Append();
    parent.Append();
    dist[s] = kUnreachedDistance;
    parent[s] = kNoState;
    index.slots[slot] = index.Tag(h) | (s + 1);
    inserted = true;
    if (moved < toMove) {
      MoveOlder();
    } else if (static_cast<double>(Count()) > static_cast<double>(index.size) * 0.75) {
      Grow();
    }
    return s;
  }

  size_t Bytes() const {
    return keys.Bytes() + dist.Bytes() + parent.Bytes() + (index.block ? index.block->size : 0) +
           (older.block ? older.block->size : 0);
  }

  // Gives back a piece of the store's memory (it is then no longer usable); true once nothing
  // is left.
  bool GiveBack(size_t piece) {
    for (Index* in : {&older, &index}) {
      if (in->block) {
        if (in->block->GiveBack(piece)) in->Release();
        return false;
      }
    }
    if (!keys.GiveBack(piece)) return false;
    if (!dist.GiveBack(piece)) return false;
    return parent.GiveBack(piece);
  }

  ChunkedArray<uint16_t> dist;
  // Parent index | the move from it << 29; kNoState for the first state.
  ChunkedArray<uint32_t> parent;

 private:
  // Each slot: tag | (state index + 1), 0 = free. size is a power of two above every state
  // index it holds. An index with no memory has one free slot that is never written, so
  // that looking in it needs no test first.
  struct Index {
    std::unique_ptr<LargeBlock> block;
    uint32_t* slots = &noSlot;
    uint32_t size = 0;
    uint32_t mask = 0;

    void Allocate(uint32_t n, bool huge) {
      block = std::make_unique<LargeBlock>(size_t(n) * sizeof(uint32_t), huge);
      slots = static_cast<uint32_t*>(block->data);
      size = n;
      mask = n - 1;
    }
    void Release() {
      block.reset();
      slots = &noSlot;
      size = mask = 0;
    }
    uint32_t Slot(uint64_t h) const { return static_cast<uint32_t>(h >> 32) & mask; }
    // The bits of a slot above the state number hold this much of the key's hash, so that
    // most slots of other keys are passed over without reading their key.
    uint32_t Tag(uint64_t h) const { return static_cast<uint32_t>(h) & ~mask; }
  };

  // States moved to the larger index per insertion while it grows: the smaller index of S
  // slots holds 0.75 S states, all moved after 0.05 S insertions, so the two live side by side
  // only briefly. A batch of successors then moves at most a few hundred states.
  static constexpr uint32_t kMovedPerInsertion = 16;

  SOLVER_ALWAYS_INLINE void PrefetchKeyIn(const Index& in, uint64_t h) const {
    const uint32_t e = in.slots[in.Slot(h)];
    if (e != 0 && (e & ~in.mask) == in.Tag(h)) {
      __builtin_prefetch(Key((e & in.mask) - 1));
      __builtin_prefetch(&dist[(e & in.mask) - 1]);
    }
  }

  // The state with key in the index, or kNoState with slot the free slot its probe ended on.
  uint32_t Find(const Index& in, const uint64_t* key, uint64_t h, uint32_t& slot) const {
    const uint32_t tag = in.Tag(h);
    for (slot = in.Slot(h);; slot = (slot + 1) & in.mask) {
      const uint32_t entry = in.slots[slot];
      if (entry == 0) return kNoState;
      if ((entry & ~in.mask) == tag && SameKey(Key((entry & in.mask) - 1), key)) return (entry & in.mask) - 1;
    }
  }

  static inline uint32_t noSlot = 0;

  void Place(Index& in, uint32_t s, uint64_t h) {
    uint32_t slot = in.Slot(h);
    while (in.slots[slot] != 0) slot = (slot + 1) & in.mask;
    in.slots[slot] = in.Tag(h) | (s + 1);
  }

  void Grow() {
    older = std::move(index);
    index = Index();
    index.Allocate(older.size * 2, huge);
    toMove = static_cast<uint32_t>(Count());
    moved = 0;
  }

  // Moves the next few older states into the larger index; drops the smaller once it is empty.
  void MoveOlder() {
    const uint32_t n = std::min(toMove - moved, kMovedPerInsertion);
    // Their slots are requested from memory together, then filled.
    uint64_t hashes[kMovedPerInsertion];
    for (uint32_t i = 0; i < n; ++i) {
      hashes[i] = Hash(Key(moved + i));
      __builtin_prefetch(&index.slots[index.Slot(hashes[i])]);
    }
    for (uint32_t i = 0; i < n; ++i) Place(index, moved + i, hashes[i]);
    moved += n;
    if (moved == toMove) older.Release();
  }

  bool huge;
  int keyWords;
  ChunkedArray<uint64_t> keys;
  Index index;  // where new states go
  Index older;  // while the index grows: the smaller one, its states 0 .. toMove - 1 not yet all moved
  uint32_t toMove = 0;
  uint32_t moved = 0;  // states 0 .. moved - 1 are in index
};

struct Edge {
  uint32_t child;
  uint16_t cost;
  uint8_t move;
};

// States waiting to be expanded, by tentative score, in blocks that return to a pool once their
// bucket is done: the queue's memory follows the frontier, not the whole search.
class BucketQueue {
 public:
  static constexpr size_t kBlock = 4096;

  size_t Count() const { return buckets.size(); }
  size_t Size(size_t g) const { return g < buckets.size() ? buckets[g].size : 0; }
  uint32_t At(size_t g, size_t k) const { return buckets[g].blocks[k / kBlock][k % kBlock]; }

  void Push(size_t g, uint32_t s) {
    if (g >= buckets.size()) buckets.resize(g + 1);
    Bucket& b = buckets[g];
    if (b.size % kBlock == 0) {
      if (spare.empty()) {
        owned.emplace_back(new uint32_t[kBlock]);
        spare.push_back(owned.back().get());
      }
      b.blocks.push_back(spare.back());
      spare.pop_back();
    }
    b.blocks.back()[b.size % kBlock] = s;
    ++b.size;
  }

  // Gives bucket g's blocks back to the pool.
  void Release(size_t g) {
    for (uint32_t* block : buckets[g].blocks) spare.push_back(block);
    buckets[g] = Bucket();
  }

  size_t Bytes() const {
    return owned.size() * kBlock * 4 + owned.capacity() * 8 + spare.capacity() * 8 +
           buckets.capacity() * sizeof(Bucket);
  }

 private:
  struct Bucket {
    std::vector<uint32_t*> blocks;
    size_t size = 0;
  };
  std::vector<Bucket> buckets;
  std::vector<uint32_t*> spare;
  std::vector<std::unique_ptr<uint32_t[]>> owned;
};

// One run of Dijkstra's search over a fixed key layout. For a solve, lost states are not stored
// (nothing follows them) and won states are not either: the best one found so far is kept
// aside and proven once every state cheaper than it is expanded. The statistics keep both.
//
// States of one score are expanded in batches: first every state of the batch makes its moves
// and the index slots of the successors are requested from memory, then the stored keys those
// slots point at are requested, and only then are the successors looked up. The cache misses
// of a whole batch overlap instead of following one another. This is exact: successors cost at
// least one point, so nothing a batch stores can change the states of the score being expanded.
class Search {
 public:
  Search(const Puzzle& start, bool worldMap, const KeyLayout& layout, const SolverOptions& opts, SearchMode mode)
      : space(start, worldMap, layout),
        store(layout.words, ExpectedStates(layout.words, opts), opts.hugePages),
        options(opts),
        recordEdges(mode == SearchMode::Stats),
        recordReverse(mode != SearchMode::Solve),
        skipLost(mode == SearchMode::Survey),
        stopAtGoal(mode == SearchMode::Solve),
        reverseFirst(1, opts.hugePages),
        reverseLinks(1, opts.hugePages),
        reverseCosts(1, opts.hugePages) {
    childKeys.assign(static_cast<size_t>(space.Words()) * kMoveCount * kBatch, 0);
  }

  // Stores the start position; its every cell holds a value of its domain by construction.
  void Begin() {
    std::vector<uint64_t> startKey(space.Words());
    space.EncodeFull(startKey.data());
    bool inserted = false;
    const uint32_t s0 = store.Intern(startKey.data(), store.Hash(startKey.data()), inserted);
    store.dist[s0] = 0;
    queue.Push(0, s0);
  }

  static constexpr size_t kBatch = 8;
  static constexpr size_t kLookAhead = 2 * kBatch;

  // Works until the search ends or keepGoing says stop (Paused); keepGoing is asked between
  // batches.
  SearchEnd Run(const std::function<bool()>& keepGoing) {
    for (; g < queue.Count(); ++g, k = 0) {
      // Every state cheaper than the best win kept aside has been expanded: it is optimal.
      if (stopAtGoal && goalDist <= g) return SearchEnd::GoalFound;
      while (k < queue.Size(g)) {
        if (!keepGoing()) return SearchEnd::Paused;
        const SearchEnd end = ExpandBatch();
        if (end != SearchEnd::Exhausted) return end;
      }
      queue.Release(g);
    }
    return HasGoal() ? SearchEnd::GoalFound : SearchEnd::Exhausted;
  }

  bool HasGoal() const { return goal != kNoState || goalDist != kNoGoal; }
  // Frees the queue (the search is over).
  void ReleaseQueue() { queue = BucketQueue(); }
  int GoalDistance() const { return static_cast<int>(goalDist); }

  std::string GoalMoves() const {
    std::string moves;
    uint32_t s = goal;
    if (s == kNoState) {
      // The goal was kept aside: its own move first, then the stored path to its parent.
      moves += MoveChar(goalMove);
      s = goalParent;
    }
    for (; store.parent[s] != kNoState; s = store.parent[s] & kParentMask) moves += MoveChar(store.parent[s] >> 29);
    return std::string(moves.rbegin(), moves.rend());
  }

  size_t Bytes() const {
    return store.Bytes() + edges.capacity() * sizeof(Edge) + edgeBegin.capacity() * 8 + queue.Bytes() +
           reverseFirst.Bytes() + reverseLinks.Bytes() + reverseCosts.Bytes();
  }
  // Gives back a piece of the search's memory (it is then over); true once the rest is small
  // enough to free at once.
  bool GiveBack(size_t piece) { return GiveBackReverse(piece) && store.GiveBack(piece); }
  // Gives back a piece of the reverse edges (a survey keeps the states after its backward
  // pass); true once they are all given back.
  bool GiveBackReverse(size_t piece) {
    return reverseLinks.GiveBack(piece) && reverseCosts.GiveBack(piece) && reverseFirst.GiveBack(piece);
  }

  // The reverse edges: every expanded state's moves, listed at the state they lead to.
  // Per state: its first edge + 1 (0: none); per edge: the state it comes from | the move << 29,
  // then the next edge of the same state + 1 << 32; and its cost.
  uint32_t FirstReverse(uint32_t s) const { return s < reverseFirst.Size() ? reverseFirst[s] : 0; }
  uint64_t ReverseLink(uint32_t e) const { return reverseLinks[e]; }
  uint16_t ReverseCost(uint32_t e) const { return reverseCosts[e]; }

  StateSpace space;
  StateStore store;
  SolverOptions options;
  bool recordEdges;
  bool recordReverse;
  bool skipLost;
  bool stopAtGoal;
  uint32_t goal = kNoState;  // a stored won state (statistics)
  int missingCell = -1;
  uint8_t missingValue = 0;
  uint64_t expanded = 0;
  std::vector<Edge> edges;
  // Per state: the first of its edges << 3 | their count (states never expanded have none).
  std::vector<uint64_t> edgeBegin;

 private:
  static constexpr size_t kNoGoal = std::numeric_limits<size_t>::max();

  // With a memory bound, the index is made large enough for every state the bound allows, so
  // it never has to grow (and stop the search for a while) later.
  static size_t ExpectedStates(int words, const SolverOptions& opts) {
    if (opts.maxBytes == 0) return 0;
    return opts.maxBytes / (static_cast<size_t>(words) * 8 + 16);
  }

  struct Child {
    uint64_t hash;
    uint32_t parent;
    int32_t dist;
    uint16_t cost;
    uint8_t move;
  };

  // Expands up to kBatch states of bucket g from entry k on.
  SearchEnd ExpandBatch() {
    const int words = space.Words();
    const size_t size = queue.Size(g);
    size_t childCount = 0;
    uint32_t parents[kBatch];
    int childrenOf[kBatch];
    size_t expandedHere = 0;
    for (size_t n = 0; n < kBatch && k < size; ++n, ++k) {
      // The states of a bucket lie anywhere in memory: start loading the ones a little ahead.
      if (k + kLookAhead < size) {
        const uint32_t ahead = queue.At(g, k + kLookAhead);
        __builtin_prefetch(&store.dist[ahead]);
        __builtin_prefetch(store.Key(ahead));
      }
      const uint32_t s = queue.At(g, k);
      if (store.dist[s] != g) continue;  // reached more cheaply since
      const uint64_t* key = store.Key(s);
      if (space.IsWon(key)) {
        if (goal == kNoState) {
          goal = s;
          goalDist = g;
        }
        if (stopAtGoal) return SearchEnd::GoalFound;
        continue;
      }
      if (space.IsDead(key)) continue;
      ++expanded;
      space.Load(key);
      const size_t before = childCount;
      for (int m = 0; m < kMoveCount; ++m) {
        uint64_t* childKey = childKeys.data() + childCount * words;
        int cost = 0;
        int missing = -1;
        uint8_t value = 0;
        if (!space.TryMove(m, childKey, cost, missing, value)) continue;
        if (missing >= 0) {
          missingCell = missing;
          missingValue = value;
          return SearchEnd::NeedsValue;
        }
        const int32_t d = static_cast<int32_t>(g) + cost;
        if (d > kMaxDistance) return SearchEnd::StateLimit;
        // A survey needs no lost states: nothing follows them and they win nothing.
        if (skipLost && space.IsDead(childKey)) continue;
        if (stopAtGoal && (space.IsDead(childKey) || space.IsWon(childKey))) {
          // Lost: nothing follows. Won: kept aside if it is the cheapest win so far.
          if (space.IsWon(childKey) && static_cast<size_t>(d) < goalDist) {
            goalDist = static_cast<size_t>(d);
            goalParent = s;
            goalMove = m;
          }
          continue;
        }
        Child& c = children[childCount++];
        c.hash = store.Hash(childKey);
        c.parent = s;
        c.dist = d;
        c.cost = static_cast<uint16_t>(cost > 65535 ? 65535 : cost);
        c.move = static_cast<uint8_t>(m);
        store.Prefetch(c.hash);
      }
      parents[expandedHere] = s;
      childrenOf[expandedHere] = static_cast<int>(childCount - before);
      ++expandedHere;
    }
    for (size_t c = 0; c < childCount; ++c) store.PrefetchKey(children[c].hash);
    size_t c = 0;
    for (size_t e = 0; e < expandedHere; ++e) {
      const uint32_t s = parents[e];
      if (recordEdges) {
        if (edgeBegin.size() < store.Count()) edgeBegin.resize(store.Count(), 0);
        edgeBegin[s] = static_cast<uint64_t>(edges.size()) << 3 | static_cast<uint64_t>(childrenOf[e]);
      }
      for (int n = 0; n < childrenOf[e]; ++n, ++c) {
        const Child& ch = children[c];
        bool inserted = false;
        const uint32_t child = store.Intern(childKeys.data() + c * words, ch.hash, inserted);
        if (ch.dist < store.dist[child]) {
          store.dist[child] = static_cast<uint16_t>(ch.dist);
          store.parent[child] = s | static_cast<uint32_t>(ch.move) << 29;
          queue.Push(static_cast<size_t>(ch.dist), child);
        }
        if (recordEdges) edges.push_back(Edge{child, ch.cost, ch.move});
        if (recordReverse) AddReverse(child, s, ch.move, ch.cost);
      }
      if (store.Count() > kMaxStates) return SearchEnd::StateLimit;
      if (options.maxStates != 0 && store.Count() > options.maxStates) return SearchEnd::StateLimit;
    }
    if (options.maxBytes != 0 && Bytes() > options.maxBytes) return SearchEnd::StateLimit;
    return SearchEnd::Exhausted;
  }

  void AddReverse(uint32_t child, uint32_t from, uint8_t move, uint16_t cost) {
    // Memory from the system is zeroed: a state appended here has no edge yet.
    while (reverseFirst.Size() < store.Count()) reverseFirst.Append();
    const uint32_t e = static_cast<uint32_t>(reverseLinks.Append());
    reverseCosts.Append();
    reverseLinks[e] = (from | static_cast<uint64_t>(move) << 29) | static_cast<uint64_t>(reverseFirst[child]) << 32;
    reverseCosts[e] = cost;
    reverseFirst[child] = e + 1;
  }

  BucketQueue queue;
  std::vector<uint64_t> childKeys;  // the keys of one batch's successors
  Child children[kBatch * kMoveCount];
  // Where Run stands: bucket g, its k-th entry.
  size_t g = 0;
  size_t k = 0;
  ChunkedArray<uint32_t> reverseFirst;
  ChunkedArray<uint64_t> reverseLinks;
  ChunkedArray<uint16_t> reverseCosts;
  // The cheapest win seen (for a solve, not stored): its score, parent state and move.
  size_t goalDist = kNoGoal;
  uint32_t goalParent = kNoState;
  int goalMove = 0;
};

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

SolveStatus StatusOf(SearchEnd end) {
  switch (end) {
    case SearchEnd::GoalFound: return SolveStatus::Solved;
    case SearchEnd::StateLimit: return SolveStatus::StateLimit;
    default: return SolveStatus::Unsolvable;
  }
}

// Runs searches until one completes without meeting a cell value outside its layout.
class GrowingSearch {
 public:
  GrowingSearch(const Puzzle& start, const SolverOptions& opts, SearchMode mode)
      : startCopy(start),
        worldMap(start.IsWorldMap()),
        layout(start),
        options(opts),
        mode(mode),
        t0(std::chrono::steady_clock::now()) {}

  // The memory given back per step of a search that ended: about a millisecond's worth.
  static constexpr size_t kGiveBackPiece = size_t(1) << 20;

  // Returns true once finished; end holds how.
  bool Run(const std::function<bool()>& keepGoing) {
    if (finished) return true;
    for (;;) {
      // A search started again first gives the memory of the last one back.
      if (!GiveBackRetired(keepGoing)) return false;
      if (!search) {
        search = std::make_unique<Search>(startCopy, worldMap, layout, options, mode);
        search->Begin();
      }
      const SearchEnd e = search->Run(keepGoing);
      peak = std::max(peak, search->Bytes());
      if (e == SearchEnd::Paused) return false;
      if (e == SearchEnd::NeedsValue) {
        Restart();
        continue;
      }
      end = e;
      finished = true;
      expanded += search->expanded;
      result.status = StatusOf(e);
      if (result.status == SolveStatus::Solved) {
        result.optimum = search->GoalDistance();
        result.moves = search->GoalMoves();
      }
      result.statesExpanded = expanded;
      result.statesStored = search->store.Count();
      result.peakBytes = peak;
      result.seconds = SecondsSince(t0);
      return true;
    }
  }

  void Restart() {
    expanded += search->expanded;
    peak = std::max(peak, search->Bytes());
    layout.Widen(search->missingCell, search->missingValue);
    retired.push_back(std::move(search));
  }

  // Gives back the memory of ended searches a piece at a time while keepGoing; true once all
  // of it is given back.
  bool GiveBackRetired(const std::function<bool()>& keepGoing) {
    while (!retired.empty()) {
      if (!keepGoing()) return false;
      if (retired.back()->GiveBack(kGiveBackPiece)) retired.pop_back();
    }
    return true;
  }

  // Ends the search (an unfinished one proves nothing) and gives back its memory too.
  bool GiveBack(const std::function<bool()>& keepGoing) {
    if (!finished) {
      finished = true;
      result.status = SolveStatus::StateLimit;
    }
    if (search) retired.push_back(std::move(search));
    return GiveBackRetired(keepGoing);
  }

  Puzzle startCopy;
  bool worldMap;
  KeyLayout layout;
  SolverOptions options;
  SearchMode mode;
  std::chrono::steady_clock::time_point t0;
  std::unique_ptr<Search> search;
  std::vector<std::unique_ptr<Search>> retired;  // searches that met a new cell value
  bool finished = false;
  SearchEnd end = SearchEnd::Exhausted;
  uint64_t expanded = 0;
  size_t peak = 0;
  SolveResult result;
};

// The way back from every won state over a finished search's reverse edges, by Dijkstra's search
// on score: it leaves in each state's distance the lowest score still needed to win
// (kUnreachedDistance: none) and in its parent word the move that begins that way, replacing
// what the forward search left there. Run a piece at a time.
class WayBack {
 public:
  // Paused when keepGoing said stop, StateLimit when a distance outgrows its 16 bits, else
  // Exhausted (done).
  SearchEnd Run(Search& search, const std::function<bool()>& keepGoing) {
    if (!rootsFound) {
      // Every state's distance unknown, but the won states' 0; they start the way back.
      for (; next < search.store.Count(); ++next) {
        if ((next & 4095) == 0 && !keepGoing()) return SearchEnd::Paused;
        const bool won = search.space.IsWon(search.store.Key(next));
        search.store.dist[next] = won ? 0 : kUnreachedDistance;
        if (won) queue.Push(0, next);
      }
      rootsFound = true;
    }
    for (; g < queue.Count(); ++g, k = 0) {
      for (; k < queue.Size(g); ++k) {
        if ((k & 255) == 0 && !keepGoing()) return SearchEnd::Paused;
        const uint32_t v = queue.At(g, k);
        if (search.store.dist[v] != g) continue;  // reached more cheaply since
        for (uint32_t e = search.FirstReverse(v); e != 0;) {
          const uint64_t link = search.ReverseLink(e - 1);
          const uint32_t from = static_cast<uint32_t>(link) & kParentMask;
          const size_t d = g + search.ReverseCost(e - 1);
          if (d > static_cast<size_t>(kMaxDistance)) return SearchEnd::StateLimit;
          if (d < search.store.dist[from]) {
            search.store.dist[from] = static_cast<uint16_t>(d);
            search.store.parent[from] = static_cast<uint32_t>(link >> 29) & 7;
            queue.Push(d, from);
          }
          e = static_cast<uint32_t>(link >> 32);
        }
      }
      queue.Release(g);
    }
    queue = BucketQueue();
    return SearchEnd::Exhausted;
  }
  size_t Bytes() const { return queue.Bytes(); }

 private:
  BucketQueue queue;
  bool rootsFound = false;
  uint32_t next = 0;  // the next state to look at for the roots
  size_t g = 0;       // then bucket g, its k-th entry
  size_t k = 0;
};

// A survey: the search of every state reachable from the start (lost ones left out), then the
// way back from every won state. Then the edges go back to the system; the states, their index
// and each one's lowest score still needed and first move stay for look-ups.
class Survey {
 public:
  Survey(const Puzzle& start, const SolverOptions& options)
      : run(start, options, SearchMode::Survey), window(start.drawnWindow) {}

  bool Run(const std::function<bool()>& keepGoing) {
    for (;;) {
      switch (phase) {
        case Phase::Explore:
          if (!run.Run(keepGoing)) return false;
          if (run.end == SearchEnd::StateLimit) return Fail();
          run.search->ReleaseQueue();
          phase = Phase::Backward;
          break;
        case Phase::Backward: {
          const SearchEnd e = wayBack.Run(*run.search, keepGoing);
          if (e == SearchEnd::Paused) return false;
          if (e == SearchEnd::StateLimit) return Fail();
          phase = Phase::Trim;
          break;
        }
        case Phase::Trim:
          while (!run.search->GiveBackReverse(GrowingSearch::kGiveBackPiece)) {
            if (!keepGoing()) return false;
          }
          phase = Phase::Done;
          return true;
        case Phase::Done:
        case Phase::Failed: return true;
      }
    }
  }

  bool Finished() const { return phase == Phase::Done || phase == Phase::Failed; }
  bool Complete() const { return phase == Phase::Done; }
  size_t Bytes() const { return (run.search ? run.search->Bytes() : 0) + wayBack.Bytes(); }
  uint64_t States() const { return run.search ? run.search->store.Count() : 0; }

  SurveyAnswer Look(const Puzzle& p, char& nextMove, int& rest) const {
    if (phase != Phase::Done || p.IsWorldMap()) return SurveyAnswer::NotSurveyed;
    if (p.drawnWindow.scrollX != window.scrollX || p.drawnWindow.scrollY != window.scrollY) {
      return SurveyAnswer::NotSurveyed;  // boats burst elsewhere: another level's futures
    }
    if (p.dead) return SurveyAnswer::Lost;
    const Search& search = *run.search;
    std::vector<uint64_t> key(run.layout.words);
    if (!run.layout.Encode(p, key.data())) return SurveyAnswer::NotSurveyed;
    const uint32_t s = search.store.Lookup(key.data());
    if (s == kNoState) return SurveyAnswer::NotSurveyed;
    const uint16_t d = search.store.dist[s];
    if (d == kUnreachedDistance) return SurveyAnswer::Lost;
    if (search.space.IsWon(key.data())) return SurveyAnswer::Won;
    nextMove = MoveChar(static_cast<int>(search.store.parent[s]));
    rest = d;
    return SurveyAnswer::Winnable;
  }

  bool GiveBack(const std::function<bool()>& keepGoing) {
    if (!Finished()) phase = Phase::Failed;
    return run.GiveBack(keepGoing);
  }

 private:
  enum class Phase { Explore, Backward, Trim, Done, Failed };

  bool Fail() {
    phase = Phase::Failed;
    return true;
  }

  GrowingSearch run;
  LevelView window;
  Phase phase = Phase::Explore;
  WayBack wayBack;
};

}  // namespace

struct LevelSurvey::Impl {
  Impl(const Puzzle& start, const SolverOptions& options) : survey(start, options) {}
  Survey survey;
};

LevelSurvey::LevelSurvey(const Puzzle& start, const SolverOptions& options)
    : impl(std::make_unique<Impl>(start, options)) {}
LevelSurvey::~LevelSurvey() = default;
bool LevelSurvey::Run(const std::function<bool()>& keepGoing) { return impl->survey.Run(keepGoing); }
bool LevelSurvey::Finished() const { return impl->survey.Finished(); }
bool LevelSurvey::Complete() const { return impl->survey.Complete(); }
size_t LevelSurvey::Bytes() const { return impl->survey.Bytes(); }
uint64_t LevelSurvey::States() const { return impl->survey.States(); }
SurveyAnswer LevelSurvey::Look(const Puzzle& position, char& nextMove, int& rest) const {
  return impl->survey.Look(position, nextMove, rest);
}
bool LevelSurvey::GiveBack(const std::function<bool()>& keepGoing) { return impl->survey.GiveBack(keepGoing); }

struct SolverRun::Impl {
  Impl(const Puzzle& start, const SolverOptions& options) : run(start, options, SearchMode::Solve) {}
  GrowingSearch run;
};

SolverRun::SolverRun(const Puzzle& start, const SolverOptions& options)
    : impl(std::make_unique<Impl>(start, options)) {}
SolverRun::~SolverRun() = default;
bool SolverRun::Run(const std::function<bool()>& keepGoing) { return impl->run.Run(keepGoing); }
bool SolverRun::Finished() const { return impl->run.finished; }
bool SolverRun::GiveBack(const std::function<bool()>& keepGoing) { return impl->run.GiveBack(keepGoing); }
const SolveResult& SolverRun::Result() const { return impl->run.result; }
size_t SolverRun::Bytes() const { return impl->run.search ? impl->run.search->Bytes() : 0; }

SolveResult SolveLevel(const Puzzle& start, const SolverOptions& options) {
  SolverRun run(start, options);
  run.Run([] { return true; });
  return run.Result();
}

LevelStats ComputeLevelStats(const Puzzle& start, const SolverOptions& options) {
  const auto t0 = std::chrono::steady_clock::now();
  LevelStats stats;
  GrowingSearch run(start, options, SearchMode::Stats);
  run.Run([] { return true; });
  Search& search = *run.search;
  stats.statesExpanded = run.expanded;
  stats.peakBytes = run.peak;
  stats.status = StatusOf(run.end);
  if (stats.status != SolveStatus::StateLimit) {
    const StateStore& store = search.store;
    const size_t n = store.Count();
    stats.reachableStates = n;
    if (stats.status == SolveStatus::Solved) {
      stats.optimum = search.GoalDistance();
      stats.moves = search.GoalMoves();
    }
    std::vector<uint64_t>& begin = search.edgeBegin;
    begin.resize(n, 0);
    // The states along the solution found, from the start up to the one before the win, read
    // before the way back writes its first moves over the parents.
    std::vector<uint32_t> solution;
    if (stats.status == SolveStatus::Solved) {
      for (uint32_t p = store.parent[search.goal]; p != kNoState; p = store.parent[p & kParentMask]) {
        solution.push_back(p & kParentMask);
      }
    }
    for (size_t s = 0; s < n; ++s) {
      const uint64_t* key = store.Key(static_cast<uint32_t>(s));
      if (search.space.IsWon(key)) {
        ++stats.wonStates;
      } else if (search.space.IsDead(key)) {
        ++stats.lostStates;
      }
    }
    // Lowest score still needed to win, from every state.
    WayBack wayBack;
    if (wayBack.Run(search, [] { return true; }) == SearchEnd::StateLimit) {
      stats.status = SolveStatus::StateLimit;
      stats.seconds = SecondsSince(t0);
      return stats;
    }
    auto toGoal = [&store](uint32_t s) -> int { return store.dist[s]; };
    constexpr int kUnreached = kUnreachedDistance;
    for (size_t s = 0; s < n; ++s) {
      if (toGoal(static_cast<uint32_t>(s)) == kUnreached) ++stats.deadEndStates;
    }
    // Choices along the solution.
    for (const uint32_t s : solution) {
      const uint64_t from = begin[s] >> 3, moves = begin[s] & 7;
      if (moves == 1) ++stats.forcedMoves;
      for (uint64_t k = from; k < from + moves; ++k) {
        if (toGoal(search.edges[k].child) == kUnreached) ++stats.trapMoves;
      }
    }
    const uint64_t first = begin[0] >> 3, count = begin[0] & 7;
    for (uint64_t k = first; k < first + count; ++k) {
      const Edge& e = search.edges[k];
      ++stats.firstMoves;
      if (toGoal(e.child) == kUnreached) continue;
      ++stats.winnableFirstMoves;
      if (stats.status == SolveStatus::Solved && static_cast<int>(e.cost) + toGoal(e.child) == stats.optimum) {
        ++stats.optimalFirstMoves;
      }
    }
  }
  stats.seconds = SecondsSince(t0);
  return stats;
}
