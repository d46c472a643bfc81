// The command line: every option, their values and the errors, as a table of argument lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/display_scaler.h"
#include "shell/shell.h"

namespace {

// Feeds argument lists to ParseCommandLine and compares the resulting fields or error text with
// tables, then checks the usage text and the exit status of RunShell. Parse puts a program name in
// front, because the parser expects the layout of main's arguments; it takes the list by value, so
// a table's row is left unchanged. The last test runs whole command lines in child processes,
// since it needs the process to exit.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "pebbleskip");
  return ParseCommandLine(int(arguments.size()), arguments.data());
}

using Action = CommandLine::Action;

TEST(CommandLineTest, OptionsAndTheirValues) {
  // A row's false, 0 or empty string is also checked: it is the value a field must keep when its
  // option is not given.
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    bool fullscreen;
    bool window;
    int scale;
    const char* dataDir;
    const char* saveDir;
  };
  // Later options override earlier ones: --window and --fullscreen each clear the other, and a
  // second --scale replaces the first.
  const Case cases[] = {
      {{}, Action::kPlay, false, false, 0, "", ""},
      {{"--help"}, Action::kHelp, false, false, 0, "", ""},
      {{"-h"}, Action::kHelp, false, false, 0, "", ""},
      {{"--version"}, Action::kVersion, false, false, 0, "", ""},
      // Help wins over what follows it, even a bad option.
      {{"--fullscreen", "--help", "--bogus"}, Action::kHelp, true, false, 0, "", ""},
      {{"--fullscreen"}, Action::kPlay, true, false, 0, "", ""},
      {{"--window"}, Action::kPlay, false, true, 0, "", ""},
      {{"--window", "--fullscreen"}, Action::kPlay, true, false, 0, "", ""},
      {{"--fullscreen", "--window"}, Action::kPlay, false, true, 0, "", ""},
      {{"--scale", "1"}, Action::kPlay, false, false, 1, "", ""},
      {{"--scale=3"}, Action::kPlay, false, false, 3, "", ""},
      {{"--scale", "8"}, Action::kPlay, false, false, 8, "", ""},
      {{"--scale", "2", "--scale", "4"}, Action::kPlay, false, false, 4, "", ""},
      {{"--data-dir", "/opt/data"}, Action::kPlay, false, false, 0, "/opt/data", ""},
      {{"--data-dir=rel/data"}, Action::kPlay, false, false, 0, "rel/data", ""},
      {{"--save-dir", "/tmp/s", "--data-dir", "d"}, Action::kPlay, false, false, 0, "d", "/tmp/s"},
      // A value that looks like an option is still the value the option asked for.
      {{"--save-dir", "--window"}, Action::kPlay, false, false, 0, "", "--window"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* a : c.arguments) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.fullscreen, c.fullscreen);
    EXPECT_EQ(line.window, c.window);
    EXPECT_EQ(line.scale, c.scale);
    EXPECT_EQ(line.dataDir, c.dataDir);
    EXPECT_EQ(line.saveDir, c.saveDir);
  }
}

// The value is kept character for character, including spaces and '#'; telling a code from a file
// is not the parser's task here, so the action stays kPlay.
TEST(CommandLineTest, PlayTakesACodeOrAFileAsGiven) {
  EXPECT_EQ(Parse({}).play, "");
  EXPECT_EQ(Parse({"--play", "BiQARviusuf"}).play, "BiQARviusuf");
  EXPECT_EQ(Parse({"--window", "--play=levels/my level.lev"}).play, "levels/my level.lev");
  const CommandLine later = Parse({"--play", "first", "--play", "page.html#level=Bxy"});
  EXPECT_EQ(later.play, "page.html#level=Bxy");
  EXPECT_EQ(later.action, Action::kPlay);
}

TEST(CommandLineTest, BadArgumentsAreOneLineErrors) {
  struct Case {
    std::vector<const char*> arguments;
    const char* error;
  };
  // A bare --scale has no value, while --scale= has an empty one, so they get different messages.
  // The number must be a single plain digit in range: a leading zero, a sign or a trailing letter
  // is refused. The twenty-digit value is beyond 64 bits and must be refused too, not wrapped into
  // the range.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-f"}, "unknown option '-f'"},
      {{"--fullscreen=1"}, "unknown option '--fullscreen=1'"},
      {{"level.lev"}, "unexpected argument 'level.lev'"},
      {{"--scale"}, "option --scale needs a value"},
      {{"--data-dir"}, "option --data-dir needs a value"},
      {{"--window", "--save-dir"}, "option --save-dir needs a value"},
      {{"--scale", "0"}, "--scale wants a whole number from 1 to 8, not '0'"},
      {{"--scale", "9"}, "--scale wants a whole number from 1 to 8, not '9'"},
      {{"--scale", "02"}, "--scale wants a whole number from 1 to 8, not '02'"},
      {{"--scale", "-2"}, "--scale wants a whole number from 1 to 8, not '-2'"},
      {{"--scale", "2x"}, "--scale wants a whole number from 1 to 8, not '2x'"},
      {{"--scale", "99999999999999999999"}, "--scale wants a whole number from 1 to 8, not '99999999999999999999'"},
      {{"--scale="}, "--scale wants a whole number from 1 to 8, not ''"},
      {{"--data-dir="}, "option --data-dir needs a folder"},
      {{"--save-dir", ""}, "option --save-dir needs a folder"},
      {{"--play"}, "option --play needs a value"},
      {{"--play="}, "option --play needs a share code or a level file"},
      // The first fault is told, even with --help after it.
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  // The expected messages spell out the 8, so a changed limit stops the test here with a clear
  // cause.
  ASSERT_EQ(kMaxWindowScale, 8);
  for (const Case& c : cases) {
    std::string shown;
    // The brackets make an empty argument visible in the trace.
    for (const char* a : c.arguments) shown += std::string("[") + a + "] ";
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, Action::kError);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLineTest, UsageNamesTheProgramAndEveryOption) {
  const std::string usage = UsageText("/usr/games/pebbleskip");
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(usage.rfind("Usage: /usr/games/pebbleskip [OPTION]...\n", 0), 0u);
  for (const char* option : {"--fullscreen", "--window", "--scale N", "--data-dir DIR", "--save-dir DIR", "--play CODE",
                             "--play FILE.lev", "--help", "--version", "PEBBLESKIP_DATA_DIR", "XDG_DATA_HOME"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineDeathTest, TheGameTellsABadCommandLineOnStandardErrorWithStatusTwo) {
  const char* const bad[] = {"pebbleskip", "--scale", "0"};
  // EXPECT_EXIT runs the statement in a child process and matches the pattern against its standard
  // error. The pattern has no end anchor, so the rest of the usage text may follow.
  EXPECT_EXIT(std::exit(RunShell(3, bad)), ::testing::ExitedWithCode(2),
              "^pebbleskip: --scale wants a whole number from 1 to 8, not '0'\nUsage: pebbleskip \\[OPTION\\]");
  const char* const help[] = {"pebbleskip", "--help"};
  // The pattern ^$ demands an empty standard error: help that was asked for is not reported as an
  // error, and the status is 0.
  EXPECT_EXIT(std::exit(RunShell(2, help)), ::testing::ExitedWithCode(0), "^$");
  const char* const version[] = {"pebbleskip", "--version"};
  EXPECT_EXIT(std::exit(RunShell(2, version)), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
