// The one way the game opens files: logs every request, opens only regular files, says why not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Longest path file_open accepts, terminator included.
constexpr int kPathBufferSize = 1024;

// Why a file could not be used. Only kMissing means that nothing exists under the name: every
// other failure leaves whatever is there in place.
enum class FileStatus {
  kOk,
  kMissing,   // no such file
  kNotAFile,  // a directory, FIFO, device or socket (or a link, where links are refused)
  kDenied,    // permission denied
  kReadOnly,  // the folder is on a read-only file system
  kDiskFull,  // no space left, or over the disk quota
  kIoError,   // the device reported an error, or any other failure (a name too long, ...)
};

// A few words for the player, as in "Progress could not be saved: disk full".
const char* FileStatusText(FileStatus status);
// The status an errno value stands for; 0 is kOk.
FileStatus FileStatusOfErrno(int error);

// Prints three log lines to standard output, then opens the path as given (no translation).
// A read mode ("r", "rb", "r+b") opens without blocking and accepts only a regular file, so a
// FIFO or device planted under a name the game reads can neither hang nor feed it; other
// modes are fopen's. A null name or one that does not fit the path buffer opens nothing.
// Returns null on failure, with the reason in *status when status is not null.
FILE* file_open(const char* name, const char* mode, FileStatus* status = nullptr);

// Logs like file_open (mode "wb"), removes whatever link or file is under the name (never
// following a link) and creates a new regular file there for writing, mode 0600, with
// O_CREAT | O_EXCL | O_NOFOLLOW: a link planted under the name can never redirect the write.
FILE* file_create(const char* name, FileStatus* status = nullptr);

// Logs like file_create, but never removes anything: creates a new regular file, mode 0600,
// only where nothing at all is under the name (O_CREAT | O_EXCL | O_NOFOLLOW). kNotAFile when
// the name is taken, by a file, a folder or a link (a dangling one too).
FILE* file_create_new(const char* name, FileStatus* status = nullptr);

// The whole regular file at path, read through file_open (so a FIFO or device never blocks),
// when it holds at most maxSize bytes. On failure bytes is empty: a read error part way, or a
// longer file (kIoError), is no file at all.
FileStatus ReadWholeFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);
