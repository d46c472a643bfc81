// Resets the shell's process-wide values around a test and gives it a private state registry.
#pragma once

#include <gtest/gtest.h>

#include "shell/process_values.h"
#include "shell/shell.h"
#include "shell/state_maker.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMakers = stateMakers;
    stateMakers = nullptr;
    ResetProcessValues();
  }
  void TearDown() override {
    stateMakers = savedMakers;
    ResetProcessValues();
  }

 private:
  StateMakerBase* savedMakers = nullptr;
};
