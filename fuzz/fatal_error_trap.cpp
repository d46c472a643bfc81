// The replacement the linker puts in place of FatalError for the fuzz targets.
#include "fatal_error_trap.h"

unsigned long fatalErrorsTrapped = 0;

// The mangled name of `void FatalError()` with the linker's __wrap_ prefix. The game's code
// stays as it is; only the fuzz programs see a FatalError that returns control by throwing.
extern "C" [[noreturn]] void __wrap__Z10FatalErrorv() {
  ++fatalErrorsTrapped;
  throw FatalErrorReached{};
}
