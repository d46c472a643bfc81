// Benchmark: a 200-move attempt played and undone in full with unlimited undo: time and memory per move.
//
// The level is a 12 x 12 field of floor around a spinner, as in bench_move, so each move keeps
// an undo record and schedules stages on the game's real timeline. The memory that unlimited
// undo keeps is the undo records (their entries) and every stage since the first move: both
// are counted after the 200 moves, per move, and the process's peak is printed.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "bench_support.h"
#include "puzzle/puzzle.h"
#include "render/timeline.h"
#include "render/timeline_stage_sink.h"

namespace {

constexpr int kMoves = 200;
constexpr int kRounds = 200;

// Back and forth beside the spinner: every move stays on the field and every second one turns its ring.
HexDir MoveAt(int i) { return i % 2 == 0 ? SouthEast : NorthWest; }

struct Figures {
  double playSeconds = 0;
  double undoSeconds = 0;
  long recordBytes = 0;
  long stages = 0;
  long stageSlots = 0;
};

Figures OneRound() {
  Figures f;
  Timeline timeline;
  TimelineStageSink sink(timeline);
  Puzzle puzzle;
  puzzle.SetStageSink(&sink);
  MakeSpinnerField(puzzle);
  puzzle.SetUndoDepth(kUnlimitedUndo);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMoves; ++i) {
    puzzle.Move(MoveAt(i));
    puzzle.timeNow += 1.0;  // as if the animation had played
  }
  f.playSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (int i = 0; i < puzzle.undoCount; ++i) {
    const UndoRecord& r = puzzle.undoRecords[i];
    f.recordBytes += long(sizeof r) + long(r.entries.capacity() * sizeof(UndoEntry));
  }
  auto count = [&f](const StageList& list) {
    f.stages += list.count;
    f.stageSlots += list.capacity;
  };
  for (auto& column : timeline.cellLists)
    for (auto& cell : column)
      for (const StageList& layer : cell) count(layer);
  for (const StageList& list : timeline.effectLists) count(list);
  count(timeline.playerList);
  const int made = puzzle.undoCount;
  start = std::chrono::steady_clock::now();
  while (puzzle.undoCount > 0) {
    puzzle.Undo();
    puzzle.FinishRewind();
  }
  f.undoSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (made != kMoves || puzzle.score != 0 || puzzle.playerPos != HexPos{14, 15})
    std::printf("warning: %d of %d moves kept, or the start was not reached again\n", made, kMoves);
  return f;
}

}  // namespace

int main() {
  Figures total;
  Figures last;
  for (int round = 0; round < kRounds; ++round) {
    last = OneRound();
    total.playSeconds += last.playSeconds;
    total.undoSeconds += last.undoSeconds;
  }
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%d moves played then undone in full, %d rounds\n", kMoves, kRounds);
  std::printf("play: %.2f us per move; undo (with its rewind): %.2f us per move\n",
              total.playSeconds * 1e6 / (double(kMoves) * kRounds),
              total.undoSeconds * 1e6 / (double(kMoves) * kRounds));
  std::printf("undo records after %d moves: %ld bytes (%.0f per move)\n", kMoves, last.recordBytes,
              double(last.recordBytes) / kMoves);
  std::printf("stages kept after %d moves: %ld (%.1f per move), list slots %ld\n", kMoves, last.stages,
              double(last.stages) / kMoves, last.stageSlots);
  std::printf("peak process memory: %ld kB\n", usage.ru_maxrss);
  return 0;
}
