// The fatal error handler of the fuzz programs: it throws, so a target goes on with its next input.
#include "fatal_error_trap.h"

#include "resources/platform.h"

unsigned long fatalErrorsTrapped = 0;

namespace {

[[noreturn]] void TrapFatalError() {
  ++fatalErrorsTrapped;
  throw FatalErrorReached{};
}

// Installed before main, and before libFuzzer runs a single input; fuzz_support is an object
// library, so this is linked into every fuzz program.
const bool trapInstalled = (SetFatalErrorHandler(TrapFatalError), true);

}  // namespace
