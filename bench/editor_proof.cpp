// Measures the level editor's live proof: every shipped level rebuilt in the editor, edited, and the time until the
// proof of the edited level answers, with the editor's frame time (Update + Render) while the proof runs.
//
// Each level is opened in the editor; an erase and its undo bring it back to the shipped level, and from the undo
// on the editor draws frames at 60 a second until the proof answers. Usage: bench_editor_proof [GAME_DIR]
// (default ../game, the build's game directory seen from build/bench). Nothing is written there or anywhere.
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "editor/level_editor.h"
#include "progress/world_map.h"
#include "shell/shell.h"

namespace {

// Nothing is read or written: the editor's saves are not measured.
class NoFiles : public SaveFileAccess {
 public:
  FileStatus ReadFile(const char*, std::vector<uint8_t>* bytes) override {
    bytes->clear();
    return FileStatus::kMissing;
  }
  FileStatus WriteFile(const char*, const std::vector<uint8_t>&) override { return FileStatus::kDenied; }
  FileStatus RenameFile(const char*, const char*) override { return FileStatus::kDenied; }
  void RemoveFile(const char*) override {}
};

class NoHost : public EditorHost {
 public:
  void LeaveEditor() override {}
  void TestPlay(const std::vector<uint8_t>&, const std::string&) override {}
  void EditLevel(const std::string&, const std::vector<uint8_t>&) override {}
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  const char* gameDir = argc > 1 ? argv[1] : "../game";
  if (chdir(gameDir) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", gameDir);
    return 1;
  }
  LevelArchive archive;
  if (!LoadShippedLevels("bench_editor_proof", "levels.dat", &archive)) return 1;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SetVideoMode();
  // The editor logs its answers; keep the figures readable.
  std::fflush(stdout);
  const int realStdout = dup(1);
  FILE* devNull = std::fopen("/dev/null", "w");
  if (devNull != nullptr) dup2(fileno(devNull), 1);

  NoFiles files;
  NoHost host;
  LevelEditor editor(files, host);
  editor.Enter();
  std::vector<double> proofSeconds, frameMicros;
  std::string slowest;
  double slowestSeconds = 0.0;
  int unanswered = 0;
  for (int i = 0; i < archive.count; ++i) {
    const std::string name = LevelArchive::EntryName(archive.index[i]);
    if (name == worldMapName) continue;
    const uint8_t* data = EntryData(archive.index[i]);
    editor.Open(LevelDraft(std::vector<uint8_t>(data, data + EntrySize(archive.index[i])), "bench"));
    editor.KeyPressed('x', 0);
    editor.KeyPressed('z', 0);
    const double start = Now();
    ProofState state = ProofState::Searching;
    for (int frame = 0; frame < 60 * 60 && state == ProofState::Searching; ++frame) {
      const double frameStart = Now();
      const double cpu0 = ThreadSeconds();
      editor.Update(1.0 / 60);
      editor.Render();
      frameMicros.push_back((ThreadSeconds() - cpu0) * 1e6);
      state = editor.Proof().state;
      const double rest = 1.0 / 60 - (Now() - frameStart);
      if (state == ProofState::Searching && rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    const double seconds = Now() - start;
    if (state != ProofState::Winnable) ++unanswered;
    proofSeconds.push_back(seconds);
    if (seconds > slowestSeconds) {
      slowestSeconds = seconds;
      slowest = name;
    }
  }
  editor.Leave();
  std::fflush(stdout);
  dup2(realStdout, 1);

  std::printf("levels: %zu (not proven winnable: %d)\n", proofSeconds.size(), unanswered);
  std::printf("proof after an edit: median %.3f s, 90th percentile %.3f s, worst %.3f s (%s); goal 0.5 s and 2 s\n",
              Percentile(proofSeconds, 0.5), Percentile(proofSeconds, 0.9), slowestSeconds, slowest.c_str());
  std::printf(
      "editor frame while a proof runs (main thread CPU): median %.0f us, 99th percentile %.0f us, worst %.0f us"
      " over %zu frames; goal 2000 us\n",
      Percentile(frameMicros, 0.5), Percentile(frameMicros, 0.99), Percentile(frameMicros, 1.0), frameMicros.size());
  return unanswered == 0 ? 0 : 1;
}
