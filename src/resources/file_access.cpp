// The one way the game opens files: logs every request, then opens the path as given.
#include "resources/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Prints the three log lines and copies the name into path; false when it does not fit (a
// cut name would open a different, truncated path) or name or mode is null.
bool LogRequest(const char* name, const char* mode, char (&path)[kPathBufferSize]) {
  const char* shownName = name ? name : "";
  const char* shownMode = mode ? mode : "";
  std::printf("file_open( \"%s\", \"%s\" )\n", shownName, shownMode);
  std::printf("before gp2x\n");
  const bool fits = std::strlen(shownName) < sizeof path;
  std::snprintf(path, sizeof path, "%s", fits ? shownName : "");
  std::printf("   -> \"%s\"\n", path);
  return name && mode && fits;
}

FILE* Fail(FileStatus* status, FileStatus why) {
  if (status) *status = why;
  return nullptr;
}

// Opens for reading without blocking (a FIFO with no writer would wait for ever) and keeps
// the descriptor only when it is a regular file.
FILE* OpenRegularForReading(const char* path, const char* mode, FileStatus* status) {
  const bool update = std::strchr(mode, '+') != nullptr;
  const int fd = open(path, (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(status, FileStatusOfErrno(errno));
  struct stat info;
  const FileStatus why = fstat(fd, &info) != 0    ? FileStatusOfErrno(errno)
                         : !S_ISREG(info.st_mode) ? FileStatus::kNotAFile
                                                  : FileStatus::kOk;
  if (why != FileStatus::kOk) {
    close(fd);
    return Fail(status, why);
  }
  // Reads of a regular file never block; clear the flag so the stream behaves as fopen's.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* file = fdopen(fd, mode);
  if (!file) {
    const int error = errno;
    close(fd);
    return Fail(status, FileStatusOfErrno(error));
  }
  if (status) *status = FileStatus::kOk;
  return file;
}

}  // namespace

const char* FileStatusText(FileStatus status) {
  switch (status) {
    case FileStatus::kOk: return "no error";
    case FileStatus::kMissing: return "file not found";
    case FileStatus::kNotAFile: return "not a regular file";
    case FileStatus::kDenied: return "permission denied";
    case FileStatus::kReadOnly: return "the folder is read-only";
    case FileStatus::kDiskFull: return "disk full";
    case FileStatus::kIoError: break;
  }
  return "input/output error";
}

FileStatus FileStatusOfErrno(int error) {
  switch (error) {
    case 0: return FileStatus::kOk;
    case ENOENT: return FileStatus::kMissing;
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case ENXIO:
    case ENODEV:
    case EEXIST: return FileStatus::kNotAFile;
    case EACCES:
    case EPERM: return FileStatus::kDenied;
    case EROFS: return FileStatus::kReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileStatus::kDiskFull;
    default: return FileStatus::kIoError;
  }
}

FILE* file_open(const char* name, const char* mode, FileStatus* status) {
  char path[kPathBufferSize];
  if (!LogRequest(name, mode, path)) return Fail(status, FileStatus::kIoError);
  if (mode[0] == 'r') return OpenRegularForReading(path, mode, status);
  FILE* file = std::fopen(path, mode);
  if (status) *status = file ? FileStatus::kOk : FileStatusOfErrno(errno);
  return file;
}

FILE* file_create(const char* name, FileStatus* status) {
  char path[kPathBufferSize];
  if (!LogRequest(name, "wb", path)) return Fail(status, FileStatus::kIoError);
  // unlink removes a link itself, never its target. Whatever it could not remove (a directory,
  // a file in a folder we may not change) makes the exclusive create fail, with unlink's reason.
  const int unlinkError = unlink(path) == 0 ? 0 : errno;
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const bool stayed = errno == EEXIST && unlinkError != 0 && unlinkError != ENOENT;
    return Fail(status, FileStatusOfErrno(stayed ? unlinkError : errno));
  }
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    close(fd);
    unlink(path);
    return Fail(status, FileStatusOfErrno(error));
  }
  if (status) *status = FileStatus::kOk;
  return file;
}
