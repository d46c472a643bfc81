// The puzzle copy a search plays on, and the translation between it and the keys of its states.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "puzzle/puzzle.h"
#include "solver/key_layout.h"
#include "solver/solver.h"

namespace solver {

constexpr int kMoveCount = 7;  // six steps, then the jump in place

// Move m as a direction and as a character of the level tool's alphabet.
inline HexDir MoveDir(int m) { return m < 6 ? m : None; }
inline char MoveChar(int m) { return m < 6 ? static_cast<char>('0' + m) : kJumpMoveChar; }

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
    undo.cells.reserve(kCellCount);
  }

  int Words() const { return layout.words; }
  bool IsWon(const uint64_t* key) const { return (layout.tail.Get(key) >> (layout.deadShift + 1)) & 1; }
  bool IsDead(const uint64_t* key) const { return (layout.tail.Get(key) >> layout.deadShift) & 1; }

  // The key of the puzzle as it stands; false (with missing set) when a cell holds a value
  // outside its domain.
  bool EncodeFull(uint64_t* key) const { return layout.Encode(puzzle, key); }

  // Brings the puzzle into the state of key, changing only the cells that differ: the bits that
  // differ lead straight to their cells, so the cells that stay are not looked at.
  void Load(const uint64_t* key) {
    for (int w = 0; w < layout.words; ++w) {
      for (uint64_t diff = key[w] ^ current[w]; diff != 0;) {
        const int cell = layout.cellAtBit[w][__builtin_ctzll(diff)];
        // The tail's bits are the highest in use: the cells of this word are done.
        if (cell < 0) break;
        const Field& f = layout.cellField[cell];
        diff &= ~(((uint64_t(1) << f.width) - 1) << f.shift);
        const uint8_t v = layout.domain[cell][f.Get(key)];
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
  // The rules' search move checks the move once and makes no stages, timing or undo record.
  bool TryMove(int m, uint64_t* childKey, int& cost, int& missingCell, uint8_t& missingValue) {
    missingCell = -1;
    if (worldMap) return false;
    puzzle.score = 0;
    if (!puzzle.SearchMove(MoveDir(m), &undo)) return false;
    cost = puzzle.score;
    std::copy(current.begin(), current.end(), childKey);
    for (const UndoEntry& e : undo.cells) {
      const int cell = CellIndex(HexPos{e.x, e.y});
      if (!layout.EncodeCell(puzzle, childKey, cell)) {
        missingCell = cell;
        missingValue = CellByte(puzzle.tiles[cell], puzzle.items[cell]);
      }
    }
    layout.EncodeTail(puzzle, childKey);
    puzzle.UndoSearchMove(undo);
    return true;
  }

  Puzzle puzzle;

 private:
  bool worldMap;
  const KeyLayout& layout;
  std::vector<uint64_t> current;  // the key of the state the puzzle holds
  Puzzle::SearchUndo undo;        // what the last move changed; its storage is kept
};

}  // namespace solver
