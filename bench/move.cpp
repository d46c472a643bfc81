// Benchmark: microseconds per Move on the null stage sink and on a sink that counts its calls.
#include <chrono>
#include <cstdio>

#include "bench_support.h"
#include "puzzle/level_view.h"
#include "puzzle/puzzle.h"

namespace {

// Counts every stage and keeps the facing, as cheaply as a sink can answer the rules.
class CountingSink : public NullStageSink {
 public:
  long stages = 0;
  HexDir facing = South;
  void AddTileRender(int, HexPos, int, double) override { ++stages; }
  void AddBeamRender(int, HexPos, int, double, double) override { ++stages; }
  void AddTileRotateRender(int, HexPos, HexDir, int, double) override { ++stages; }
  void AddBuildRender(HexPos, HexDir, int, int, int, double) override { ++stages; }
  void AddDisintegrateRender(HexPos, int, int, double) override { ++stages; }
  void AddExplosionRender(HexPos, int, int, double) override { ++stages; }
  void AddItemRender(int, int, HexPos, double) override { ++stages; }
  void AddItemCollectRender(int, HexPos, double) override { ++stages; }
  void AddPlayerRender(const PlayerStage& s, double) override {
    ++stages;
    facing = s.facing;
  }
  HexDir LastPlayerFacing() override { return facing; }
};

double MicrosecondsPerMove(StageSink* sink, long moves) {
  Puzzle puzzle;
  puzzle.SetStageSink(sink);
  MakeSpinnerField(puzzle);
  const auto start = std::chrono::steady_clock::now();
  long made = 0;
  for (long i = 0; i < moves; ++i) {
    made += puzzle.Move(i % 2 == 0 ? SouthEast : NorthWest) ? 1 : 0;
    puzzle.timeNow += 1.0;  // as if the animation had played
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (made != moves) std::printf("warning: %ld of %ld moves refused\n", moves - made, moves);
  return seconds * 1e6 / static_cast<double>(moves);
}

}  // namespace

int main() {
  const long kMoves = 2000000;
  std::printf("null sink:     %.3f us per move\n", MicrosecondsPerMove(nullptr, kMoves));
  CountingSink counting;
  const double counted = MicrosecondsPerMove(&counting, kMoves);
  std::printf("counting sink: %.3f us per move (%.1f stages per move)\n", counted,
              static_cast<double>(counting.stages) / kMoves);
  return 0;
}
