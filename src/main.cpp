// Entry point: hands control to the shell's start-up and frame loop.
#include <typeinfo>

#include "shell/editor_state.h"
#include "shell/hex_puzzle.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  // The game links a static library, whose object files join the program only when something
  // names them. Naming the game state pulls in its file and, with it, the static registration
  // of its maker; the editor's state likewise.
  const std::type_info* volatile linkedState = &typeid(HexPuzzle);
  const std::type_info* volatile linkedEditor = &typeid(EditorState);
  (void)linkedState;
  (void)linkedEditor;
  return RunShell(argc, argv);
}
