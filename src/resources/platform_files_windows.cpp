// The platform's files and folders on Windows: every path is UTF-8 in the game and goes to the
// system's wide-character calls, so a folder named with any letters works.
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "resources/platform_files.h"

namespace platform {

namespace {

std::wstring Wide(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::vector<wchar_t> wide(static_cast<size_t>(length));
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  return std::wstring(wide.data());
}

std::string Utf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::vector<char> narrow(static_cast<size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  return std::string(narrow.data());
}

FILE* Fail(FileStatus* status, FileStatus why) {
  if (status) *status = why;
  return nullptr;
}

FileStatus ErrnoFailure() {
  const FileStatus why = FileStatusOfErrno(errno);
  return why == FileStatus::kOk ? FileStatus::kIoError : why;
}

// What a failed system call's GetLastError stands for.
FileStatus StatusOfLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileStatus::kMissing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileStatus::kDenied;
    case ERROR_WRITE_PROTECT: return FileStatus::kReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileStatus::kDiskFull;
    case ERROR_DIRECTORY:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return FileStatus::kNotAFile;
    default: return FileStatus::kIoError;
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

FILE* OpenRegularFile(const char* path, const char* mode, FileStatus* status) {
  struct _stat64 info;
  if (_wstat64(Wide(path).c_str(), &info) != 0) return Fail(status, ErrnoFailure());
  if ((info.st_mode & _S_IFMT) != _S_IFREG) return Fail(status, FileStatus::kNotAFile);
  return OpenFile(path, mode, status);
}

FILE* OpenFile(const char* path, const char* mode, FileStatus* status) {
  FILE* file = _wfopen(Wide(path).c_str(), Wide(mode).c_str());
  if (status) *status = file ? FileStatus::kOk : FileStatusOfErrno(errno);
  return file;
}

// The stream of a file just created at wide as fd; on failure the file goes again.
static FILE* CreatedFileStream(int fd, const std::wstring& wide, FileStatus* status) {
  FILE* file = _fdopen(fd, "wb");
  if (!file) {
    const FileStatus why = ErrnoFailure();
    _close(fd);
    _wremove(wide.c_str());
    return Fail(status, why);
  }
  if (status) *status = FileStatus::kOk;
  return file;
}

FILE* CreateFreshFile(const char* path, FileStatus* status) {
  const std::wstring wide = Wide(path);
  // Whatever could not be removed (a folder, a file in use) makes the exclusive create fail.
  const bool removed = _wremove(wide.c_str()) == 0 || errno == ENOENT;
  const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return Fail(status, !removed && errno == EEXIST ? FileStatus::kNotAFile : ErrnoFailure());
  return CreatedFileStream(fd, wide, status);
}

FILE* CreateNewFile(const char* path, FileStatus* status) {
  const std::wstring wide = Wide(path);
  const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return Fail(status, errno == EEXIST ? FileStatus::kNotAFile : ErrnoFailure());
  return CreatedFileStream(fd, wide, status);
}

// Windows has no advisory lock the other copy would wait on here: saves go on without one.
int TakeLock(const char*) { return -1; }
void ReleaseLock(int) {}

FileStatus FlushFileToDevice(FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return FileStatus::kIoError;
  return FlushFileBuffers(handle) ? FileStatus::kOk : StatusOfLastError();
}

FileStatus ReplaceFileDurably(const char* from, const char* to) {
  // The C library's rename refuses an existing target; this replaces it in one step, and
  // returns only once the move is on the device.
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FileStatus::kOk;
  return StatusOfLastError();
}

void RemoveFile(const char* path) { _wremove(Wide(path).c_str()); }

bool PathTaken(const char* path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES ||
         StatusOfLastError() != FileStatus::kMissing;
}

bool IsRegularFile(const char* path) {
  struct _stat64 info;
  return _wstat64(Wide(path).c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

FileStatus MakePrivateFolder(const std::string& folder) {
  const std::string target = folder.empty() ? "." : folder;
  // Each missing folder on the way, parents first. A folder under the user's profile is
  // private through the permissions it inherits.
  for (size_t i = 1; i < target.size(); ++i) {
    if (IsSeparator(target[i]) && target[i - 1] != ':' && !IsSeparator(target[i - 1]))
      CreateDirectoryW(Wide(target.substr(0, i).c_str()).c_str(), nullptr);
  }
  const std::wstring wide = Wide(target.c_str());
  if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return StatusOfLastError();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return StatusOfLastError();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileStatus::kNotAFile;
  if (_waccess(wide.c_str(), 2) != 0) return ErrnoFailure();
  return FileStatus::kOk;
}

std::vector<std::string> FilesInFolder(const std::string& folder, size_t limit) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Wide((folder + "\\*").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const int size = WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) continue;
    std::string name(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, &name[0], size, nullptr, nullptr);
    name.resize(static_cast<size_t>(size - 1));
    names.push_back(name);
  } while (names.size() < limit && FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string ExecutablePath() {
  std::vector<wchar_t> buffer(32768);
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
  if (length == 0 || length >= buffer.size()) return "";
  return Utf8(buffer.data());
}

std::string Variable(const char* name) {
  const wchar_t* value = _wgetenv(Wide(name).c_str());
  return value ? Utf8(value) : "";
}

std::string HomeFolder() { return Variable("USERPROFILE"); }

std::string SystemUserDataFolder() {
  wchar_t folder[MAX_PATH];
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return Utf8(folder);
  return Variable("APPDATA");
}

void PrepareProcess() {}

void SendLogWithoutConsoleTo(const std::string& path) {
  // A GUI program's standard output goes nowhere; one started from a console or with its
  // output redirected keeps it.
  const intptr_t handle = _fileno(stdout) >= 0 ? _get_osfhandle(_fileno(stdout)) : -1;
  if (handle != -1 && handle != -2) return;
  // Unbuffered (the C runtime has no line buffering), so the lines before a crash are there.
  if (_wfreopen(Wide(path.c_str()).c_str(), L"w", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
}

}  // namespace platform
