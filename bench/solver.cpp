// Measures the solver's speed: states expanded per second of CPU time on a mid-sized level.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"
#include "solver/solver.h"

namespace {

// A 7 x 5 field of green, blue, floor and trampoline tiles, the same every run: about 2.6
// million reachable states before the optimum is proven (1.7 million of them stored: the
// search keeps no lost or won states).
void BuildMidSizedLevel(Puzzle& puzzle) {
  static const char* const kColumns[7] = {"fgbtg", "gtggg", "ttfgg", "gfggg", "ggggt", "ffftg", "bgggt"};
  puzzle.ClearLevel();
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) {
      const char c = kColumns[x][y];
      const int tile = c == 'f' ? Floor : c == 'b' ? Blue : c == 't' ? Trampoline : Green;
      puzzle.tiles[CellIndex(HexPos{8 + x, 8 + y})] = tile;
    }
  }
  puzzle.playerPos = HexPos{8, 8};
  puzzle.tiles[CellIndex(puzzle.playerPos)] = Floor;
  // Through the file format, so the level is set up exactly as the game would read it.
  const std::vector<uint8_t> bytes = WriteLevelToMemory(puzzle);
  ReadLevelFromMemory(puzzle, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  SolverOptions options;
  options.maxStates = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0;
  std::vector<Puzzle> puzzles(1);
  BuildMidSizedLevel(puzzles[0]);
  const std::clock_t c0 = std::clock();
  const SolveResult r = SolveLevel(puzzles[0], options);
  const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
  std::printf("solve: status=%s optimum=%d moves=%zu\n",
              r.status == SolveStatus::Solved       ? "solved"
              : r.status == SolveStatus::Unsolvable ? "unsolvable"
                                                    : "limit",
              r.optimum, r.moves.size());
  std::printf("states expanded=%llu stored=%llu memory=%.1f MB\n", static_cast<unsigned long long>(r.statesExpanded),
              static_cast<unsigned long long>(r.statesStored), r.peakBytes / 1048576.0);
  if (r.statesStored > 0)
    std::printf("search memory per stored state=%.1f bytes\n", double(r.peakBytes) / r.statesStored);
  std::printf("cpu seconds=%.3f wall seconds=%.3f\n", cpu, r.seconds);
  if (cpu > 0) {
    std::printf("expanded per cpu second=%.0f stored per cpu second=%.0f\n", r.statesExpanded / cpu,
                r.statesStored / cpu);
  }
  return r.status == SolveStatus::Solved ? 0 : 1;
}
