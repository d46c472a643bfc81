// The game's key-state table and how key presses, releases and pointer reports become moves,
// undos, restarts, menus and world-map choices.
#include "shell/hex_puzzle_input.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "audio/sound_player.h"
#include "menus/menu.h"
#include "menus/menu_host.h"
#include "menus/pause_menu.h"
#include "progress/save_slots.h"
#include "render/fade_render.h"
#include "render/projection.h"
#include "render/screenshot.h"
#include "resources/game_folders.h"
#include "shell/hex_puzzle.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/shell.h"
#include "shell/shell_menu_host.h"

int keyState[kKeyStateSize] = {};
bool keyWentDown[kKeyStateSize] = {};
int pendingArrow = 0;
unsigned int pendingArrowDownMs = 0;
int arrowPartnerDelayMs = -1;
bool pendingArrowReleased = false;

void ClearKeyState() {
  for (int& k : keyState) k = 0;
  for (bool& k : keyWentDown) k = false;
  pendingArrow = 0;
  arrowPartnerDelayMs = -1;
  pendingArrowReleased = false;
}

namespace {

constexpr int kCtrl = 0x00C0;
constexpr int kShift = 0x0003;
constexpr int kLeftButton = 1;
constexpr int kMiddleButton = 2;
constexpr int kRightButton = 4;

// The slot index 0-3 of the game being played; -1 before one is chosen.
int CurrentSlot() {
  char name[kSaveFileNameSize];
  for (int slot = 0; slot < kSaveSlotCount; ++slot)
    if (SlotFileName(slot, name, sizeof name) && std::strcmp(name, saveFileName) == 0) return slot;
  return -1;
}

void StoreLastEntered(int slot, MapCell cell) {
  if (slot < 0 || slot >= kResumeSlotCount) return;
  MapCell& stored = displayOptions.lastEntered[slot];
  if (stored.x == cell.x && stored.y == cell.y) return;
  stored = cell;
  KeepDisplayOptions();
}

// A resumed game's map cursor starts on the level it last entered, with the view around it. A
// new game (nothing completed) forgets what an old game in the slot had entered.
void ResumeMapCursor(const ProgressStore& progress) {
  const int slot = CurrentSlot();
  if (slot < 0) return;
  if (progress.levels == nullptr) {
    StoreLastEntered(slot, MapCell{});
    return;
  }
  const MapCell cell = displayOptions.lastEntered[slot];
  if (cell.x < 0) return;
  mapCursor = HexPos{cell.x, cell.y};
  hoverCell = mapCursor;
  // The pointer resting where start-up put it must not take the cursor away again.
  mouseOutside = true;
  savedMapScrollX = HexScreenX(mapCursor) - kScreenWidth / 2;
}

}  // namespace

bool DirectionOfKey(int key, HexDir* dir) {
  switch (key) {
    case 'w':
    case SDLK_KP8: *dir = North; return true;
    case 'e':
    case SDLK_KP9: *dir = NorthEast; return true;
    case 'd':
    case SDLK_KP3: *dir = SouthEast; return true;
    case 's':
    case SDLK_KP2: *dir = South; return true;
    case 'a':
    case SDLK_KP1: *dir = SouthWest; return true;
    case 'q':
    case SDLK_KP7: *dir = NorthWest; return true;
    default: *dir = None; return false;
  }
}

bool HexPuzzle::KeyPressed(int key, int modifiers) {
  // The screenshot works everywhere, menus included, and is no game command.
  if (key == kScreenshotKey) {
    // In the save folder: the player's own folder, where a picture the player asked for is
    // found with the saves (an installed game's working directory may be anywhere).
    SaveNextScreenshot(backSurface);
    return true;
  }
  if (IsKeyStateIndex(key)) {
    keyState[key] = 2;
    keyWentDown[key] = true;
  }

  const bool arrowPartnerHeld = keyState[SDLK_LEFT] != 0 || keyState[SDLK_RIGHT] != 0;
  if ((key == SDLK_UP || key == SDLK_DOWN) && topMenu == nullptr && !mapMode && !arrowPartnerHeld) {
    pendingArrow = key;
    pendingArrowDownMs = inputClockMs;
    arrowPartnerDelayMs = -1;
    pendingArrowReleased = false;
  }
  if ((key == SDLK_LEFT || key == SDLK_RIGHT) && pendingArrow != 0 && arrowPartnerDelayMs < 0)
    arrowPartnerDelayMs = int(inputClockMs - pendingArrowDownMs);

  if (topMenu != nullptr) {
    const bool handled = topMenu->KeyPressed(key, modifiers);
    // Keys pressed while a menu was up must not count as held once the puzzle has the input.
    if (topMenu == nullptr) ClearKeyState();
    return handled;
  }

  if (key == SDLK_ESCAPE && (modifiers & kCtrl) != 0) {
    if ((modifiers & kShift) != 0) {
      // A game chosen on the title screen starts from a clean clock with the slot's progress,
      // and no longer comes back to the editor whose level it may have been showing.
      afterOwnLevel = nullptr;
      timeNow = 0.0;
      timeline.Rewind(-1.0);
      LoadProgress(progress);
      ResumeMapCursor(progress);
    }
    EnterWorld();
  }

  if (fadeState != 0) return false;
  return KeyCommand(key, modifiers);
}

bool HexPuzzle::KeyCommand(int key, int modifiers) {
  if (key == 'p' || key == SDLK_PAUSE || key == SDLK_ESCAPE) {
    TheShellMenuHost().HidePointer();
    const LevelRecord* first = progress.Find(firstLevelName, true);
    new PauseMenu(mapMode, first != nullptr && first->IsCompleted(), progress.endingsSeen > 0, progress.endingsSeen > 1,
                  displayOptions.lostWarning);
    return false;
  }
  // On the world map every other key is left to the held-key step.
  if (mapMode) return false;

  HexDir dir;
  if (DirectionOfKey(key, &dir)) {
    MakeMove(dir);
    TheShellMenuHost().HidePointer();
    return true;
  }
  if (key == SDLK_KP5 || key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    TheShellMenuHost().HidePointer();
    if (won && winShown) {
      EnterWorld();
      ClearKeyState();
    } else {
      MakeMove(None);
    }
    return true;
  }
  if (key == 'r' && (modifiers & kCtrl) != 0) {
    LoadLevel(currentLevelName);
    return true;
  }
  if (key == 'z' || key == SDLK_BACKSPACE || key == SDLK_DELETE || key == 'u') {
    UndoOrSayNone();
    return true;
  }
  if (key == kAdviceHintKey) {
    levelAdvice.RequestHint();
    return true;
  }
  return false;
}

void HexPuzzle::KeyReleased(int key) {
  if (IsKeyStateIndex(key)) keyState[key] = 0;
  // Let go before its partner came: it still makes its one straight step. Let go later, it has
  // stepped already (or taken part in a diagonal) and is forgotten.
  if (key == pendingArrow) {
    if (ArrowAwaitsPartner(inputClockMs)) {
      pendingArrowReleased = true;
    } else {
      pendingArrow = 0;
    }
  }
}

bool HexPuzzle::MoveGateOpen() const { return undoCount == 0 || timeNow >= undoRecords[undoCount - 1].endTime; }

HexDir HexPuzzle::DirectionToward(HexPos c) const {
  const HexPos p = playerPos;
  if (c.x == p.x && c.y < p.y) return North;
  if (c.x == p.x && c.y > p.y) return South;
  if (c.y == p.y && c.x < p.x) return NorthWest;
  if (c.y == p.y && c.x > p.x) return SouthEast;
  if (c.x + c.y == p.x + p.y && c.x > p.x) return NorthEast;
  if (c.x + c.y == p.x + p.y && c.x < p.x) return SouthWest;
  return None;
}

void HexPuzzle::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  if (topMenu != nullptr) {
    topMenu->Mouse(x, y, dx, dy, pressed, released, held);
    return;
  }
  if (fadeState != 0) return;

  if (pressed == kMiddleButton || (pressed == kRightButton && mapMode)) {
    KeyPressed(SDLK_ESCAPE, 0);
    keyState[SDLK_ESCAPE] = 0;
    return;
  }

  // A raised tile is drawn higher than its cell, so a point on its top belongs to the cell
  // 22 pixels lower.
  HexPos cell = ScreenToHex(x + scrollX, y + scrollY);
  const HexPos below = ScreenToHex(x + scrollX, y + scrollY + 22);
  if (IsRaised(below)) cell = below;
  hoverCell = cell;
  worldMap.HighlightCell(cell, currentLevelName);

  if (mapMode) {
    if ((pressed & kLeftButton) != 0) {
      worldMap.ActivateCell(cell);
      if (!mapMode) StoreLastEntered(CurrentSlot(), MapCell{cell.x, cell.y});
    }
    return;
  }
  if (won && winShown && (pressed & kLeftButton) != 0) {
    EnterWorld();
    return;
  }
  if ((pressed & kLeftButton) != 0 || ((held & kLeftButton) != 0 && MoveGateOpen())) {
    if (cell == playerPos) {
      // Holding the button on the character does not repeat the jump.
      if ((pressed & kLeftButton) != 0) MakeMove(None);
    } else {
      const HexDir dir = DirectionToward(cell);
      if (dir != None) MakeMove(dir);
    }
  }
  if ((pressed & kRightButton) != 0) {
    UndoOrSayNone();
  } else if ((held & kRightButton) != 0 && rewindTarget < 0) {
    Undo();
  }
}

void HexPuzzle::UndoOrSayNone() {
  // A press with nothing left to take back is heard, so the player knows the history is used up
  // (held keys repeating the undo stay quiet).
  if (undoCount == 0 && rewindTarget < 0.0) Sounds().Play(SoundId::UndoEmpty);
  Undo();
}
