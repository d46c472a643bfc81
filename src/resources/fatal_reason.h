// Saying why the game must stop before it stops: one line on standard error, then FatalError.
#pragma once

// Prints "pebbleskip: " and the printf-formatted reason as one line on standard error (after
// the log lines already on standard output), then calls FatalError, whose "Fatal error" line
// stays the last one.
[[noreturn]] void FailBecause(const char* format, ...) __attribute__((format(printf, 1, 2)));
