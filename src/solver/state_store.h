// The states a search has stored: their keys, an index over them that grows in small steps, and distances and parents.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "resources/large_block.h"
#include "solver/chunked_array.h"

namespace solver {

constexpr uint32_t kNoState = std::numeric_limits<uint32_t>::max();
// Distances are kept in 16 bits; a level whose scores climb past this ends the search unproven.
constexpr int kMaxDistance = 65534;
constexpr uint16_t kUnreachedDistance = 65535;
// A state's parent index and the move that reached it share one word: 29 bits and 3.
constexpr uint32_t kMaxStates = (uint32_t(1) << 29) - 2;
constexpr uint32_t kParentMask = (uint32_t(1) << 29) - 1;

#if defined(__GNUC__)
#define SOLVER_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define SOLVER_ALWAYS_INLINE inline
#endif

inline uint64_t HashKey(const uint64_t* key, int words) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int w = 0; w < words; ++w) {
    h ^= key[w];
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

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
    std::unique_ptr<platform::LargeBlock> block;
    uint32_t* slots = &noSlot;
    uint32_t size = 0;
    uint32_t mask = 0;

    void Allocate(uint32_t n, bool huge) {
      block = std::make_unique<platform::LargeBlock>(size_t(n) * sizeof(uint32_t), huge);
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

}  // namespace solver
