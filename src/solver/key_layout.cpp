// The key layout: the domains guessed from the level before searching, and the fields laid out for them.
#include "solver/key_layout.h"

#include <algorithm>
#include <utility>

#include "puzzle/hex_projection.h"

namespace solver {

KeyLayout::KeyLayout(const Puzzle& start) {
  for (int i = 0; i < kCellCount; ++i) domain[i].push_back(CellByte(start.tiles[i], start.items[i]));
  GuessDomains(start, false);
  jumpBits = BitsFor(start.jumpCount + CountItems(start, JumpPickup) + 1);
  antiIceBits = BitsFor(start.antiIceCount + CountItems(start, AntiIce) + 1);
  Place();
}

void KeyLayout::Widen(int cell, uint8_t value) {
  if (std::find(domain[cell].begin(), domain[cell].end(), value) == domain[cell].end()) domain[cell].push_back(value);
  Place();
}

int KeyLayout::CountItems(const Puzzle& p, int item) {
  int n = 0;
  for (int i = 0; i < kCellCount; ++i) n += p.items[i] == item ? 1 : 0;
  return n;
}

void KeyLayout::GuessCarried(const Puzzle& start) {
  GuessDomains(start, true);
  Place();
}

void KeyLayout::GuessDomains(const Puzzle& p, bool carried) {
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
  // tiles turned there by another spinner included: repeated until nothing more arrives. A
  // spinner turned into another's ring turns its own ring from there, and a builder carried
  // builds there: with carried, every cell a spinner or builder may arrive at counts as one.
  // Only then, since that guess is often far too wide (the spinners of a shipped level turned
  // each other's rings into keys past the survey's memory bound); without it, two spinners
  // side by side walk each other across the field, one restart per cell and tile they carry.
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < kCellCount; ++i) {
      const HexPos cell{i / kGridSize, i % kGridSize};
      const uint32_t may =
          carried ? tiles[i] | extra[i] : (p.tiles[i] >= 0 && p.tiles[i] < kTileTypeCount ? bit(p.tiles[i]) : 0);
      uint32_t arrives = 0;
      if (may & bit(Spinner)) {
        arrives = bit(Empty);
        for (int d = 0; d < 6; ++d) {
          const HexPos n = Step(cell, d);
          if (IsInGrid(n)) arrives |= tiles[CellIndex(n)] | extra[CellIndex(n)];
        }
      }
      if (may & bit(Builder)) arrives |= bit(Green);
      if (arrives == 0) continue;
      arrives = closure(arrives);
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

void KeyLayout::Place() {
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
  for (int i = 0; i < kCellCount; ++i) {
    codeOf[i].fill(kNoCode);
    for (size_t c = 0; c < domain[i].size(); ++c) codeOf[i][domain[i][c]] = static_cast<uint8_t>(c);
    cellField[i] = place(BitsFor(static_cast<int>(domain[i].size())));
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
  std::array<int16_t, 64> none;
  none.fill(-1);
  cellAtBit.assign(words, none);
  for (int i = 0; i < kCellCount; ++i) {
    const Field& f = cellField[i];
    for (int b = 0; b < f.width; ++b) cellAtBit[f.word][f.shift + b] = static_cast<int16_t>(i);
  }
}

}  // namespace solver
