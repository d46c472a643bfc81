// The one way the game opens files: logs every request, then opens the path as given.
#include "resources/file_access.h"

#include <cerrno>
#include <cstring>

#include "resources/platform_files.h"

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
// Disk quotas are POSIX's; a system without them has no such error.
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return FileStatus::kDiskFull;
    default: return FileStatus::kIoError;
  }
}

FILE* file_open(const char* name, const char* mode, FileStatus* status) {
  char path[kPathBufferSize];
  if (!LogRequest(name, mode, path)) {
    if (status) *status = FileStatus::kIoError;
    return nullptr;
  }
  if (mode[0] == 'r') return platform::OpenRegularFile(path, mode, status);
  return platform::OpenFile(path, mode, status);
}

FILE* file_create(const char* name, FileStatus* status) {
  char path[kPathBufferSize];
  if (!LogRequest(name, "wb", path)) {
    if (status) *status = FileStatus::kIoError;
    return nullptr;
  }
  return platform::CreateFreshFile(path, status);
}

FILE* file_create_new(const char* name, FileStatus* status) {
  char path[kPathBufferSize];
  if (!LogRequest(name, "wb", path)) {
    if (status) *status = FileStatus::kIoError;
    return nullptr;
  }
  return platform::CreateNewFile(path, status);
}

FileStatus ReadWholeFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes) {
  bytes->clear();
  FileStatus status = FileStatus::kIoError;
  FILE* file = file_open(path, "rb", &status);
  if (file == nullptr) return status;
  uint8_t chunk[65536];
  size_t got;
  // One byte past the bound tells a longer file from one of exactly maxSize bytes.
  while (bytes->size() <= maxSize && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file) != 0;
  const FileStatus why = failed ? FileStatusOfErrno(errno) : FileStatus::kOk;
  std::fclose(file);
  status = failed || bytes->size() > maxSize ? (why == FileStatus::kOk ? FileStatus::kIoError : why) : FileStatus::kOk;
  if (status != FileStatus::kOk) bytes->clear();
  return status;
}
