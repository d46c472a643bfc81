// Entry point: hands control to the shell's start-up and frame loop.
#include <typeinfo>

#include "shell/shell.h"

// The game links a static library, whose object files join the program only when something
// names them. Naming the shipped state class pulls in its file and, with it, the static
// registration of its maker.
#if __has_include("shell/hex_puzzle.h")
#include "shell/hex_puzzle.h"
using ShippedState = HexPuzzle;
#else
#include "shell/placeholder_state.h"
using ShippedState = PlaceholderState;
#endif

int main() {
  const std::type_info* volatile linkedState = &typeid(ShippedState);
  (void)linkedState;
  return RunShell();
}
