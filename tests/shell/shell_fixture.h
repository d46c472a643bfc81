// Resets the shell's process-wide values around a test and gives it a private state registry.
#pragma once

#include <gtest/gtest.h>

#include "shell/shell.h"
#include "shell/state_maker.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMakers = stateMakers;
    stateMakers = nullptr;
    currentState = nullptr;
    quitRequested = false;
    mouseOutside = true;
    mouseX = 10;
    mouseY = 10;
    mouseButtons = 0;
    previousTick = 0;
  }
  void TearDown() override {
    stateMakers = savedMakers;
    currentState = nullptr;
    quitRequested = false;
  }

 private:
  StateMakerBase* savedMakers = nullptr;
};
