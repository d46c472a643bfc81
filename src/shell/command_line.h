// The game's command line: its options, what they ask for, and the usage text.
#pragma once

#include <string>

// What the command line asks for. No argument at all is a plain kPlay with nothing chosen,
// which keeps the game's behaviour without options.
struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kError };
  Action action = Action::kPlay;
  // --fullscreen and --window; the later of the two wins, so an alias can be overridden.
  bool fullscreen = false;
  bool window = false;
  // --scale N (1 to kMaxWindowScale); 0 when not given.
  int scale = 0;
  // --data-dir DIR and --save-dir DIR; empty when not given.
  std::string dataDir;
  std::string saveDir;
  // --play CODE or --play FILE: a level to open at once, a share code or a level file's path.
  std::string play;
  // For kError: one line saying what is wrong, without the program name.
  std::string error;
};

// Reads argv[1] to argv[argc-1]. Options take their value as the next argument or after "=",
// as in "--scale 2" or "--scale=2". --help or --version anywhere wins over the rest, unless an
// argument before it is already wrong.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text printed by --help and after an error, ending in a newline.
std::string UsageText(const char* programName);
