// The registry of state factories: one maker per state class, bound to a key code.
#include "shell/state_maker.h"

#include "resources/fatal_reason.h"
#include "shell/shell.h"

// Constant-initialised, so it is null before any static maker registers itself.
StateMakerBase* stateMakers = nullptr;

StateMakerBase::StateMakerBase(int keyCode, bool isDefaultMaker)
    : next(nullptr), key(keyCode), isDefault(isDefaultMaker), instance(nullptr) {
  for (StateMakerBase* maker = stateMakers; maker; maker = maker->next) {
    if (maker->key == keyCode) FailBecause("internal fault: two game states are bound to key %d", keyCode);
  }
  next = stateMakers;
  stateMakers = this;
}

State* CreateFirstState() {
  if (!stateMakers) FailBecause("internal fault: no game state is linked in");
  StateMakerBase* chosen = stateMakers;
  for (StateMakerBase* maker = stateMakers; maker; maker = maker->next) {
    if (maker->isDefault) {
      chosen = maker;
      break;
    }
  }
  currentState = chosen->Create();
  return currentState;
}

void DestroyStates() {
  currentState = nullptr;
  for (StateMakerBase* maker = stateMakers; maker; maker = maker->next) {
    delete maker->instance;
    maker->instance = nullptr;
  }
}

void SwitchStateByKey(int key) {
  for (StateMakerBase* maker = stateMakers; maker; maker = maker->next) {
    if (maker->key == key) {
      // The state that was current stays alive in its own maker.
      currentState = maker->Create();
      return;
    }
  }
}
