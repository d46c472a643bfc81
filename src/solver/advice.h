// Advice on a position: can the level still be won, how far back to go when not, and the next optimal move.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "puzzle/puzzle.h"
#include "solver/level_survey.h"
#include "solver/solver.h"

// The memory one search for advice may use. A search that would need more proves nothing, and
// the advice then says nothing rather than guess.
constexpr size_t kAdviceMemoryCap = size_t(64) << 20;

// The browser build has no threads; everywhere else the survey gets one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kAdviceThreads = false;
#else
constexpr bool kAdviceThreads = true;
#endif

enum class AdviceKind {
  Won,          // the level is already won
  Winnable,     // nextMove and optimalScore are set
  LostUndo,     // lost; undoing undoMoves moves (1..3, within the records held) reaches a winnable position
  LostRestart,  // lost, and no undo within the records held helps
  Unknown,      // a search hit its bound (or there is no level to play): nothing is claimed
};

struct Advice {
  AdviceKind kind = AdviceKind::Unknown;
  // Winnable: the first move of an optimal way to win, '0'..'5' or kJumpMoveChar.
  char nextMove = 0;
  // Winnable: the score of the whole level played that way (the score so far plus the rest).
  int optimalScore = 0;
  // LostUndo: how many moves to take back.
  int undoMoves = 0;
};

struct AdviceOptions {
  // Bounds of each search and of the survey (0: none); a search that reaches one proves nothing.
  size_t maxBytes = kAdviceMemoryCap;
  uint64_t maxStates = 0;
  // Survey the level from the first position asked about (see Adviser); off, every position is
  // searched on its own.
  bool survey = true;
  // Make the survey on a thread of its own, which plays on nothing but its own copy of the
  // level: it then takes no time from the frames and ends in a fraction of a second. Off, it is
  // made in Work's slices.
  bool surveyOnThread = kAdviceThreads;
};

// Answers one position's question at a time, a slice of work per call, and remembers every
// position it has proven (per level: Forget on a new level), so that stepping back and forth
// through undo does not search again. Along a solution found, every position it passes is
// remembered with its own next move, so following the advice costs no further search.
// A search left unfinished by a new question is kept for a while: the positions the undo
// advice needs are the ones the player has just left, and their searches resume where they
// stopped.
//
// Beside the questions, the adviser surveys the level once, from the first position it is asked
// about after Forget (in play, the level's start): every position reachable from there, and how
// far each is from a win. Once the survey is complete, every question about a position reached
// in play is a look-up, however large the level. Proving a position lost otherwise means
// searching everything that follows it, on the largest levels nearly the whole level; the
// survey does that once. A question not answered by its own search within a few slices waits
// for the survey.
//
// The rules stay single-threaded: the adviser plays only on its own copies of the position, and
// the survey's thread only on its own copy of the level.
class Adviser {
 public:
  explicit Adviser(const AdviceOptions& options = AdviceOptions());
  ~Adviser();
  Adviser(const Adviser&) = delete;
  Adviser& operator=(const Adviser&) = delete;

  // Starts the question for position, dropping any unanswered one. A copy is taken: the cells,
  // the character, the pickups, the score so far and the undo records held (they bound how far
  // back the advice looks). Answered at once when the cache knows enough.
  void Ask(const Puzzle& position);
  // Works until the question is answered or keepGoing (asked every few dozen states searched)
  // returns false. True once answered; false too when nothing was asked. The memory of ended
  // searches is given back here too, a piece per step, before and after the search.
  bool Work(const std::function<bool()>& keepGoing);
  bool Asked() const { return asked; }
  bool Answered() const { return asked && answered; }
  // Work has something to do: a question to answer, the survey to make while a question is
  // asked, or memory to give back.
  bool Busy() const {
    return (asked && !answered) || (asked && SurveyRunning()) || !spent.empty() || !spentSurveys.empty();
  }
  // The answer; valid once Answered().
  const Advice& Answer() const { return answer; }
  // Drops the question (its search's memory is given back by Work), keeping what is remembered.
  void Drop();
  // Drops the question and every remembered position.
  void Forget();

  // Everything the rules read in a move and nothing else: two positions with one key have the
  // same futures.
  static std::string PositionKey(const Puzzle& p);

  // Figures for tests and the benchmark.
  uint64_t SearchesStarted() const { return searchesStarted; }
  size_t PeakSearchBytes() const { return peakBytes; }
  size_t RememberedPositions() const { return proven.size(); }
  // (The survey is read only once its thread, if any, has been joined.)
  bool SurveyComplete() const { return survey && !surveyThread.joinable() && survey->Complete(); }
  uint64_t SurveyStates() const { return survey && !surveyThread.joinable() ? survey->States() : 0; }
  // Surveys that ran until they ended by themselves, complete or over the memory bound; one
  // stopped by Forget or the adviser's end is not counted.
  uint64_t SurveysRunToTheirEnd() const { return surveysRunToTheirEnd.load(std::memory_order_relaxed); }

 private:
  // What is known of one position, whatever the undo records held.
  struct Verdict {
    enum Kind : uint8_t { Winnable, Lost, Unknown } kind = Unknown;
    char nextMove = 0;
    int rest = 0;  // Winnable: the lowest score still needed to win
  };

  // The position of step k of the question: 0 the position asked about, k > 0 after k undos.
  std::unique_ptr<Puzzle> PositionAt(int k) const;
  void Remember(const Puzzle& from, const Verdict& verdict, const std::string& moves);
  // Takes the verdict of the step's position into the answer or on to the next step; true
  // when answered.
  bool Settle(const Verdict& verdict);
  // Settles steps from what is known until the question is answered (true) or a search has to
  // be started (false).
  bool Advance();
  // Ends the running search, if any; its memory goes back in Work's steps.
  void Retire();
  // Keeps the running search, if unfinished, for a later question about its position.
  void Park();
  bool GiveBackSpent(const std::function<bool()>& keepGoing);
  bool SurveyRunning() const { return survey && (surveyThread.joinable() || !survey->Finished()); }
  void StartSurveyThread();
  // Stops the survey's thread, if any, and waits for it (a batch of states at most).
  void StopSurveyThread();
  // Works on the survey; once complete, the question waiting is answered from it. True when it
  // stopped because keepGoing said no.
  bool RunSurvey(const std::function<bool()>& keepGoing);
  // What the complete survey knows of the step's position; false when nothing.
  bool SurveyVerdict(Verdict& verdict) const;

  AdviceOptions options;
  std::unordered_map<std::string, Verdict> proven;
  std::unique_ptr<Puzzle> question;
  bool asked = false;
  bool answered = false;
  Advice answer;
  int step = 0;  // which position of the question is being settled
  std::unique_ptr<Puzzle> stepPosition;
  std::string stepKey;
  std::unique_ptr<SolverRun> run;
  std::vector<std::unique_ptr<SolverRun>> spent;  // ended searches still holding memory
  struct Parked {
    std::string key;
    std::unique_ptr<SolverRun> run;
  };
  std::vector<Parked> parked;  // unfinished searches of positions asked about before, oldest first
  std::unique_ptr<LevelSurvey> survey;
  bool surveyStarted = false;  // since Forget: one survey per level
  std::string surveyStartKey;
  // The survey's thread, while it runs; the survey is touched by nothing else until it is
  // joined. It sets surveyEnded when its work has ended (stopped by surveyStop, over the memory
  // bound, or done), and surveyPeakBytes and surveyOverBound before that.
  std::thread surveyThread;
  std::atomic<bool> surveyEnded{false};
  std::atomic<bool> surveyStop{false};
  std::atomic<uint64_t> surveysRunToTheirEnd{0};
  bool surveyOverBound = false;
  size_t surveyPeakBytes = 0;
  int questionSlices = 0;  // slices worked on the question so far
  std::vector<std::unique_ptr<LevelSurvey>> spentSurveys;
  uint64_t searchesStarted = 0;
  size_t peakBytes = 0;
};
