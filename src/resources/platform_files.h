// The few things the operating system does its own way: files by UTF-8 path, durable replace,
// the executable's and the player's folders. One implementation per system, chosen by the build.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "resources/file_access.h"

namespace platform {

// Opens an existing file for reading ("rb", "r+b", ...) only when it is a regular file; on
// POSIX without blocking, so a FIFO planted under the name can neither hang nor feed the game.
FILE* OpenRegularFile(const char* path, const char* mode, FileStatus* status);
// fopen of a UTF-8 path.
FILE* OpenFile(const char* path, const char* mode, FileStatus* status);
// Removes whatever file or link is under the name (never following a link) and creates a new
// regular file there for writing, readable by the player alone where the system has modes.
FILE* CreateFreshFile(const char* path, FileStatus* status);
// Creates a new regular file for writing only where nothing at all is under the name (never
// through a link, a dangling one included); kNotAFile when the name is taken.
FILE* CreateNewFile(const char* path, FileStatus* status);
// Takes an exclusive lock on the file (created when missing, never through a link), waiting
// at most about two seconds for another process to give it up. A handle for ReleaseLock, or
// -1 when it could not be had (the caller goes on without it).
int TakeLock(const char* path);
void ReleaseLock(int handle);
// Puts the written data of an open file on the device (fsync, FlushFileBuffers).
FileStatus FlushFileToDevice(FILE* file);
// Atomically puts from in the place of to, replacing it, and makes the new name durable
// (rename then a flush of the folder; MoveFileExW with write-through). A failure leaves both.
FileStatus ReplaceFileDurably(const char* from, const char* to);
void RemoveFile(const char* path);
// Whether anything at all (even an unreadable file) is under the name.
bool PathTaken(const char* path);
bool IsRegularFile(const char* path);
// Creates the folder and any missing parent, private to the player (mode 0700 on POSIX; an
// existing folder keeps its mode), and checks that files can be created in it.
FileStatus MakePrivateFolder(const std::string& folder);
// The names (UTF-8, no path) of the regular files in the folder, at most `limit` of them, in no
// particular order; empty when the folder is missing or cannot be read.
std::vector<std::string> FilesInFolder(const std::string& folder, size_t limit);

// The running program's own file, absolute; empty when the system does not say.
std::string ExecutablePath();
// An environment variable in UTF-8; empty when unset.
std::string Variable(const char* name);
// The player's home folder ($HOME, else the password database's); empty when unknown.
std::string HomeFolder();
// The folder the system gives each user's programs for their data (%APPDATA% on Windows);
// empty where the XDG rules decide instead.
std::string SystemUserDataFolder();
// The game's own name for its folder inside SystemUserDataFolder.
constexpr const char* kUserDataFolderName = "Pebbleskip";

// Settings the process needs before anything else: on POSIX a file size limit must make a write
// fail rather than kill the game.
void PrepareProcess();
// Where the log lines go when the program has no console to print them to (a Windows GUI
// program): standard output is sent to the file. Elsewhere it stays where it is.
void SendLogWithoutConsoleTo(const std::string& path);

}  // namespace platform
