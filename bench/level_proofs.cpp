// Measures the proof of every shipped level: the solver's CPU and wall time per level, the slowest ones and the
// total, against the goal of every level proven optimal within 10 seconds.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/level_archive.h"
#include "solver/solver.h"

namespace {

constexpr double kGoalSeconds = 10.0;
constexpr size_t kSlowestShown = 8;

struct Proof {
  std::string name;
  double cpu = 0.0;
  double wall = 0.0;
  uint64_t expanded = 0;
  int optimum = 0;
  // The move count read from the level file, which the solver's optimum has to equal for the level
  // to count as proven.
  int par = 0;
  bool solved = false;
};

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "build/game/levels.dat";
  LevelArchive archive;
  if (!LoadShippedLevels("bench_level_proofs", path, &archive)) return 1;

  std::vector<Proof> proofs;
  for (int i = 0; i < archive.count; ++i) {
    Proof p;
    p.name = LevelArchive::EntryName(archive.index[i]);
    // The world map sits in the same archive as the levels, so its entry is passed over before
    // anything is read or timed.
    if (p.name == worldMapName) continue;
    // A fresh puzzle for each entry, so nothing left by one level can reach the next.
    auto start = std::make_unique<Puzzle>();
    ReadLevelFromMemory(*start, EntryData(archive.index[i]), EntrySize(archive.index[i]));
    p.par = start->par;
    // The wall clock starts before the CPU reading and stops after it, so the wall interval
    // encloses the CPU one. Reading the level stays outside both.
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = ThreadSeconds();
    const SolveResult r = SolveLevel(*start, SolverOptions());
    p.cpu = ThreadSeconds() - c0;
    p.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    p.solved = r.status == SolveStatus::Solved;
    p.optimum = r.optimum;
    p.expanded = r.statesExpanded;
    proofs.push_back(p);
  }
  // An archive holding just the world map also ends here; past this point proofs.front() is valid.
  if (proofs.empty()) {
    std::fprintf(stderr, "bench_level_proofs: %s holds no level\n", path);
    return 1;
  }

  // Descending by CPU time, which puts the costliest proof first for the table and the closing
  // line.
  std::sort(proofs.begin(), proofs.end(), [](const Proof& a, const Proof& b) { return a.cpu > b.cpu; });
  double cpuTotal = 0.0, wallTotal = 0.0;
  int unproven = 0;
  for (const Proof& p : proofs) {
    cpuTotal += p.cpu;
    wallTotal += p.wall;
    // A solved level still counts when its optimum differs from par: optimum 18 against par 20
    // adds one here, yet its table row carries no "(not solved)".
    if (!p.solved || p.optimum != p.par) ++unproven;
  }
  std::printf("%zu levels proven in %.2f s CPU (%.2f s wall); par not proven for %d\n", proofs.size(), cpuTotal,
              wallTotal, unproven);
  std::printf("slowest levels (CPU s, wall s, states expanded):\n");
  for (size_t k = 0; k < std::min(kSlowestShown, proofs.size()); ++k) {
    const Proof& p = proofs[k];
    std::printf("  %7.3f %7.3f %10llu  %s%s\n", p.cpu, p.wall, static_cast<unsigned long long>(p.expanded),
                p.name.c_str(), p.solved ? "" : "  (not solved)");
  }
  const Proof& slowest = proofs.front();
  std::printf("slowest proof %.3f s CPU, %.3f s wall (goal: under %.0f s each): %s\n", slowest.cpu, slowest.wall,
              kGoalSeconds, slowest.wall < kGoalSeconds ? "met" : "NOT met");
  // The exit status depends on the proofs alone; missing the time goal is printed but does not
  // fail the run.
  return unproven == 0 ? 0 : 1;
}
