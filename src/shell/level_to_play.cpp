// Reading --play's argument: a bounded read of a level file, or the share code's decoder.
#include "shell/level_to_play.h"

#include <cstdio>

#include "puzzle/share_code.h"
#include "resources/file_access.h"

namespace {

// Folds only A to Z, on a copy of the last four characters, so "Cave.LEV" matches and the name
// keeps its case.
bool EndsWithLev(const std::string& s) {
  if (s.size() < 4) return false;
  std::string end = s.substr(s.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".lev";
}

}  // namespace

bool LevelToPlay(const std::string& argument, std::vector<uint8_t>* file, std::string* title, std::string* error) {
  file->clear();
  FILE* f = file_open(argument.c_str(), "rb");
  if (f != nullptr) {
    uint8_t buffer[4096];
    size_t n = 0;
    // The size is tested again after each read, so file ends at most one 4096-byte buffer over the
    // limit, enough for the check below to refuse it.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && file->size() <= kMaxLevelFileToPlay) {
      file->insert(file->end(), buffer, buffer + n);
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) return *error = argument + ": cannot be read", false;
    if (file->size() > kMaxLevelFileToPlay) return *error = argument + ": too big to be a level file", false;
    if (file->empty() || (*file)[0] < '1' || (*file)[0] > '4') {
      return *error = argument + ": not a level file", false;
    }
    // "levels/Cave.lev" loses its folder, then its last four characters, leaving "Cave".
    const size_t slash = argument.find_last_of('/');
    *title = slash == std::string::npos ? argument : argument.substr(slash + 1);
    if (EndsWithLev(*title)) title->resize(title->size() - 4);
    return true;
  }
  // A name that looks like a file's was meant as one: saying the code is damaged would mislead.
  if (EndsWithLev(argument) || argument.find('/') != std::string::npos) {
    // An argument with a slash or ".lev" still goes to the decoder when it contains "level=".
    if (argument.find("level=") == std::string::npos) return *error = argument + ": no such level file", false;
  }
  ShareCodeError codeError;
  *file = DecodeShareCode(argument, &codeError);
  if (codeError != ShareCodeError::None) return *error = ShareCodeMessage(codeError), false;
  *title = "Shared level";
  return true;
}
