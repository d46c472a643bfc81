// The game state: the loaded level with its rules, timeline, progress, archive and world map.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/sound_id.h"
#include "progress/progress_store.h"
#include "progress/world_map.h"
#include "puzzle/puzzle.h"
#include "render/timeline.h"
#include "render/timeline_stage_sink.h"
#include "resources/level_archive.h"
#include "shell/level_advice.h"
#include "shell/state.h"

// Names are at most 999 bytes; the buffer holds the terminator.
constexpr int kLevelNameSize = 1000;

// The game itself: the one State the shell drives, and the Puzzle whose rules are played. It
// owns everything that lasts for a game: the level archive, the loaded level, its timeline of
// animation stages, the slot's progress store, the world-map logic and the current level name.
// Created once by its state maker and alive until the process ends; tests create their own.
// Restarts of one level after which the assists are offered.
constexpr int kRestartsBeforeAssistOffer = 3;

class HexPuzzle : public State, public Puzzle {
 public:
  // Reads "levels.dat" (FatalError when it cannot be opened) and the pictures, then enters the
  // world: with no slot chosen yet, the first level behind the title menu.
  HexPuzzle();
  ~HexPuzzle() override;
  HexPuzzle(const HexPuzzle&) = delete;
  HexPuzzle& operator=(const HexPuzzle&) = delete;

  // --- State. ---
  bool KeyPressed(int key, int modifiers) override;
  void KeyReleased(int key) override;
  void Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) override;
  void Update(double seconds) override;
  // The play screen (hex_puzzle_render.cpp); it only draws.
  void Render() override;
  // Loads the named level; false for a name not in the archive.
  bool Open(const char* name) override;
  void Activated() override;

  // --- Level loading. ---
  // Loads a level by archive name; false, with the level unchanged, when the name is null,
  // longer than 999 bytes or not in the archive.
  bool LoadLevel(const char* name);
  // Plays a level from outside the archive (a share code or a level file; any version) in place
  // of whatever is open, menus closed: no slot records it, its best score is kept by its share
  // code, and winning it leads back where a level leads (the title without a slot).
  void PlayOwnLevel(const std::vector<uint8_t>& file, const std::string& title);
  // The level on screen is the one PlayOwnLevel gave.
  bool PlayingOwnLevel() const;
  // Runs after every level read: the rules' reset, then the transition, the initial stages of
  // the new scene and its view.
  void SetUpLevel() override;
  bool IsWorldMap() const override;

  // --- Input. ---
  // The command table shared by key presses and held keys; true when the key was a command.
  bool KeyCommand(int key, int modifiers);
  // True once the newest move's animation has finished playing (or there is none).
  bool MoveGateOpen() const;
  // A pressed undo: takes the newest move back, or sounds that there is none left.
  void UndoOrSayNone();
  // Opens the assist offer once per player, at the third restart of a level.
  void OfferAssistsOnce();

  // --- World map and hints. ---
  // Back to the world map, or to the first level while that is not completed.
  void EnterWorld();
  // Offers the help pages of the loaded level (or the map's, after the par unlock check).
  void CheckHints();
  // A level's par without loading it: the loaded par for the current level.
  int LevelPar(const char* name) const;

  ProgressStore progress;  // the slot being played; empty until a game is chosen
  Timeline timeline;       // every stage of the scene; owns them
  // Set by the frame update once the level-complete screen has been opened for this win.
  int winShown = 0;
  // The archive name of the level last loaded by LoadLevel; empty before the first load.
  char currentLevelName[kLevelNameSize] = {};
  LevelArchive archive;
  // Marker states, unlocking and the highlighted entry (its levelInfo) over this level.
  WorldMap worldMap;
  // Whether the level on screen can still be won, searched between frames; its sign and hint
  // marker are drawn on the play screen.
  LevelAdvice levelAdvice;
  // The level PlayOwnLevel gave: its file, as version 4, its share code and its title.
  std::vector<uint8_t> ownLevelFile;
  std::string ownLevelCode;
  std::string ownLevelTitle;
  // Called once when the player leaves the level PlayOwnLevel gave (won or from its menu),
  // after the game is back where a level leads; the editor's test play comes back through it.
  std::function<void()> afterOwnLevel;
  // The level's title on one line for the banner shown when it opens; empty on the map and for
  // levels without a title.
  std::string levelTitle;
  // Seconds the level has been in view with no menu over it, for the title banner.
  double levelTitleAge = 0.0;
  // Restarts of the level being played since it was entered from elsewhere: at the third the
  // assists are offered, once per player.
  int restartsOfLevel = 0;

 private:
  // The rules schedule their stages on timeline through this sink.
  TimelineStageSink timelineSink;

  void TakeLevelTitle();
  void ScheduleTransition();
  void ScheduleScene();
  void ScheduleView();
  void HeldKeyStep();
  void MapCursorStep();
  void LevelHeldKeyStep();
  void ScrollMapAtEdge(double seconds);
  void RunClock(double seconds);
  // Move, and for the winning move the win's cue at its end, when Pim is seen to arrive.
  void MakeMove(HexDir dir);
  // The undo's own sound when one starts.
  void CueMoveSounds();
  // Plays the cues the clock has reached; only called while it runs forwards.
  void PlayDueSounds();
  void ForgetUnreachableStages();
  // What the frame decides before it is drawn; the end of every Update.
  void SettleFrame();
  void StartEndingAtMilestone();
  void FollowPointerOnMap();
  void CheckLevelComplete();
  void OpenLevelComplete();
  // The advice follows the level being played, while the option is on.
  void SettleAdvice();

  // The time up to which stages were last freed; the clock never runs back before it.
  double forgottenBefore = -1.0;
  // Set when a diagonal was produced from two arrow keys; suppresses one straight up or down move.
  int diagonalLatch = 0;
  // The fraction of a pixel of world-map edge scrolling not yet applied.
  double mapScrollRemainder = 0.0;
  // The rewind target whose undo has been heard (-1 when none is running).
  double undoHeardFor = -1.0;
  std::vector<SoundId> dueSounds;  // reused by PlayDueSounds
  // The direction from the player toward a cell on one of the six lines through it; None
  // otherwise (also for the player's own cell).
  HexDir DirectionToward(HexPos cell) const;
};

// The move of a key in the command table; None (with false) when the key is not a direction.
bool DirectionOfKey(int key, HexDir* dir);
// The lowest and highest y the world-map cursor may take in column x (3..23).
int MapColumnLowestY(int x);
int MapColumnHighestY(int x);
// Clamps a map cursor into columns 3 .. limitX and the y range of its column.
HexPos ClampMapCursor(HexPos cursor, int limitX);

// Keeps the world-map view inside the map picture (pictureWidth wide) and the revealed columns:
// on the world map itself (mapMode) pulls scrollX back and remembers it in savedMapScrollX.
// Returns the left edge of the picture's window.
int ClampMapScroll(int pictureWidth);

// The name a level from outside the archive is played under; no archive name looks like it.
constexpr const char* kOwnLevelName = "(own level)";

// The key that saves the screen as a PNG; no game or menu key uses it.
constexpr int kScreenshotKey = 290;  // SDLK_F9
