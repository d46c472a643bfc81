// Random walks played twice, by the game's Move and Undo and by the search's move and its undo, compared at every move.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"

// What a move decides: every cell, the character, the pickups, the score and the outcome.
struct RulesState {
  int tiles[kCellCount];
  int items[kCellCount];
  int tileCount[kTileTypeCount];
  HexPos player;
  int antiIce, jumps, score;
  bool dead, won;

  explicit RulesState(const Puzzle& p)
      : player(p.playerPos), antiIce(p.antiIceCount), jumps(p.jumpCount), score(p.score), dead(p.dead), won(p.won) {
    std::memcpy(tiles, p.tiles, sizeof tiles);
    std::memcpy(items, p.items, sizeof items);
    std::memcpy(tileCount, p.tileCount, sizeof tileCount);
  }
};

// How two states differ, in words; empty when they do not.
inline std::string RulesDifference(const RulesState& a, const RulesState& b) {
  std::string out;
  auto differ = [&out](const char* what, int x, int y) {
    if (x != y) out += std::string(what) + " " + std::to_string(x) + " against " + std::to_string(y) + "; ";
  };
  const bool sameCells =
      std::memcmp(a.tiles, b.tiles, sizeof a.tiles) == 0 && std::memcmp(a.items, b.items, sizeof a.items) == 0;
  for (int i = 0; i < kCellCount && !sameCells; ++i) {
    if (a.tiles[i] == b.tiles[i] && a.items[i] == b.items[i]) continue;
    const std::string cell = " at " + std::to_string(i / kGridSize) + "," + std::to_string(i % kGridSize);
    differ(("tile" + cell).c_str(), a.tiles[i], b.tiles[i]);
    differ(("item" + cell).c_str(), a.items[i], b.items[i]);
  }
  for (int t = 0; t < kTileTypeCount; ++t)
    differ(("count of tile " + std::to_string(t)).c_str(), a.tileCount[t], b.tileCount[t]);
  differ("x", a.player.x, b.player.x);
  differ("y", a.player.y, b.player.y);
  differ("anti-ice", a.antiIce, b.antiIce);
  differ("jumps", a.jumps, b.jumps);
  differ("score", a.score, b.score);
  differ("dead", a.dead, b.dead);
  differ("won", a.won, b.won);
  return out;
}

// What the walks met, so a test can tell that they reached every rule.
struct WalkTally {
  uint32_t leftFrom = 0;  // tile types left by a made move, one bit each
  uint32_t landedOn = 0;  // tile types first landed on (a jump in place lands where it stands)
  int made = 0, refused = 0, lost = 0, won = 0;
};

// Walks steps moves from start. At each position all seven moves are made by both sides and taken
// back by both (the game's Undo, UndoSearchMove), each result compared; then both make one move
// that does not lose, picked by seed, and go on from there, back to the start when the level is
// won, when every move loses, and now and then by chance.
inline void WalkSideBySide(const Puzzle& start, int steps, uint32_t seed, const std::string& name, WalkTally& tally) {
  // Puzzles are large; the heap keeps the test's stack small.
  auto game = std::make_unique<Puzzle>(start);
  auto search = std::make_unique<Puzzle>(start);
  Puzzle::SearchUndo undo;
  for (int step = 0; step < steps; ++step) {
    const std::string at = name + ", step " + std::to_string(step);
    const RulesState before(*game);
    ASSERT_EQ(RulesDifference(RulesState(*search), before), "") << at;
    const double searchTime = search->timeNow;
    std::vector<HexDir> onward;
    for (HexDir dir : {North, NorthEast, SouthEast, South, SouthWest, NorthWest, None}) {
      const std::string what = at + ", move " + std::to_string(dir);
      const bool made = game->Move(dir);
      ASSERT_EQ(search->SearchMove(dir, &undo), made) << what;
      const RulesState after(*game);
      EXPECT_EQ(RulesDifference(RulesState(*search), after), "") << what;
      EXPECT_EQ(search->timeNow, searchTime) << what << ": a search move takes no time";
      if (!made) {
        ++tally.refused;
        EXPECT_EQ(RulesDifference(after, before), "") << what << ", refused";
        continue;
      }
      ++tally.made;
      const HexPos landing = dir == None ? before.player : Step(before.player, dir);
      tally.leftFrom |= 1u << before.tiles[CellIndex(before.player)];
      tally.landedOn |= 1u << before.tiles[CellIndex(landing)];
      tally.lost += after.dead;
      tally.won += after.won;
      if (!after.dead) onward.push_back(dir);
      game->Undo();
      search->UndoSearchMove(undo);
      EXPECT_EQ(RulesDifference(RulesState(*game), before), "") << what << ", taken back by the game";
      EXPECT_EQ(RulesDifference(RulesState(*search), before), "") << what << ", taken back by the search";
    }
    seed = seed * 1103515245u + 12345u;
    if (onward.empty() || (seed >> 16) % 16 == 0) {
      *game = start;
      *search = start;
      continue;
    }
    const HexDir dir = onward[(seed >> 16) % onward.size()];
    ASSERT_TRUE(game->Move(dir)) << at;
    ASSERT_TRUE(search->SearchMove(dir, &undo)) << at;
    if (game->won) {
      *game = start;
      *search = start;
    }
  }
}
