// Advice on a position: the position and the ones its undo records lead back to, each settled from memory or by a
// search.
#include "solver/advice.h"

#include <algorithm>
#include <cstring>

#include "solver/keep_step_parity.h"

namespace {

// Enough for every position of a long session on one level; past it the memory starts afresh
// (about a kilobyte per position).
constexpr size_t kMaxRemembered = 4096;
// Unfinished searches kept: one per position the undo advice can reach back to, within half
// the memory bound of one search all together.
constexpr size_t kMaxParked = kUndoDepth;
constexpr size_t kParkedBytes = kAdviceMemoryCap / 2;
// Slices a new question's own search is given while the survey runs.
constexpr int kQuestionFirstSlices = 5;

void AppendInt(std::string& key, int v) {
  char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  key.append(bytes, sizeof v);
}

}  // namespace

Adviser::Adviser(const AdviceOptions& options) : options(options) {}
Adviser::~Adviser() { StopSurveyThread(); }

void Adviser::StartSurveyThread() {
  surveyEnded = false;
  surveyStop = false;
  surveyOverBound = false;
  surveyPeakBytes = 0;
  surveyThread = std::thread([this, s = survey.get(), cap = options.maxBytes] {
    s->Run([this, s, cap] {
      if (surveyStop.load(std::memory_order_relaxed)) return false;
      const size_t bytes = s->Bytes();
      surveyPeakBytes = std::max(surveyPeakBytes, bytes);
      if (cap != 0 && bytes > cap) {
        surveyOverBound = true;
        return false;
      }
      return true;
    });
    if (s->Finished() || surveyOverBound) surveysRunToTheirEnd.fetch_add(1, std::memory_order_relaxed);
    surveyEnded.store(true, std::memory_order_release);
  });
}

void Adviser::StopSurveyThread() {
  if (!surveyThread.joinable()) return;
  surveyStop = true;
  surveyThread.join();
}

// Not the score, the undo records or the time, which change nothing that can follow. The drawn
// window is in it because boats burst at its edge.
std::string Adviser::PositionKey(const Puzzle& p) {
  std::string key;
  key.reserve(kCellCount + 40);
  for (int i = 0; i < kCellCount; ++i) key += static_cast<char>((p.tiles[i] & 31) | (p.items[i] & 7) << 5);
  for (int v : {p.playerPos.x, p.playerPos.y, p.jumpCount, p.antiIceCount, p.dead ? 1 : 0, p.won ? 1 : 0,
                p.drawnWindow.scrollX, p.drawnWindow.scrollY}) {
    AppendInt(key, v);
  }
  return key;
}

void Adviser::Forget() {
  proven.clear();
  Drop();
  StopSurveyThread();
  if (survey) spentSurveys.push_back(std::move(survey));
  surveyStarted = false;
}

void Adviser::Retire() {
  if (run) spent.push_back(std::move(run));
}

void Adviser::Park() {
  if (!run) return;
  if (run->Finished()) {
    Retire();
    return;
  }
  parked.push_back(Parked{stepKey, std::move(run)});
  size_t bytes = 0;
  for (const Parked& p : parked) bytes += p.run->Bytes();
  while (parked.size() > kMaxParked || (bytes > kParkedBytes && !parked.empty())) {
    bytes -= parked.front().run->Bytes();
    spent.push_back(std::move(parked.front().run));
    parked.erase(parked.begin());
  }
}

bool Adviser::GiveBackSpent(const std::function<bool()>& keepGoing) {
  while (!spent.empty()) {
    if (!spent.back()->GiveBack(keepGoing)) return false;
    spent.pop_back();
  }
  while (!spentSurveys.empty()) {
    if (!spentSurveys.back()->GiveBack(keepGoing)) return false;
    spentSurveys.pop_back();
  }
  return true;
}

bool Adviser::RunSurvey(const std::function<bool()>& keepGoing) {
  bool overBound = false;
  bool spentSlice = false;
  bool ended = false;
  if (surveyThread.joinable()) {
    // Nothing to do in this slice but look whether the thread is done.
    if (!surveyEnded.load(std::memory_order_acquire)) return true;
    surveyThread.join();
    overBound = surveyOverBound;
    ended = true;
    peakBytes = std::max(peakBytes, surveyPeakBytes + (run ? run->Bytes() : 0));
  } else {
    ended = survey->Run([&] {
      if (options.maxBytes != 0 && survey->Bytes() > options.maxBytes) {
        overBound = true;
        return false;
      }
      spentSlice = !keepGoing();
      return !spentSlice;
    });
    peakBytes = std::max(peakBytes, survey->Bytes() + (run ? run->Bytes() : 0));
    if (ended || overBound) surveysRunToTheirEnd.fetch_add(1, std::memory_order_relaxed);
  }
  if (overBound || (ended && !survey->Complete())) {
    // Too large: the questions go on being searched one at a time.
    spentSurveys.push_back(std::move(survey));
    return false;
  }
  if (!ended) return spentSlice;
  // Searches kept for positions the survey now knows are not needed any more.
  for (Parked& p : parked) spent.push_back(std::move(p.run));
  parked.clear();
  Verdict known;
  if (asked && !answered && stepPosition && SurveyVerdict(known)) {
    Retire();
    Advance();
  }
  return false;
}

bool Adviser::SurveyVerdict(Verdict& verdict) const {
  if (!SurveyComplete()) return false;
  char next = 0;
  int rest = 0;
  switch (survey->Look(*stepPosition, next, rest)) {
    case SurveyAnswer::Winnable:
      verdict.kind = Verdict::Winnable;
      verdict.nextMove = next;
      verdict.rest = rest;
      return true;
    case SurveyAnswer::Won:
      // Only a position taken back to can be won; nothing is left to play there.
      verdict.kind = Verdict::Winnable;
      verdict.nextMove = 0;
      verdict.rest = 0;
      return true;
    case SurveyAnswer::Lost: verdict.kind = Verdict::Lost; return true;
    case SurveyAnswer::NotSurveyed: return false;
  }
  return false;
}

void Adviser::Drop() {
  question.reset();
  stepPosition.reset();
  Retire();
  for (Parked& p : parked) spent.push_back(std::move(p.run));
  parked.clear();
  asked = false;
  answered = false;
}

void Adviser::Ask(const Puzzle& position) {
  const KeepStepParity keep;
  Park();
  stepPosition.reset();
  question = std::make_unique<Puzzle>(position);
  question->SetStageSink(nullptr);
  asked = true;
  answered = false;
  answer = Advice();
  step = 0;
  questionSlices = 0;
  if (position.IsWorldMap()) {
    // No level to win: nothing to say. (The copy is a plain Puzzle and would not refuse moves.)
    answered = true;
    return;
  }
  if (question->won && !question->dead) {
    answer.kind = AdviceKind::Won;
    answered = true;
    return;
  }
  if (options.survey && !surveyStarted) {
    surveyStarted = true;
    // No memory bound given to the solver, for the searches' reason in Advance; the survey's
    // caller watches the bound. Huge pages only on a thread of its own, where the first touch of
    // one holds up no frame.
    SolverOptions surveyOptions;
    surveyOptions.maxStates = options.maxStates;
    surveyOptions.hugePages = options.surveyOnThread;
    // From as far back as the question reaches, so that its undo advice is surveyed too.
    const auto from = PositionAt(question->undoCount);
    surveyStartKey = PositionKey(*from);
    survey = std::make_unique<LevelSurvey>(*from, surveyOptions);
    if (options.surveyOnThread) StartSurveyThread();
  }
  Advance();
}

std::unique_ptr<Puzzle> Adviser::PositionAt(int k) const {
  auto p = std::make_unique<Puzzle>(*question);
  p->SetStageSink(nullptr);
  for (int i = 0; i < k; ++i) {
    p->Undo();
    p->FinishRewind();
  }
  return p;
}

bool Adviser::Settle(const Verdict& verdict) {
  if (verdict.kind == Verdict::Unknown) {
    answer.kind = AdviceKind::Unknown;
    answered = true;
  } else if (verdict.kind == Verdict::Winnable) {
    if (step == 0) {
      answer.kind = AdviceKind::Winnable;
      answer.nextMove = verdict.nextMove;
      answer.optimalScore = question->score + verdict.rest;
    } else {
      answer.kind = AdviceKind::LostUndo;
      answer.undoMoves = step;
    }
    answered = true;
  } else {
    // One move further back: undone on the position in hand, so a deep history is walked once.
    ++step;
    if (stepPosition) {
      stepPosition->Undo();
      stepPosition->FinishRewind();
      stepKey = PositionKey(*stepPosition);
    }
  }
  return answered;
}

bool Adviser::Advance() {
  // The whole history undo holds: "Undo N moves" may reach back to any of its moves.
  const int lastStep = question->undoCount;
  while (!answered) {
    if (step > lastStep) {
      answer.kind = AdviceKind::LostRestart;
      answered = true;
      break;
    }
    if (!stepPosition) {
      stepPosition = PositionAt(step);
      stepKey = PositionKey(*stepPosition);
    }
    const auto known = proven.find(stepKey);
    if (known != proven.end()) {
      Settle(known->second);
      continue;
    }
    Verdict surveyed;
    if (SurveyVerdict(surveyed)) {
      Settle(surveyed);
      continue;
    }
    if (stepPosition->dead) {
      Verdict lost;
      lost.kind = Verdict::Lost;
      Remember(*stepPosition, lost, "");
      Settle(lost);
      continue;
    }
    for (auto p = parked.begin(); p != parked.end(); ++p) {
      if (p->key != stepKey) continue;
      run = std::move(p->run);
      parked.erase(p);
      return false;
    }
    // The survey's own start: its search would cover most of what the survey covers, and the
    // survey answers it.
    if (SurveyRunning() && stepKey == surveyStartKey) return false;
    // The memory bound is watched here rather than given to the solver, which would size its
    // index for the bound from the start: mapping that much for every search (and again on
    // each of its restarts) costs more than the searches of most positions.
    SolverOptions solverOptions;
    solverOptions.maxStates = options.maxStates;
    // Small pages: a search starts and ends within a few frames, and faulting in a huge page
    // alone would take most of a frame's slice.
    solverOptions.hugePages = false;
    run = std::make_unique<SolverRun>(*stepPosition, solverOptions);
    ++searchesStarted;
    return false;
  }
  return true;
}

bool Adviser::Work(const std::function<bool()>& keepGoing) {
  const KeepStepParity keep;
  if (!GiveBackSpent(keepGoing)) return Answered();
  if (!asked) return false;
  if (!answered && SurveyRunning()) {
    // Most questions are answered within a slice or two: they go first. One that takes longer
    // is one whose search covers much of what the survey covers (a lost position on a large
    // level, or one near the start): it waits for the survey, which is then never far off,
    // its own search kept in case the survey proves too large.
    ++questionSlices;
    const bool surveyTurn = !run || questionSlices > kQuestionFirstSlices;
    if (surveyTurn && RunSurvey(keepGoing)) return Answered();
  }
  while (!answered) {
    if (!run) {
      if (Advance()) break;
      if (!run) {
        // Waiting for the survey, which answers this position.
        if (RunSurvey(keepGoing)) return Answered();
        continue;
      }
      // A new search: its first batch waits for the next slice if this one is spent.
      if (!keepGoing()) return false;
    }
    bool overBound = false;
    const bool done = run->Run([&] {
      if (options.maxBytes != 0 && run->Bytes() > options.maxBytes) {
        overBound = true;
        return false;
      }
      return keepGoing();
    });
    peakBytes = std::max(peakBytes, std::max(run->Bytes(), run->Result().peakBytes));
    if (!done && !overBound) return false;
    const SolveResult& result = run->Result();
    Verdict verdict;
    if (overBound) {
      verdict.kind = Verdict::Unknown;
    } else if (result.status == SolveStatus::Solved && !result.moves.empty()) {
      verdict.kind = Verdict::Winnable;
      verdict.nextMove = result.moves[0];
      verdict.rest = result.optimum;
    } else if (result.status == SolveStatus::Unsolvable) {
      verdict.kind = Verdict::Lost;
    }
    Remember(*stepPosition, verdict, verdict.kind == Verdict::Winnable ? result.moves : std::string());
    Retire();
    Settle(verdict);
  }
  // The rest of the slice gives memory back, then goes to the survey.
  if (GiveBackSpent(keepGoing) && SurveyRunning()) RunSurvey(keepGoing);
  return true;
}

void Adviser::Remember(const Puzzle& from, const Verdict& verdict, const std::string& moves) {
  if (proven.size() + moves.size() + 1 > kMaxRemembered) proven.clear();
  proven[PositionKey(from)] = verdict;
  if (moves.empty()) return;
  // Every position along an optimal solution is solved by the rest of it, at the rest's cost.
  auto p = std::make_unique<Puzzle>(from);
  p->SetStageSink(nullptr);
  for (size_t i = 0; i + 1 < moves.size(); ++i) {
    if (!p->Move(moves[i] == kJumpMoveChar ? None : moves[i] - '0')) return;
    Verdict next;
    next.kind = Verdict::Winnable;
    next.nextMove = moves[i + 1];
    next.rest = verdict.rest - (p->score - from.score);
    proven[PositionKey(*p)] = next;
  }
}
