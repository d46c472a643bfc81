// Runs saved inputs through a fuzz target once each, without libFuzzer: `make test` replays
// fuzz/regressions/ with it, and a crash can be stepped through under gdb:
//   ASAN_OPTIONS=detect_leaks=0 gdb --args build-asan/fuzz/level_replay crash-file
// (the leak checker cannot run under a debugger; the other checks stop inside gdb).
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

// Runs one file, or every regular file of a directory; returns the number that could not be read.
int Replay(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  if (S_ISDIR(info.st_mode)) {
    int failures = 0;
    DIR* dir = opendir(path.c_str());
    if (!dir) return 1;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] != '.') names.push_back(path + "/" + e->d_name);
    }
    closedir(dir);
    for (const std::string& name : names) failures += Replay(name);
    return failures;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  std::printf("replaying %s (%zu bytes)\n", path.c_str(), bytes.size());
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s input-file-or-directory...\n", argv[0]);
    return 2;
  }
  int failures = 0;
  for (int i = 1; i < argc; ++i) failures += Replay(argv[i]);
  std::printf("%d input(s) could not be read\n", failures);
  return failures == 0 ? 0 : 1;
}
