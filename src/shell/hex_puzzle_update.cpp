// The game's frame update: closed menus, held keys, the world-map cursor and edge scrolling, the
// animation clock running forwards or backwards, then what the frame decides before it is drawn
// (map scroll limits, help pages, endings, the level-complete screen).
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "audio/sound_player.h"
#include "menus/assist_offer_menu.h"
#include "menus/fader.h"
#include "menus/menu.h"
#include "menus/win_lose_screen.h"
#include "progress/own_level_scores.h"
#include "progress/save_notice.h"
#include "progress/save_slots.h"
#include "progress/world_map.h"
#include "render/fade_render.h"
#include "render/play_screen.h"
#include "render/projection.h"
#include "render/scroll_render.h"
#include "resources/graphics.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/hex_puzzle_input.h"
#include "shell/shell.h"
#include "shell/shell_menu_host.h"

namespace {

// Columns the world-map cursor may visit, and the y range of each.
constexpr int kFirstMapColumn = 3;
constexpr int kLastMapColumn = 23;
constexpr int kMapColumnLowestY[] = {17, 16, 15, 14, 13, 13, 13, 13, 13, 13, 12, 11, 11, 13, 12, 11, 8, 8, 7, 6, 7};
constexpr int kMapColumnHighestY[] = {20, 20, 19, 19, 19, 19, 18, 21, 20, 20, 19,
                                      19, 18, 18, 17, 16, 16, 16, 15, 15, 14};

// World-map edge scrolling: the band near each edge where the view scrolls, and the top rate.
constexpr double kScrollBand = 184.0;
constexpr double kScrollRate = 500.0;  // pixels per second at the screen edge
constexpr double kScrollDeadRate = 50.0;

// The level-complete screen replaces the banner this long after the winning move's end.
constexpr double kWinScreenDelay = 2.0;

bool Held(int key) { return keyState[key] != 0; }
// Went down since the last Update: still 2, or pressed and already released between frames.
bool WentDown(int key) { return keyState[key] == 2 || keyWentDown[key]; }

}  // namespace

int MapColumnLowestY(int x) {
  return kMapColumnLowestY[std::clamp(x, kFirstMapColumn, kLastMapColumn) - kFirstMapColumn];
}

int MapColumnHighestY(int x) {
  return kMapColumnHighestY[std::clamp(x, kFirstMapColumn, kLastMapColumn) - kFirstMapColumn];
}

// A map whose revealed markers reach no column of the cursor table would leave the clamp
// undefined; the limit is kept inside the table so the cursor always has a cell to stand on.
HexPos ClampMapCursor(HexPos cursor, int limitX) {
  const int limit = std::clamp(limitX, kFirstMapColumn, kLastMapColumn);
  HexPos c = cursor;
  c.x = std::max(c.x, kFirstMapColumn);
  c.x = std::min(c.x, limit);
  c.y = std::clamp(c.y, MapColumnLowestY(c.x), MapColumnHighestY(c.x));
  return c;
}

// A player who restarts the same level again and again is told, once, in plain words, what the
// assists and unlimited undo would do; they stay off unless the player says yes.
void HexPuzzle::OfferAssistsOnce() {
  if (restartsOfLevel < kRestartsBeforeAssistOffer || mapMode || topMenu != nullptr || fadeState != 0) return;
  if (displayOptions.assistsOffered || (displayOptions.lostWarning && displayOptions.unlimitedUndo)) return;
  displayOptions.assistsOffered = true;
  KeepDisplayOptions();
  new AssistOfferMenu();
}

void HexPuzzle::Update(double seconds) {
  DestroyClosedMenus();
  // The undo depth follows the option at once, also in the level being played.
  const int depth = displayOptions.unlimitedUndo ? kUnlimitedUndo : kUndoDepth;
  if (depth != undoDepth && rewindTarget < 0.0) SetUndoDepth(depth);
  OfferAssistsOnce();
  // The failed-save message runs on real time, also while a menu holds the game clock.
  UpdateSaveNotice(seconds);
  if (topMenu != nullptr) {
    topMenu->Update(seconds);
  } else {
    HeldKeyStep();
  }
  for (int& k : keyState) {
    if (k != 0) k = 1;
  }
  for (bool& k : keyWentDown) k = false;
  // The title banner waits for the fade-in and any help pages, so the player sees it.
  if (topMenu == nullptr && fadeState == 0) levelTitleAge += seconds;
  // The clock stands still while a menu is open.
  if (topMenu == nullptr) {
    if (mapMode && mapBackground) ScrollMapAtEdge(seconds);
    CueMoveSounds();
    const double before = timeNow;
    RunClock(seconds);
    // Running backwards (an undo playing back) sounds nothing.
    if (timeNow > before) PlayDueSounds();
    ForgetUnreachableStages();
  }
  SettleFrame();
  SettleAdvice();
}

// Also while a menu is open (the search goes on in the background) and while a level fades in:
// the level is loaded when its transition begins and takes no keys for the second it lasts, in
// which the survey of even the largest level is done. Not on the map or with the option off.
// (Nothing of the advice is drawn during a transition.)
void HexPuzzle::SettleAdvice() {
  const bool playing = !mapMode && currentLevelName[0] != '\0';
  levelAdvice.Settle(*this, playing && displayOptions.lostWarning);
}

int ClampMapScroll(int pictureWidth) {
  const int left = MapWindowLeft(scrollX, mapHomeScrollX, pictureWidth, mapLimitX);
  if (mapMode) {
    SetViewScroll(scrollX + left - static_cast<int16_t>(scrollX - mapHomeScrollX), scrollY);
    savedMapScrollX = scrollX;
  }
  return left;
}

// Everything here happens only while the play field is shown, in the order the frame has
// always taken it; each step sees what the steps before it opened.
void HexPuzzle::SettleFrame() {
  if (topMenu != nullptr && !topMenu->showsPlayfield) return;
  // The game decodes the pictures the title does not need after its first frame; whatever
  // made this game (a test, a tool) without a frame loop gets them here.
  PrepareAllPictures();
  if (mapBackground && mapSurface != nullptr) ClampMapScroll(mapSurface->w);
  if (!hintShown && fadeState == 0) CheckHints();
  timeline.SettleEffects(timeNow);
  StartEndingAtMilestone();
  FollowPointerOnMap();
  CheckLevelComplete();
}

// Mastering everything starts the second ending (skipping the first if it was never seen),
// completing everything the first.
void HexPuzzle::StartEndingAtMilestone() {
  if (!mapBackground || !mapMode || fadeState != 0) return;
  // A map without levels has nothing to complete, so it never starts an ending.
  if (numLevels <= 0) return;
  if (numMastered >= numLevels && progress.endingsSeen <= 1) {
    progress.endingsSeen = 2;
    SaveProgress(progress);
    new Fader(-1, Fader::ShowSecondEnding, 0.3);
  }
  if (numComplete >= numLevels && progress.endingsSeen <= 0) {
    progress.endingsSeen = 1;
    SaveProgress(progress);
    new Fader(-1, Fader::ShowEnding, 0.3);
  }
}

// The keyboard cursor takes over the cell the pointer highlights, so keys go on from there.
void HexPuzzle::FollowPointerOnMap() {
  if (worldMap.levelInfo == nullptr || !mapMode || !mapBackground || topMenu != nullptr || fadeState >= 1) return;
  if (!mouseOutside) mapCursor = hoverCell;
}

// Two seconds after the winning move has played, the level-complete screen opens once. An undo
// after the win clears winShown, so a later win opens it again.
void HexPuzzle::CheckLevelComplete() {
  if (!won || undoCount <= 0) {
    winShown = 0;
    return;
  }
  const double end = undoRecords[undoCount - 1].endTime;
  if (timeNow > end + kWinScreenDelay) {
    if (!winShown && currentLevelName[0] != '\0') OpenLevelComplete();
    winShown = 1;
  } else {
    winShown = 0;
  }
}

// Records the win in the slot and opens the level-complete screen.
void HexPuzzle::OpenLevelComplete() {
  if (PlayingOwnLevel()) {
    OwnLevelScores scores(DiskSaveFiles());
    new WinLoseScreen(true, score, par, scores.Best(ownLevelCode));
    scores.Record(ownLevelCode, score);
    return;
  }
  LevelRecord* record = progress.Find(currentLevelName, true);
  const int previousBest = (record != nullptr && parActive && record->IsCompleted()) ? record->bestScore : 0;
  new WinLoseScreen(true, score, parActive ? par : 0, previousBest);
  if (record != nullptr && ProgressStore::RecordWin(record, score)) {
    record->bestScore = score;
    // The save keeps the last moves the classic undo could take back, whatever the depth.
    uint8_t moves[kUndoDepth];
    const int logged = std::min(undoCount, kUndoDepth);
    for (int i = 0; i < logged; ++i) moves[i] = static_cast<uint8_t>(undoRecords[undoCount - logged + i].direction);
    record->SetMoveLog(moves, logged);
  }
  SaveProgress(progress);
}

// Within a level stages pile up move after move; the clock can only run back as far as the
// start of the oldest move undo can take back, so what stopped playing before that is freed.
// Not while a transition runs (the new scene may not have started yet), and about once a
// second, since it visits every list.
void HexPuzzle::ForgetUnreachableStages() {
  if (fadeState != 0) return;
  double bound = timeNow;
  if (undoCount > 0) bound = std::min(bound, undoRecords[0].startTime);
  if (rewindTarget >= 0.0) bound = std::min(bound, rewindTarget);
  if (bound < forgottenBefore) forgottenBefore = -1.0;  // a new level restarted the clock
  if (bound < forgottenBefore + 1.0) return;
  timeline.ForgetBefore(bound);
  forgottenBefore = bound;
}

void HexPuzzle::RunClock(double seconds) {
  if (rewindTarget >= 0.0 && rewindTarget < timeNow) {
    // An undo plays back at three times real speed or faster, so it never takes much over 2 s.
    const double rate = std::max(3.0, (timeNow - rewindTarget) / 2.0);
    timeNow -= seconds * rate;
    if (rewindTarget >= timeNow) FinishRewind();
  } else {
    timeNow += seconds;
  }
}

void HexPuzzle::MakeMove(HexDir dir) {
  if (Move(dir) && won) timeline.sounds.Add(SoundId::Win, undoRecords[undoCount - 1].endTime);
}

void HexPuzzle::CueMoveSounds() {
  if (rewindTarget >= 0.0 && rewindTarget != undoHeardFor) Sounds().Play(SoundId::Undo);
  undoHeardFor = rewindTarget;
}

void HexPuzzle::PlayDueSounds() {
  dueSounds.clear();
  timeline.sounds.TakeDue(timeNow, &dueSounds);
  for (SoundId id : dueSounds) Sounds().Play(id);
}

void HexPuzzle::ScrollMapAtEdge(double seconds) {
  double px = mouseOutside ? HexScreenX(mapCursor) - scrollX : mouseX;
  if (px > kScreenWidth) px = kScreenWidth;
  double speed = 0.0;
  if (px < kScrollBand) speed = px / kScrollBand - 1.0;
  if (px > kScreenWidth - kScrollBand) speed = 1.0 - (kScreenWidth - px) / kScrollBand;
  speed *= kScrollRate;
  if (speed < -kScrollDeadRate || speed > kScrollDeadRate) {
    mapScrollRemainder += speed * seconds;
    const int whole = static_cast<int>(mapScrollRemainder);
    SetViewScroll(scrollX + whole, scrollY);
    mapScrollRemainder -= whole;
  }
}

void HexPuzzle::HeldKeyStep() {
  if (!mapMode && rewindTarget < 0.0 && (Held('z') || Held(SDLK_BACKSPACE) || Held('u'))) {
    Undo();
    return;
  }
  if (mapMode) {
    MapCursorStep();
  } else if (MoveGateOpen()) {
    LevelHeldKeyStep();
  }
}

// On the map a direction moves the cursor once per press; Left and Right zigzag between the
// two diagonals so the cursor travels straight across the screen.
void HexPuzzle::MapCursorStep() {
  HexPos c = mapCursor;
  if (WentDown('q') || WentDown(SDLK_KP7)) {
    c.x -= 1;
  } else if (WentDown('d') || WentDown(SDLK_KP3)) {
    c.x += 1;
  } else if (WentDown('e') || WentDown(SDLK_KP9)) {
    c.x += 1;
    c.y -= 1;
  } else if (WentDown('a') || WentDown(SDLK_KP1)) {
    c.x -= 1;
    c.y += 1;
  } else if (WentDown('w') || WentDown(SDLK_KP8) || WentDown(SDLK_UP)) {
    c.y -= 1;
  } else if (WentDown('s') || WentDown(SDLK_KP2) || WentDown(SDLK_DOWN)) {
    c.y += 1;
  } else if (WentDown(SDLK_LEFT)) {
    c.x -= 1;
    c.y += c.x & 1;
  } else if (WentDown(SDLK_RIGHT)) {
    if (c.x < mapLimitX) {
      c.y -= c.x & 1;
      c.x += 1;
    }
  } else if (WentDown(SDLK_RETURN) || WentDown(SDLK_KP5) || WentDown(SDLK_SPACE) || WentDown(SDLK_KP_ENTER)) {
    // Select: a left click on the cursor's cell.
    Mouse(HexScreenX(mapCursor) - scrollX, HexScreenY(mapCursor) - scrollY, 0, 0, 1, 0, 0);
    TheShellMenuHost().HidePointer();
    return;
  } else {
    if (mouseOutside) worldMap.HighlightCell(mapCursor, currentLevelName);
    return;
  }
  mapCursor = ClampMapCursor(c, mapLimitX);
  TheShellMenuHost().HidePointer();
  worldMap.HighlightCell(mapCursor, currentLevelName);
}

// In a level a held key repeats its move whenever the last move has finished; single keys come
// before two-arrow diagonals, and a diagonal's late-released arrow makes no straight step.
void HexPuzzle::LevelHeldKeyStep() {
  int command = 0;
  bool diagonal = false;
  const bool up = Held(SDLK_UP), down = Held(SDLK_DOWN);
  const bool left = Held(SDLK_LEFT), right = Held(SDLK_RIGHT);
  if (ArrowPartnerTooLate() && (up || down || pendingArrowReleased)) {
    // Its partner came after the wait (between two frames): the arrow steps straight first.
    command = 's';
    if (pendingArrow == SDLK_UP) command = 'w';
  } else if (Held('q') || Held(SDLK_KP7)) {
    command = 'q';
  } else if (Held('w') || Held(SDLK_KP8)) {
    command = 'w';
  } else if (Held('e') || Held(SDLK_KP9)) {
    command = 'e';
  } else if (Held('a') || Held(SDLK_KP1)) {
    command = 'a';
  } else if (Held('s') || Held(SDLK_KP2)) {
    command = 's';
  } else if (Held('d') || Held(SDLK_KP3)) {
    command = 'd';
  } else if (up && left) {
    command = 'q';
    diagonal = true;
  } else if (up && right) {
    command = 'e';
    diagonal = true;
  } else if (down && left) {
    command = 'a';
    diagonal = true;
  } else if (down && right) {
    command = 'd';
    diagonal = true;
  } else if ((up || down) && ArrowAwaitsPartner(inputClockMs)) {
    return;  // a lone Up or Down still waits for its partner
  } else if (up && diagonalLatch == 0) {
    command = 'w';
  } else if (down && diagonalLatch == 0) {
    command = 's';
  } else if (pendingArrow != 0 && pendingArrowReleased) {
    command = 's';
    if (pendingArrow == SDLK_UP) command = 'w';
  } else {
    diagonalLatch = 0;
    return;
  }
  pendingArrow = 0;
  arrowPartnerDelayMs = -1;
  pendingArrowReleased = false;
  KeyCommand(command, 0);
  if (diagonal) diagonalLatch = 1;
}
