// The bit layout of a level state in the search's keys: each cell's values and where they are kept.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "puzzle/puzzle.h"

namespace solver {

// What a cell holds, as the key sees it: tile | item << 5.
inline uint8_t CellByte(int tile, int item) { return static_cast<uint8_t>((tile & 31) | (item & 3) << 5); }
constexpr int kCellByteCount = 128;
constexpr uint8_t kNoCode = 0xFF;

inline int BitsFor(int values) {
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
  explicit KeyLayout(const Puzzle& start);

  // Adds value to the cell's domain and lays the key out again.
  void Widen(int cell, uint8_t value);
  // Widens the domains for spinners and builders that spinners carry away from where they
  // start, and lays the key out again: the guess for a search that had to start again more
  // than once.
  void GuessCarried(const Puzzle& start);

  int words = 0;
  // Per cell: the code of each cell byte (kNoCode outside the domain), its field, its domain.
  std::vector<std::array<uint8_t, kCellByteCount>> codeOf;
  Field cellField[kCellCount];
  std::vector<uint8_t> domain[kCellCount];
  // Per key word and bit: the cell whose field holds the bit, -1 for the tail's bits and bits
  // not used. The tail is laid out after every cell, so its bits are the highest in use.
  std::vector<std::array<int16_t, 64>> cellAtBit;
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
  static int CountItems(const Puzzle& p, int item);

  // What each cell can become, as far as can be seen before searching: the tile changes the
  // rules make in place, closed over; spinners' neighbours, builders' neighbours and the water a
  // boat can cross get the values that can arrive there. A guess too small costs a restart;
  // one too large costs bits in every stored state (water far from any builder is not given
  // the green a builder makes: on a builder level that alone made keys of 29 words, not 2).
  // carried: also where spinners may carry spinners and builders (see GuessCarried).
  void GuessDomains(const Puzzle& p, bool carried);

  void Place();
};

}  // namespace solver
