// The rules as a table of small picture levels: a few moves each, and what they must leave behind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"

// All positions are picture coordinates; the picture is placed at origin.
struct MoveCase {
  // CaseName turns this into the gtest name by replacing each character that is not a letter or
  // digit with an underscore, so names must still differ after that replacement.
  const char* name;
  // One string per row of cells: the index in the string is x and the index of the string is y. In
  // {"fc.", ".g."} the g is at (1,1).
  std::vector<std::string> rows;
  // The start cell may be water: the last case starts on the '.' of "f.f" and drowns when it jumps
  // there.
  HexPos player;
  // Played in order on one puzzle, even after a refusal. None is a jump in place, which uses up
  // one jump pickup.
  std::vector<HexDir> moves;
  // The expected result of Move for the entry of moves at the same index. Both lists must have the
  // same length, which the test asserts before it plays anything.
  std::vector<bool> accepted;
  // Where the character comes to rest after bounces, slides and boat rides, not the cell first
  // stepped on. "ftff" steps to (1,0) but ends at (3,0). After drowning it is the water cell.
  HexPos endPos;
  // An accepted move adds 1, a refused one nothing, and leaving a blue or blue wall adds 10 more.
  // In "bff" the three moves give 11, then 12, then 13.
  int score;
  // Must be false when the same move also kills: in "gt.." the last green breaks, but the bounce
  // ends in water.
  bool won;
  // Once set, further moves are refused, as the last case checks with its second move.
  bool dead;
  // Just the listed cells are compared, so an empty list checks no tile. Positions may lie outside
  // the picture: the builder case expects a green at (1,-1), above its first row.
  std::vector<std::pair<HexPos, int>> expectTiles;
  // Items laid over the picture before the first move, as position and item number. They may share
  // a cell with a tile, as the anti-ice lying on ice does.
  std::vector<std::pair<HexPos, int>> items = {};
  // Stock held at the start. With 1 in stock, stepping onto ice turns it to tough blue and stops
  // the slide there, leaving 0.
  int antiIce = 0;
  // Jumps held at the start. With 0, a None move is refused, and a jump on a trampoline costs one
  // as well.
  int jumps = 0;
  // The test compares when this is 0 or more, so 0 is a real expectation that the stock was used
  // up.
  int endAntiIce = -1;  // -1: not checked
  int endJumps = -1;
  // Items to find after the last move; NoItem says that a pickup was taken, while item 3 must
  // still be there.
  std::vector<std::pair<HexPos, int>> expectItems = {};
  // The default leaves grid cells free on all sides, so neighbours at negative picture coordinates
  // still exist. The two edge cases use {0, 0} to put the picture in the grid's corner. As the
  // last field it needs the ones before it spelled out in the row.
  HexPos origin = HexPos{5, 5};
};

// Turns a picture position into a grid position. With the default origin, (1,-1) becomes (6,4).
inline HexPos At(const MoveCase& c, HexPos p) { return HexPos{c.origin.x + p.x, c.origin.y + p.y}; }

// The table keeps one case per row: easier to scan than one field per line.
// clang-format off
inline const MoveCase kMoveRuleCases[] = {
    {"step onto floor", {"ff"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {{{0, 0}, Floor}}},
    {"step into water refused", {"f."}, {0, 0}, {SouthEast}, {false}, {0, 0}, 0, false, false, {}},
    {"floor to raised refused", {"fF"}, {0, 0}, {SouthEast}, {false}, {0, 0}, 0, false, false, {}},
    {"floor to green wall refused", {"fGg"}, {0, 0}, {SouthEast}, {false}, {0, 0}, 0, false, false, {}},
    {"raised to green wall made", {"FGg"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{1, 0}, GreenWall}}},
    {"lift up to green wall made", {"LGg"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {}},
    {"green breaks when left", {"gfg"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{0, 0}, Empty}, {{2, 0}, Green}}},
    {"last green left wins", {"gf"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, true, false, {{{0, 0}, Empty}}},
    {"green wall breaks when left", {"GFg"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{0, 0}, Empty}}},
    {"blue left turns green for 10", {"bf"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 11, false, false,
     {{{0, 0}, Green}}},
    {"blue then green costs only once", {"bff"}, {0, 0}, {SouthEast, NorthWest, SouthEast}, {true, true, true},
     {1, 0}, 13, true, false, {{{0, 0}, Empty}}},
    {"blue wall left turns green wall for 10", {"BF"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 11, false, false,
     {{{0, 0}, GreenWall}}},
    {"tough blue left turns blue", {"hf"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{0, 0}, Blue}}},
    {"last green flattens green walls", {"gfG"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{0, 0}, Empty}, {{2, 0}, Green}}},
    {"win turns inverters to floor", {"gfn"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, true, false,
     {{{2, 0}, Floor}}},
    {"last blue flattens blue walls", {"bfB"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 11, false, false,
     {{{0, 0}, Green}, {{2, 0}, Blue}}},
    {"win cancelled by death", {"gt.."}, {0, 0}, {SouthEast}, {true}, {3, 0}, 1, false, true,
     {{{0, 0}, Empty}}},
    {"trampoline bounces two cells", {"ftff"}, {0, 0}, {SouthEast}, {true}, {3, 0}, 1, false, false, {}},
    {"trampoline short of a wall two away", {"ftfF"}, {0, 0}, {SouthEast}, {true}, {2, 0}, 1, false, false, {}},
    {"trampoline blocked by a wall next", {"ftF"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {}},
    {"trampoline into water", {"ftf."}, {0, 0}, {SouthEast}, {true}, {3, 0}, 1, false, true, {}},
    {"trampoline from a raised tile clears walls", {"FtfF"}, {0, 0}, {SouthEast}, {true}, {3, 0}, 1, false,
     false, {}},
    {"trampoline chain", {"ftftff"}, {0, 0}, {SouthEast}, {true}, {5, 0}, 1, false, false, {}},
    {"jump on trampoline stays", {"t"}, {0, 0}, {None}, {true}, {0, 0}, 1, false, false, {}, {}, 0, 1, -1, 0},
    {"ice slides to a raised tile", {"fiiF"}, {0, 0}, {SouthEast}, {true}, {2, 0}, 1, false, false, {}},
    {"ice stops before raised even from raised", {"FiF"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {}},
    {"ice slides into water", {"fi."}, {0, 0}, {SouthEast}, {true}, {2, 0}, 1, false, true, {}},
    {"ice slides onto floor", {"fif"}, {0, 0}, {SouthEast}, {true}, {2, 0}, 1, false, false, {}},
    {"ice with anti-ice turns tough blue", {"fif"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{1, 0}, ToughBlue}}, {}, 1, 0, 0},
    {"anti-ice picked up on the ice cell", {"fif"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{1, 0}, ToughBlue}}, {{{1, 0}, AntiIce}}, 0, 0, 0, -1, {{{1, 0}, NoItem}}},
    {"jump pickup collected", {"ff"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {},
     {{{1, 0}, JumpPickup}}, 0, 0, -1, 1, {{{1, 0}, NoItem}}},
    {"anti-ice pickup collected", {"ff"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {},
     {{{1, 0}, AntiIce}}, 0, 0, 1, 0, {{{1, 0}, NoItem}}},
    {"item 3 is never picked up", {"ff"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {},
     {{{1, 0}, 3}}, 0, 0, 0, 0, {{{1, 0}, 3}}},
    {"jump without pickup refused", {"f"}, {0, 0}, {None}, {false}, {0, 0}, 0, false, false, {}},
    {"jump on floor uses the pickup", {"f"}, {0, 0}, {None}, {true}, {0, 0}, 1, false, false, {}, {}, 0, 1, -1,
     0},
    {"jump on green loses", {"gf"}, {0, 0}, {None}, {true}, {0, 0}, 1, false, true, {{{0, 0}, Empty}}, {}, 0, 1,
     -1, 0},
    {"builder builds green and raises green", {"fc.", ".g."}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false,
     false,
     {{{0, 0}, Floor}, {{1, -1}, Green}, {{2, -1}, Green}, {{2, 0}, Green}, {{1, 1}, GreenWall}, {{0, 1}, Green}}},
    {"builder at the edge", {"cf", ".."}, {1, 0}, {NorthWest}, {true}, {0, 0}, 1, false, false,
     {{{1, 0}, Floor}, {{0, 1}, Green}}, {}, 0, 0, -1, -1, {}, {0, 0}},
    {"inverter swaps green and green walls", {"fngG"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{2, 0}, GreenWall}, {{3, 0}, Green}}},
    {"spinner turns its ring clockwise", {".Fb", "fsh", "gc."}, {0, 1}, {SouthEast}, {true}, {1, 1}, 1, false,
     false,
     {{{1, 0}, Floor}, {{2, 0}, RaisedFloor}, {{2, 1}, Blue}, {{1, 2}, ToughBlue}, {{0, 2}, Builder},
      {{0, 1}, Green}}},
    {"spinner at the edge loses a tile", {"Ff", "sb", "h."}, {1, 0}, {SouthWest}, {true}, {0, 1}, 1, false, false,
     {{{0, 0}, Empty}, {{1, 0}, RaisedFloor}, {{1, 1}, Floor}, {{0, 2}, Blue}}, {}, 0, 0, -1, -1, {}, {0, 0}},
    {"boat floats to the shore", {"fo..f"}, {0, 0}, {SouthEast}, {true}, {3, 0}, 1, false, false,
     {{{1, 0}, Empty}, {{2, 0}, Empty}, {{3, 0}, Boat}}},
    {"boat with no water ahead stays", {"fof"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false,
     {{{1, 0}, Boat}}},
    {"lift down rises", {"fl"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {{{1, 0}, LiftUp}}},
    {"lift up lowers", {"FL"}, {0, 0}, {SouthEast}, {true}, {1, 0}, 1, false, false, {{{1, 0}, LiftDown}}},
    {"lift up out of reach from floor", {"fL"}, {0, 0}, {SouthEast}, {false}, {0, 0}, 0, false, false, {}},
    {"lift ride reaches a wall", {"flF"}, {0, 0}, {SouthEast, SouthEast}, {true, true}, {2, 0}, 2, false, false,
     {{{1, 0}, LiftUp}}},
    {"dead refuses further moves", {"f.f"}, {1, 0}, {None, SouthEast}, {true, false}, {1, 0}, 1, false, true, {},
     {}, 0, 1},
};
// clang-format on

// Sets the case's picture level up with its items and pickups, drawn where the game would draw it.
inline void LoadMoveCase(Puzzle& puzzle, const MoveCase& c) {
  // LoadPicture wants the player in grid coordinates, hence At; the origin is passed on as it is.
  LoadPicture(puzzle, c.rows, At(c, c.player), c.origin);
  // Items are stored by cell index, so the picture position is moved to the grid first.
  for (const auto& [p, item] : c.items) puzzle.items[CellIndex(At(c, p))] = item;
  puzzle.antiIceCount = c.antiIce;
  puzzle.jumpCount = c.jumps;
  // The window also affects the rules, not just the drawing: a boat that reaches its edge bursts
  // and the character drowns. The false asks for the view of a puzzle level rather than of the
  // map.
  puzzle.drawnWindow = ComputeLevelView(puzzle, false);  // the items placed above count too
}
