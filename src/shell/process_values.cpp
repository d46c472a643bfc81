// The one list of the game's mutable process-wide values and their start-up values; a test
// (tests/shell/process_values_test.cpp) compares it with the values the process starts with.
#include "shell/process_values.h"

#include <cstdio>
#include <cstring>

#include "menus/fireworks.h"
#include "menus/menu.h"
#include "menus/menu_items.h"
#include "menus/title_menu.h"
#include "progress/level_info.h"
#include "progress/progress_store.h"
#include "progress/save_notice.h"
#include "progress/save_slots.h"
#include "progress/world_map.h"
#include "puzzle/puzzle.h"
#include "render/explosion_render.h"
#include "render/fade_render.h"
#include "render/projection.h"
#include "render/scroll_render.h"
#include "render/sprite_drawing.h"
#include "render/tile_render.h"
#include "shell/gamepad.h"
#include "shell/hex_puzzle_flags.h"
#include "shell/hex_puzzle_input.h"
#include "shell/shell.h"
#include "shell/shell_menu_host.h"

void ResetProcessValues() {
  // Menus first: closing one may still ask the shell for something.
  while (topMenu != nullptr) CloseTopMenu();
  DestroyClosedMenus();
  titleSaveFiles = nullptr;
  freeSaveSlot = -1;
  nextParticle = 0;
  std::memset(slotItemText, 0, sizeof slotItemText);
  std::snprintf(windowSizeItemText, sizeof windowSizeItemText, "Window Size: 1x");
  std::snprintf(lostWarningItemText, sizeof lostWarningItemText, "Assists (sign, hints): Off");
  std::snprintf(undoDepthItemText, sizeof undoDepthItemText, "Undo: Classic (3)");
  std::snprintf(pictureItemText, sizeof pictureItemText, "Picture: Fill screen");

  // Progress.
  ForgetChosenSlot();
  ResetSaveNotice();
  seenHints = kInitialHintsSeen;
  lockMessage[0] = '\0';
  LeaveMapMode();
  mapLimitX = 0;
  numLevels = numAvailable = numComplete = numMastered = 0;

  // Drawing.
  SetViewScroll(0, 0);
  mapBackground = false;
  fadeState = 0;
  spriteDrawObserver = nullptr;
  cellLook = nullptr;
  openFailedScreen = nullptr;

  // Rules.
  stepParity = 0;

  // Shell: the running game's flags, keys, pointer and display choices.
  parActive = false;
  hintShown = false;
  hoverCell = HexPos{0, 0};
  mapCursor = HexPos{4, 20};
  mapHomeScrollX = mapHomeScrollY = 0;
  savedMapScrollX = 0;
  ClearKeyState();
  pendingArrowDownMs = 0;
  inputClockMs = 0;
  ResetPad();
  currentState = nullptr;
  quitRequested = false;
  mouseOutside = true;
  mouseX = mouseY = 10;
  mouseButtons = 0;
  previousTick = 0;
  picturesAfterTitle = false;
  ForgetPresentedFrame();
  displayOptions = {false, 1};
  optionsFiles = nullptr;
  keptOptions = {false, 1};
  // The menus ask the shell, as in the running game.
  InstallMenuHost(&TheShellMenuHost());
}
