// A fake game state and host for the menu tests: records injected keys and drives the stack.
#pragma once

#include <gtest/gtest.h>
#include "support/in_memory_files.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "menus/menu.h"
#include "menus/title_menu.h"
#include "progress/progress_store.h"
#include "progress/save_file_access.h"
#include "progress/save_slots.h"
#include "shell/hex_puzzle_input.h"
#include "shell/process_values.h"
#include "shell/shell.h"
#include "shell/state.h"

// One key press the game state saw.
struct SeenKey {
  int key;
  int modifiers;
  bool menuOpen;  // some menu was open when the key arrived
  int heldEntry;  // keyState entry of the key while the state handled it
};

// Stands in for HexPuzzle: it only records the keys menus inject into it.
class FakeGame : public State {
 public:
  bool KeyPressed(int key, int modifiers) override {
    keys.push_back({key, modifiers, topMenu != nullptr, IsKeyStateIndex(key) ? keyState[key] : -1});
    return true;
  }
  void Mouse(int, int, int, int, int, int, int) override {}
  void Update(double) override {}
  void Render() override {}
  bool Open(const char*) override { return false; }

  std::vector<SeenKey> keys;
};

// Save files held in memory, with a way to store a slot's file.
class MemoryFiles : public InMemoryFiles {
 public:
  // Stores a slot file (index 0..3) with the given cached percentages and hint mask.
  void PutSlot(int slot, int percentComplete, int percentMastered, uint32_t hints = kInitialHintsSeen) {
    ProgressStore store;
    store.percentComplete = percentComplete;
    store.percentMastered = percentMastered;
    const uint32_t live = seenHints;
    seenHints = hints;  // Write mirrors the live mask into the file
    std::vector<uint8_t> bytes;
    store.Write(&bytes);
    seenHints = live;
    char name[32];
    SlotFileName(slot, name, sizeof name);
    files[name] = bytes;
  }
};

// A 640x480 back surface to draw into for the life of the object; the old one comes back after.
class ScratchScreen {
 public:
  ScratchScreen() : saved(backSurface) {
    backSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
  }
  ~ScratchScreen() {
    SDL_FreeSurface(backSurface);
    backSurface = saved;
  }
  ScratchScreen(const ScratchScreen&) = delete;
  ScratchScreen& operator=(const ScratchScreen&) = delete;

 private:
  SDL_Surface* saved;
};

// Empties the open stack and the closed list, destroying every menu.
inline void ClearMenus() {
  while (topMenu) CloseTopMenu();
  DestroyClosedMenus();
}

// Every test starts and ends with an empty stack, a fake game and a clean key table.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessValues();
    currentState = &game;
    mouseOutside = false;
  }
  void TearDown() override { ResetProcessValues(); }

  // What the host does once per frame with a menu open: destroy closed menus, then update
  // the top one.
  void HostUpdate(double seconds) {
    DestroyClosedMenus();
    if (topMenu) topMenu->Update(seconds);
  }

  // Number of open menus.
  static int StackDepth() {
    int n = 0;
    for (Menu* m = topMenu; m; m = m->next) n++;
    return n;
  }

  FakeGame game;
};

// A menu test whose title menu reads and deletes save files held in memory.
class SaveFilesMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    titleSaveFiles = &files;
  }
  void TearDown() override {
    MenuTest::TearDown();
    titleSaveFiles = nullptr;
  }

  MemoryFiles files;
};
