// ResetProcessValues puts every process-wide value back to the value the process started with.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "menus/fireworks.h"
#include "menus/menu.h"
#include "menus/menu_items.h"
#include "menus/quit_confirm_menu.h"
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
#include "shell/hex_puzzle_flags.h"
#include "shell/hex_puzzle_input.h"
#include "shell/process_values.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "support/in_memory_files.h"

namespace {

// Prints the process-wide values into a map from name to text, so that two moments of the program
// can be compared entry by entry. One map is taken while static objects are set up. The test
// resets and compares with it, changes the values, checks that each entry now differs, then resets
// and compares again. A value takes part only through an entry in Values(), and a new entry also
// needs a change in the test, or the check for differences fails on it.
std::string Text(const HexPos& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
// Reduces a pointer to null or set, so a snapshot does not depend on addresses.
std::string Text(const void* p) { return p == nullptr ? "null" : "set"; }

// Every reset value by name, printed, so a difference names the value that was missed.
std::map<std::string, std::string> Values() {
  // Runs for startUp during static initialisation, whose order between source files is
  // unspecified, so the globals read here must hold their values without dynamic initialisation.
  std::map<std::string, std::string> v;
  v["topMenu"] = Text(topMenu);
  v["closedMenus"] = Text(closedMenus);
  v["titleSaveFiles"] = Text(titleSaveFiles);
  v["freeSaveSlot"] = std::to_string(freeSaveSlot);
  v["nextParticle"] = std::to_string(nextParticle);
  // One entry per slot, slotItemText0 upwards. The map holds a copy of the text, so later writes
  // to the buffers leave an earlier snapshot alone.
  for (int i = 0; i < kSlotCount; ++i) v["slotItemText" + std::to_string(i)] = slotItemText[i];
  v["windowSizeItemText"] = windowSizeItemText;
  v["lostWarningItemText"] = lostWarningItemText;
  v["undoDepthItemText"] = undoDepthItemText;
  v["pictureItemText"] = pictureItemText;
  v["saveFileName"] = saveFileName;
  // A null notice gets a word of its own, because a std::string cannot be assigned from a null
  // pointer.
  v["saveNotice"] = SaveNoticeText() == nullptr ? "none" : SaveNoticeText();
  v["seenHints"] = std::to_string(seenHints);
  v["lockMessage"] = lockMessage;
  v["mapMode"] = std::to_string(mapMode);
  v["mapLimitX"] = std::to_string(mapLimitX);
  v["numLevels"] = std::to_string(numLevels);
  v["numAvailable"] = std::to_string(numAvailable);
  v["numComplete"] = std::to_string(numComplete);
  v["numMastered"] = std::to_string(numMastered);
  v["scroll"] = std::to_string(scrollX) + "," + std::to_string(scrollY);
  v["mapBackground"] = std::to_string(mapBackground);
  v["fadeState"] = std::to_string(fadeState);
  // A function does not convert implicitly to const void*, so the null test is written out instead
  // of calling Text.
  v["spriteDrawObserver"] = spriteDrawObserver == nullptr ? "null" : "set";
  v["openFailedScreen"] = openFailedScreen == nullptr ? "null" : "set";
  v["stepParity"] = std::to_string(stepParity);
  v["parActive"] = std::to_string(parActive);
  v["hintShown"] = std::to_string(hintShown);
  v["hoverCell"] = Text(hoverCell);
  v["mapCursor"] = Text(mapCursor);
  v["mapHomeScroll"] = std::to_string(mapHomeScrollX) + "," + std::to_string(mapHomeScrollY);
  v["savedMapScrollX"] = std::to_string(savedMapScrollX);
  int keysDown = 0;
  // A held key counts as 1 whatever nonzero number its state holds, and a key marked as gone down
  // adds another 1.
  for (int k = 0; k < kKeyStateSize; ++k) keysDown += (keyState[k] != 0) + keyWentDown[k];
  v["keysDown"] = std::to_string(keysDown);
  v["pendingArrow"] = std::to_string(pendingArrow) + " " + std::to_string(pendingArrowDownMs) + " " +
                      std::to_string(arrowPartnerDelayMs) + " " + std::to_string(pendingArrowReleased);
  v["inputClockMs"] = std::to_string(inputClockMs);
  v["currentState"] = Text(currentState);
  v["quitRequested"] = std::to_string(quitRequested);
  v["mouse"] = std::to_string(mouseOutside) + " " + std::to_string(mouseX) + "," + std::to_string(mouseY) + " " +
               std::to_string(mouseButtons);
  v["previousTick"] = std::to_string(previousTick);
  v["picturesAfterTitle"] = std::to_string(picturesAfterTitle);
  v["displayOptions"] = std::to_string(displayOptions.fullscreen) + " " + std::to_string(displayOptions.windowScale) +
                        " " + std::to_string(displayOptions.lostWarning) + " " +
                        std::to_string(displayOptions.unlimitedUndo) + " " +
                        std::to_string(displayOptions.assistsOffered) + " " +
                        std::to_string(displayOptions.windowLargest) + " " + std::to_string(displayOptions.fillScreen);
  v["optionsFiles"] = Text(optionsFiles);
  v["keptOptions"] = std::to_string(keptOptions.fullscreen) + " " + std::to_string(keptOptions.windowScale);
  return v;
}

// Taken while the test program starts, before any test has run: the values of a fresh process.
const std::map<std::string, std::string> startUp = Values();

// This and OpenNothing exist for their addresses: they make the two callbacks non-null, which the
// snapshot shows as "set".
void NoteDrawnSprite(bool, int, int, int, int) {}
void OpenNothing() {}

// Gives currentState something to point at; the test itself calls none of these methods.
class IdleState : public State {
 public:
  bool KeyPressed(int, int) override { return true; }
  void Mouse(int, int, int, int, int, int, int) override {}
  void Update(double) override {}
  void Render() override {}
  bool Open(const char*) override { return false; }
};

TEST(ProcessValuesTest, ResetPutsEveryValueBackToItsStartUpValue) {
  InMemoryFiles files;
  // Earlier tests in the same program may have changed the globals, so the test first returns to
  // the start-up values. ASSERT_EQ stops it here if that fails, since the later comparisons would
  // then mean little.
  ResetProcessValues();
  ASSERT_EQ(Values(), startUp);

  // A session's worth of changes in every layer.
  new QuitConfirmMenu();
  // Two menus are built and one is closed, so that one is left open and one waits among the
  // closed: topMenu and closedMenus both have to differ from start-up.
  new QuitConfirmMenu();
  CloseTopMenu();
  titleSaveFiles = &files;
  freeSaveSlot = 2;
  nextParticle = 17;
  // Slot 0 gets "Continue game 1", slot 1 "Continue game 2", and so on.
  for (int i = 0; i < kSlotCount; ++i) std::snprintf(slotItemText[i], kSlotItemTextSize, "Continue game %d", i + 1);
  std::snprintf(windowSizeItemText, kWindowSizeItemTextSize, "Window Size: 3x");
  std::snprintf(lostWarningItemText, kLostWarningItemTextSize, "Assists (sign, hints): On");
  std::snprintf(undoDepthItemText, kUndoDepthItemTextSize, "Undo: Unlimited");
  std::snprintf(pictureItemText, kPictureItemTextSize, "Picture: Sharp pixels");
  // The save file name, the notice and the seen hints are changed through their functions, not by
  // assignment; the check for differences below also proves that these calls had an effect.
  ChooseSaveSlot(3);
  NoteSaveFailure(FileStatus::kDiskFull);
  MarkHintsSeen(1u << 4);
  std::snprintf(lockMessage, kLockMessageSize, "Locked");
  mapMode = true;
  mapLimitX = 12;
  numLevels = 40;
  numAvailable = 9;
  numComplete = 7;
  numMastered = 2;
  SetViewScroll(-300, 85);
  mapBackground = true;
  fadeState = 2;
  spriteDrawObserver = NoteDrawnSprite;
  openFailedScreen = OpenNothing;
  stepParity = 5;
  parActive = hintShown = true;
  hoverCell = HexPos{7, 8};
  mapCursor = HexPos{9, 10};
  mapHomeScrollX = 40;
  mapHomeScrollY = -8;
  savedMapScrollX = 160;
  // Both arrays are indexed by SDL key code, so kKeyStateSize has to be above these codes. The two
  // lines add 1 each to keysDown.
  keyState[SDLK_LEFT] = 1;
  keyWentDown[SDLK_UP] = true;
  pendingArrow = SDLK_DOWN;
  pendingArrowDownMs = 50;
  arrowPartnerDelayMs = 20;
  inputClockMs = 4321;
  pendingArrowReleased = true;
  IdleState state;
  currentState = &state;
  quitRequested = true;
  mouseOutside = false;
  mouseX = mouseY = 300;
  mouseButtons = 5;
  previousTick = 1234;
  picturesAfterTitle = true;
  displayOptions = {true, 3, true, true, true};
  displayOptions.windowLargest = true;
  displayOptions.fillScreen = false;
  optionsFiles = &files;
  keptOptions = {true, 4};
  // Each value above is different now, so the comparison below checks each one's reset.
  const std::map<std::string, std::string> changed = Values();
  // EXPECT_NE carries on after a failure, so one run names all the entries that were left
  // unchanged.
  for (const auto& entry : startUp) EXPECT_NE(changed.at(entry.first), entry.second) << entry.first;

  // currentState, titleSaveFiles and optionsFiles still point at locals of this test, so the reset
  // has to come before they go out of scope.
  ResetProcessValues();
  EXPECT_EQ(Values(), startUp);
}

}  // namespace
