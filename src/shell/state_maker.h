// The registry of state factories: one maker per state class, bound to a key code.
#pragma once

#include "shell/state.h"

// One maker per registered state class, created in a static initialiser and never destroyed.
// Register a state class in the same source file that defines its destructor: the game links a
// static library, and main names each shipped state class so that its file (and with it the
// registration) is linked in.
class StateMakerBase {
 public:
  // Pushes this maker at the front of the registry; FatalError when the key is already taken.
  StateMakerBase(int key, bool isDefault);
  // Returns this maker's state, creating it on the first call.
  virtual State* Create() = 0;

  StateMakerBase* next;  // older registration, or null
  int key;               // SDL key code that switches to this maker's state; unique
  bool isDefault;        // this maker supplies the first state
  State* instance;       // the state created so far, or null; owned for the life of the process

 protected:
  // Makers live until the process ends; only tests destroy their local ones.
  virtual ~StateMakerBase() {}
};

// Creates at most one T in the life of the process. If T's constructor throws, new releases the
// memory and the exception propagates.
template <class T>
class StateMaker : public StateMakerBase {
 public:
  StateMaker(int keyCode, bool isDefaultMaker) : StateMakerBase(keyCode, isDefaultMaker) {}
  ~StateMaker() override {}
  State* Create() override {
    if (!instance) instance = new T;
    return instance;
  }
};

// Front of the registry list (the most recently registered maker), or null when empty.
extern StateMakerBase* stateMakers;

// Stores the first state in currentState and returns it: the front-most maker marked default,
// otherwise the front maker. FatalError when no maker is registered.
State* CreateFirstState();

// Makes the state of the first maker bound to key current; no match changes nothing.
void SwitchStateByKey(int key);

// Destroys every state made so far (each stops whatever work it still has running, a survey's
// thread included) and leaves currentState null: the way out does this before SDL shuts down.
void DestroyStates();
