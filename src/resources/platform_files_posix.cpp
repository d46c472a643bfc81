// The platform's files and folders on Linux and other POSIX systems.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/platform_files.h"

namespace platform {

namespace {

FILE* Fail(FileStatus* status, FileStatus why) {
  if (status) *status = why;
  return nullptr;
}

// The status of a failed call, from the errno it left.
FileStatus Failure() {
  const FileStatus why = FileStatusOfErrno(errno);
  return why == FileStatus::kOk ? FileStatus::kIoError : why;
}

// Flushes the folder that holds path, so a rename inside it is on the device. Folders on some
// file systems cannot be flushed (EINVAL); only a device error counts as a failure.
FileStatus FlushFolderOf(const char* path) {
  const std::string name(path);
  const size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FileStatus::kOk;
  const bool failed = fsync(fd) != 0 && errno == EIO;
  close(fd);
  return failed ? FileStatus::kIoError : FileStatus::kOk;
}

}  // namespace

FILE* OpenRegularFile(const char* path, const char* mode, FileStatus* status) {
  // Opened without blocking (a FIFO with no writer would wait for ever); the descriptor is kept
  // only when it is a regular file.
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

FILE* OpenFile(const char* path, const char* mode, FileStatus* status) {
  FILE* file = std::fopen(path, mode);
  if (status) *status = file ? FileStatus::kOk : FileStatusOfErrno(errno);
  return file;
}

// The stream of a file just created at path as fd; on failure the file goes again.
static FILE* CreatedFileStream(int fd, const char* path, FileStatus* status) {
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

FILE* CreateFreshFile(const char* path, FileStatus* status) {
  // unlink removes a link itself, never its target. Whatever it could not remove (a directory,
  // a file in a folder we may not change) makes the exclusive create fail, with unlink's reason.
  const int unlinkError = unlink(path) == 0 ? 0 : errno;
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const bool stayed = errno == EEXIST && unlinkError != 0 && unlinkError != ENOENT;
    return Fail(status, FileStatusOfErrno(stayed ? unlinkError : errno));
  }
  return CreatedFileStream(fd, path, status);
}

FILE* CreateNewFile(const char* path, FileStatus* status) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(status, FileStatusOfErrno(errno));
  return CreatedFileStream(fd, path, status);
}

int TakeLock(const char* path) {
  // Never through a link, never blocking on a FIFO planted under the name.
  const int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // Another copy holds it only while it writes a small file: two seconds means it hangs.
  for (int tries = 0; tries < 200; ++tries) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    usleep(10000);
  }
  close(fd);
  return -1;
}

// Closing the descriptor releases the lock.
void ReleaseLock(int handle) {
  if (handle >= 0) close(handle);
}

FileStatus FlushFileToDevice(FILE* file) { return fsync(fileno(file)) == 0 ? FileStatus::kOk : Failure(); }

FileStatus ReplaceFileDurably(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return Failure();
  return FlushFolderOf(to);
}

void RemoveFile(const char* path) { std::remove(path); }

bool PathTaken(const char* path) { return access(path, F_OK) == 0 || errno != ENOENT; }

bool IsRegularFile(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

FileStatus MakePrivateFolder(const std::string& folder) {
  const std::string target = folder.empty() ? "." : folder;
  // Each missing folder on the way, parents first.
  for (size_t slash = target.find('/', 1); slash != std::string::npos; slash = target.find('/', slash + 1)) {
    const std::string part = target.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  if (mkdir(target.c_str(), 0700) != 0 && errno != EEXIST) return FileStatusOfErrno(errno);
  struct stat info;
  if (stat(target.c_str(), &info) != 0) return FileStatusOfErrno(errno);
  if (!S_ISDIR(info.st_mode)) return FileStatus::kNotAFile;
  if (access(target.c_str(), W_OK | X_OK) != 0) return FileStatusOfErrno(errno);
  return FileStatus::kOk;
}

std::vector<std::string> FilesInFolder(const std::string& folder, size_t limit) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end && names.size() < limit;
       it.increment(error)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  return names;
}

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return error || !binary.is_absolute() ? std::string() : binary.string();
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return home;
  // A session started without HOME (some service managers) still has an account.
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    home = found->pw_dir;
  return home;
}

std::string SystemUserDataFolder() { return ""; }

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

void SendLogWithoutConsoleTo(const std::string&) {}

}  // namespace platform
