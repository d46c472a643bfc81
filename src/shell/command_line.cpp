// Parsing the game's command line into a CommandLine, strictly: anything unknown is an error.
#include "shell/command_line.h"

#include <cstring>

#include "shell/display_scaler.h"

namespace {

bool IsOption(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

// "--scale=2" matches name "--scale" with the value after the sign.
bool SplitValue(const char* argument, const char* name, const char** value) {
  // The matched prefix proves the argument has at least length characters, so argument[length] is
  // at worst its terminator. Requiring "=" there turns away "--scaled=2"; "--scale=" matches with
  // an empty value.
  const size_t length = std::strlen(name);
  if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return false;
  *value = argument + length + 1;
  return true;
}

// A plain decimal number from 1 to kMaxWindowScale; no sign, no spaces, no leading zeros.
bool ReadScale(const char* text, int* scale) {
  // This also refuses empty text, whose terminator is below '1', as well as "0" and "02".
  if (text[0] < '1' || text[0] > '9') return false;
  int value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    // Testing after each digit keeps value within the limit before the next multiplication, so a
    // long run of digits is refused early.
    if (value > kMaxWindowScale) return false;
  }
  *scale = value;
  return true;
}

// Starts from a fresh CommandLine, so options read before the mistake are dropped.
CommandLine Error(const std::string& text) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  line.error = text;
  return line;
}

}  // namespace

// Tries each argument as a plain flag first, then as an option with a value, and returns at the
// first error, --help or --version. A repeated option keeps its last value.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (IsOption(argument, "--help") || IsOption(argument, "-h")) {
      // Later arguments are not looked at: "--help --bogus" shows help, while "--bogus --help" is
      // an error.
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (IsOption(argument, "--version")) {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (IsOption(argument, "--fullscreen")) {
      line.fullscreen = true;
      // Clearing the other flag lets the later option win and keeps both from being true together.
      line.window = false;
      continue;
    }
    if (IsOption(argument, "--window")) {
      line.window = true;
      line.fullscreen = false;
      continue;
    }
    const char* const kValued[] = {"--scale", "--data-dir", "--save-dir", "--play"};
    const char* name = nullptr;
    const char* value = nullptr;
    for (const char* option : kValued) {
      if (IsOption(argument, option)) {
        name = option;
        // The next argument is taken whatever it looks like: "--save-dir --window" names a folder
        // "--window".
        if (i + 1 >= argc) return Error(std::string("option ") + option + " needs a value");
        // Advancing i keeps the loop from reading the value as an option.
        value = argv[++i];
      } else if (SplitValue(argument, option, &value)) {
        name = option;
      }
      if (name) break;
    }
    // A flag given a value, such as "--window=1", also ends here as unknown.
    if (!name) {
      if (argument[0] == '-') return Error(std::string("unknown option '") + argument + "'");
      return Error(std::string("unexpected argument '") + argument + "'");
    }
    if (IsOption(name, "--scale")) {
      // ReadScale writes line.scale just on success and also turns down an empty value.
      if (!ReadScale(value, &line.scale)) {
        return Error(std::string("--scale wants a whole number from 1 to ") + std::to_string(kMaxWindowScale) +
                     ", not '" + value + "'");
      }
    } else if (IsOption(name, "--play")) {
      if (value[0] == '\0') return Error("option --play needs a share code or a level file");
      line.play = value;
    } else if (value[0] == '\0') {
      // Both folder options share this check, since --scale and --play were handled above.
      return Error(std::string("option ") + name + " needs a folder");
    } else if (IsOption(name, "--data-dir")) {
      line.dataDir = value;
    } else {
      // Only --save-dir is left here; another name added to kValued needs its own branch before
      // this one.
      line.saveDir = value;
    }
  }
  return line;
}

std::string UsageText(const char* programName) {
  // A null or empty program name falls back to the fixed one.
  const std::string name = programName && programName[0] ? programName : "pebbleskip";
  return "Usage: " + name +
         " [OPTION]...\n"
         "A puzzle game on a field of hexagonal tiles.\n"
         "\n"
         "  --fullscreen      play full screen (this time; the options menu keeps a choice)\n"
         "  --window          play in a window\n"
         "  --scale N         enlarge the window N times (1 to " +
         std::to_string(kMaxWindowScale) +
         ")\n"
         "  --data-dir DIR    read the levels and pictures from DIR\n"
         "  --save-dir DIR    keep saved games, options and screenshots in DIR\n"
         "  --play CODE       open the level of a share code (or a link ending in it)\n"
         "  --play FILE.lev   open a level file\n"
         "  -h, --help        show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Without --data-dir the data is looked for in $PEBBLESKIP_DATA_DIR, then in the\n"
         "installed data folder, then in the working directory. Saves go to\n"
         "$XDG_DATA_HOME/pebbleskip (else ~/.local/share/pebbleskip), or beside data found\n"
         "in the working directory.\n";
}
