// Measures the advice: every position along every shipped level's optimal solution and random positions, asked afresh
// and as a player reaches them, in the game's 2 ms slices.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "progress/world_map.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "resources/level_archive.h"
#include "solver/advice.h"
#include "solver/solver.h"

namespace {

struct Sample {
  double wall = 0.0;
  double cpu = 0.0;
  std::string where;
  AdviceKind kind = AdviceKind::Unknown;
  int slices = 0;  // slices until the answer was in
};

struct Figures {
  std::vector<Sample> samples;
  size_t peakBytes = 0;
  std::vector<double> slices;  // CPU seconds of every slice
};

constexpr double kSliceSeconds = 0.002;

// One slice of the adviser's work, as the game gives it one between frames; true once answered.
// It is timed by the steady clock, as the game times it: the thread's CPU clock is a system
// call here, and asked every few dozen states it would add half as much again to the work.
bool Slice(Adviser& adviser, Figures& figures) {
  const double s0 = ThreadSeconds();
  const auto w0 = std::chrono::steady_clock::now();
  const bool done = adviser.Work(
      [w0] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count() < kSliceSeconds; });
  figures.slices.push_back(ThreadSeconds() - s0);
  return done;
}

// An adviser that searches every position on its own, as it does before the survey of a level
// is complete (or when the level is too large for one).
AdviceOptions SearchesOnly() {
  AdviceOptions options;
  options.survey = false;
  return options;
}

// The browser's adviser: the survey is made in the frames' slices.
AdviceOptions SurveyInSlices() {
  AdviceOptions options;
  options.surveyOnThread = false;
  return options;
}

// A question to an adviser whose survey runs on its own thread: the frames (a slice, then a
// rest of 1 ms, where the game rests 10) go on until the answer is in; its wall time is
// measured.
void MeasureWithThread(Adviser& adviser, const Puzzle& position, const std::string& where, Figures& figures) {
  const auto w0 = std::chrono::steady_clock::now();
  const double c0 = ThreadSeconds();
  adviser.Ask(position);
  int frames = 1;
  while (!Slice(adviser, figures)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++frames;
  }
  Sample s;
  s.slices = frames;
  s.cpu = ThreadSeconds() - c0;
  s.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  s.where = where;
  s.kind = adviser.Answer().kind;
  figures.samples.push_back(s);
  figures.peakBytes = std::max(figures.peakBytes, adviser.PeakSearchBytes());
}

// One question, run in slices until answered (the time measured); the adviser remembers what
// it was asked before. An adviser without a survey then works on until its searches' memory is
// given back, so that those slices are measured too; a survey goes on in later frames.
void Measure(Adviser& adviser, const Puzzle& position, const std::string& where, Figures& figures,
             bool surveys = true) {
  const auto w0 = std::chrono::steady_clock::now();
  const double c0 = ThreadSeconds();
  adviser.Ask(position);
  int slicesToAnswer = 1;
  while (!Slice(adviser, figures)) ++slicesToAnswer;
  Sample s;
  s.slices = slicesToAnswer;
  s.cpu = ThreadSeconds() - c0;
  s.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  if (!surveys) {
    while (adviser.Busy()) Slice(adviser, figures);
  }
  s.where = where;
  s.kind = adviser.Answer().kind;
  figures.samples.push_back(s);
  figures.peakBytes = std::max(figures.peakBytes, adviser.PeakSearchBytes());
}

const char* KindName(AdviceKind k) {
  switch (k) {
    case AdviceKind::Won: return "won";
    case AdviceKind::Winnable: return "winnable";
    case AdviceKind::LostUndo: return "lost-undo";
    case AdviceKind::LostRestart: return "lost-restart";
    case AdviceKind::Unknown: return "unknown";
  }
  return "?";
}

// The longest slices, and how many ran past 2.5 ms. On a shared machine a slice also pays for
// time the system takes from the thread, which Calibrate shows.
void ReportSlices(const char* what, std::vector<double> slices) {
  std::sort(slices.begin(), slices.end());
  const size_t over =
      static_cast<size_t>(std::count_if(slices.begin(), slices.end(), [](double t) { return t > 0.0025; }));
  std::printf("  %s: %zu, median %.2f ms, 99.9%% %.2f ms, longest %.2f ms cpu, %zu over 2.5 ms\n", what, slices.size(),
              slices[slices.size() / 2] * 1e3, slices[slices.size() * 999 / 1000] * 1e3, slices.back() * 1e3, over);
}

// The same figures for a loop of fixed work about as long as a slice: what the machine itself
// adds to a slice.
void Calibrate(int count) {
  std::vector<double> loops;
  volatile double sink = 0.0;
  for (int n = 0; n < count; ++n) {
    const double s0 = ThreadSeconds();
    for (int i = 0; i < 500000; ++i) sink = sink + i * 0.5;
    loops.push_back(ThreadSeconds() - s0);
  }
  std::printf("fixed work, for comparison:\n");
  ReportSlices("loops", loops);
}

void Report(const char* title, Figures& f) {
  if (f.samples.empty()) return;
  std::vector<Sample>& s = f.samples;
  int kinds[5] = {};
  for (const Sample& x : s) ++kinds[static_cast<int>(x.kind)];
  std::sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.cpu < b.cpu; });
  const Sample& worst = s.back();
  std::vector<double> walls;
  for (const Sample& x : s) walls.push_back(x.wall);
  std::sort(walls.begin(), walls.end());
  std::printf("%s: %zu positions (won %d, winnable %d, lost-undo %d, lost-restart %d, unknown %d)\n", title, s.size(),
              kinds[0], kinds[1], kinds[2], kinds[3], kinds[4]);
  std::printf("  cpu ms: median %.2f, worst %.2f (%s, %s)\n", s[s.size() / 2].cpu * 1e3, worst.cpu * 1e3,
              worst.where.c_str(), KindName(worst.kind));
  std::printf("  wall ms: median %.2f, worst %.2f\n", walls[walls.size() / 2] * 1e3, walls.back() * 1e3);
  // A frame of the game is its 10 ms rest, the 2 ms slice and the drawing: the sign shows
  // within half a second when its answer takes at most 40 slices.
  std::vector<int> lost;
  for (const Sample& x : s) {
    if (x.kind == AdviceKind::LostUndo || x.kind == AdviceKind::LostRestart) lost.push_back(x.slices);
  }
  if (!lost.empty()) {
    std::sort(lost.begin(), lost.end());
    const long late = std::count_if(lost.begin(), lost.end(), [](int n) { return n > 40; });
    std::printf("  lost positions: slices until the sign median %d, worst %d, %ld of %zu over 40\n",
                lost[lost.size() / 2], lost.back(), late, lost.size());
  }
  ReportSlices("2 ms slices", f.slices);
  std::printf("  peak search memory %.1f MB\n", f.peakBytes / 1048576.0);
}

// The survey of every level from its start: CPU time, in how many slices, and its memory.
void ReportSurveys(const char* title, std::vector<Sample> s, size_t peakBytes) {
  std::sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.cpu < b.cpu; });
  const long incomplete =
      std::count_if(s.begin(), s.end(), [](const Sample& x) { return x.kind != AdviceKind::Winnable; });
  double total = 0.0;
  for (const Sample& x : s) total += x.cpu;
  std::printf("%s: %zu levels, %ld not complete\n", title, s.size(), incomplete);
  for (const Sample& x : s) {
    if (x.kind != AdviceKind::Winnable) std::printf("  not complete: %s\n", x.where.c_str());
  }
  std::printf("  ms: median %.2f, worst %.2f (%s, %d slices), all %.0f\n", s[s.size() / 2].cpu * 1e3,
              s.back().cpu * 1e3, s.back().where.c_str(), s.back().slices, total * 1e3);
  for (size_t k = s.size() >= 4 ? s.size() - 4 : 0; k + 1 < s.size(); ++k) {
    std::printf("  then %s %.2f ms in %d slices\n", s[k].where.c_str(), s[k].cpu * 1e3, s[k].slices);
  }
  std::printf("  peak memory of the survey and a search together %.1f MB\n", peakBytes / 1048576.0);
}

bool Play(Puzzle& p, char c) { return p.Move(c == kJumpMoveChar ? None : c - '0'); }

// Replays one recorded step: a move, or u for an undo.
void PlayOrUndo(Puzzle& p, char c) {
  if (c == 'u') {
    p.Undo();
    p.FinishRewind();
  } else {
    Play(p, c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "build/game/levels.dat";
  const int randomCount = argc > 2 ? std::atoi(argv[2]) : 1000;
  LevelArchive archive;
  if (!LoadShippedLevels("bench_hint", path, &archive)) return 1;

  std::vector<std::pair<std::string, std::string>> levels;  // name, optimal moves
  Figures along;
  Figures surveyed;
  std::vector<Sample> surveys;
  size_t surveyPeak = 0;
  std::vector<Sample> threadSurveys;
  size_t threadSurveyPeak = 0;
  for (int i = 0; i < archive.count; ++i) {
    const std::string name = LevelArchive::EntryName(archive.index[i]);
    if (name == worldMapName) continue;
    auto start = std::make_unique<Puzzle>();
    ReadLevelFromMemory(*start, EntryData(archive.index[i]), EntrySize(archive.index[i]));
    const SolveResult r = SolveLevel(*start, SolverOptions());
    if (r.status != SolveStatus::Solved) {
      std::fprintf(stderr, "bench_hint: %s is not solved\n", name.c_str());
      return 1;
    }
    levels.push_back({name, r.moves});
    auto p = std::make_unique<Puzzle>(*start);
    for (size_t k = 0; k < r.moves.size(); ++k) {
      Adviser fresh(SearchesOnly());
      Measure(fresh, *p, name + " after " + std::to_string(k) + " moves", along, false);
      Play(*p, r.moves[k]);
    }

    // The survey on its own thread, as the desktop game makes it from the level's start: how
    // long until it is complete, the frames resting 1 ms each.
    {
      Adviser threaded;
      Sample t;
      t.where = name;
      const auto w0 = std::chrono::steady_clock::now();
      threaded.Ask(*start);
      Figures unused;
      while (threaded.Busy()) {
        Slice(threaded, unused);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++t.slices;
      }
      t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
      t.cpu = t.wall;
      t.kind = threaded.SurveyComplete() ? AdviceKind::Winnable : AdviceKind::Unknown;
      threadSurveys.push_back(t);
      threadSurveyPeak = std::max(threadSurveyPeak, threaded.PeakSearchBytes());
    }

    // The survey in slices, as the browser makes it, a slice per frame; then every position
    // along the solution asked of it.
    Adviser adviser(SurveyInSlices());
    Figures surveying;
    Sample survey;
    survey.where = name;
    const double c0 = ThreadSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    adviser.Ask(*start);
    while (adviser.Busy()) {
      Slice(adviser, surveying);
      ++survey.slices;
    }
    survey.cpu = ThreadSeconds() - c0;
    survey.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    survey.kind = adviser.SurveyComplete() ? AdviceKind::Winnable : AdviceKind::Unknown;
    surveys.push_back(survey);
    surveyPeak = std::max(surveyPeak, adviser.PeakSearchBytes());
    surveyed.slices.insert(surveyed.slices.end(), surveying.slices.begin(), surveying.slices.end());
    p = std::make_unique<Puzzle>(*start);
    for (size_t k = 0; k < r.moves.size(); ++k) {
      Measure(adviser, *p, name + " after " + std::to_string(k) + " moves", surveyed);
      Play(*p, r.moves[k]);
    }
  }
  Report("along every optimal solution, each position searched on its own", along);
  ReportSurveys("the survey of each level from its start, on its own thread (wall ms, frames of 1 ms)", threadSurveys,
                threadSurveyPeak);
  ReportSurveys("the survey of each level from its start, in 2 ms slices (cpu ms)", surveys, surveyPeak);
  Report("along every optimal solution, the survey complete", surveyed);

  // Random positions: a shipped level, then up to 40 random moves (some of them undos), each
  // refused move skipped, stopping at a win or a fall.
  std::mt19937 rng(20261215);
  Figures randomAlone;
  Figures randomThread;
  Figures random;
  Figures asPlayed;
  const std::string alphabet = "012345ju";
  for (int n = 0; n < randomCount; ++n) {
    const size_t level = rng() % levels.size();
    const unsigned char* entry = archive.Find(levels[level].first.c_str());
    auto p = std::make_unique<Puzzle>();
    ReadLevelFromMemory(*p, EntryData(entry), EntrySize(entry));
    const int length = static_cast<int>(rng() % 41);
    std::string played;
    for (int k = 0; k < length && !p->won && !p->dead; ++k) {
      const char c = alphabet[rng() % alphabet.size()];
      if (c == 'u') {
        if (p->undoCount == 0) continue;
        p->Undo();
        p->FinishRewind();
      } else if (!Play(*p, c)) {
        continue;
      }
      played += c;
    }
    Adviser alone(SearchesOnly());
    Measure(alone, *p, levels[level].first + " after " + played, randomAlone, false);
    Adviser fresh(SurveyInSlices());
    Measure(fresh, *p, levels[level].first + " after " + played, random);

    // A player who makes all these moves at once after the level opens, the survey on its
    // thread: the longest any answer can wait for it.
    {
      Adviser hasty;
      auto h = std::make_unique<Puzzle>();
      ReadLevelFromMemory(*h, EntryData(entry), EntrySize(entry));
      for (char c : played) {
        hasty.Ask(*h);
        Figures unused;
        Slice(hasty, unused);
        PlayOrUndo(*h, c);
      }
      MeasureWithThread(hasty, *h, levels[level].first + " after " + played, randomThread);
    }

    // The same moves as a player makes them, a move every quarter of a second (20 frames)
    // from the level's start, which the adviser surveys: it is asked at each position on the
    // way and works at most 20 slices on it.
    Adviser follower(SurveyInSlices());
    auto q = std::make_unique<Puzzle>();
    ReadLevelFromMemory(*q, EntryData(entry), EntrySize(entry));
    for (char c : played) {
      follower.Ask(*q);
      for (int frame = 0; frame < 20 && follower.Busy(); ++frame) Slice(follower, asPlayed);
      PlayOrUndo(*q, c);
    }
    Measure(follower, *q, levels[level].first + " after " + played, asPlayed);
  }
  Report("random positions, each searched on its own", randomAlone);
  Report("the same, each asked afresh of an adviser that surveys from there in slices", random);
  Report("the same, asked at each move on the way as played (a move every 20 frames), the survey in slices", asPlayed);
  Report("the same moves all made at once after the level opens, the survey on its thread (answer waits)",
         randomThread);
  Calibrate(2000);
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) == 0) std::printf("peak process memory %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
