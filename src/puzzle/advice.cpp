// Advice on a position: the position and the ones its undo records lead back to, each settled from memory or by a
// search.
#include "puzzle/advice.h"

#include <algorithm>
#include <cstring>

namespace {

// Enough for every position of a long session on one level; past it the memory starts afresh
// (about a kilobyte per position).
constexpr size_t kMaxRemembered = 4096;
// Unfinished searches kept: one per position the undo advice can reach back to, within half
// the memory bound of one search all together.
constexpr size_t kMaxParked = kUndoDepth;
constexpr size_t kParkedBytes = kAdviceMemoryCap / 2;

// The rules count steps in a global (for the walk's alternating feet): the searches' moves on
// their copies must leave the count of the game's own moves as it was.
class KeepStepParity {
 public:
  KeepStepParity() : saved(stepParity) {}
  ~KeepStepParity() { stepParity = saved; }
  KeepStepParity(const KeepStepParity&) = delete;
  KeepStepParity& operator=(const KeepStepParity&) = delete;

 private:
  int saved;
};

void AppendInt(std::string& key, int v) {
  char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  key.append(bytes, sizeof v);
}

}  // namespace

Adviser::Adviser(const AdviceOptions& options) : options(options) {}
Adviser::~Adviser() = default;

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
  return true;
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
    ++step;
    stepPosition.reset();
  }
  return answered;
}

bool Adviser::Advance() {
  const int lastStep = std::min(kUndoDepth, question->undoCount);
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
  while (!answered) {
    if (!run) {
      if (Advance()) break;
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
  GiveBackSpent(keepGoing);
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
