// The level tool, run as a program: text round trips, archives, play's output, solve agreeing with play.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int status = -1;
  std::string out;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command line, its output and exit status kept.
ToolRun RunCommand(const std::string& command) {
  ToolRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs levtool with the arguments (already quoted where needed); stderr is discarded.
ToolRun Levtool(const std::string& args) {
  return RunCommand(Quote(std::string(PEBBLESKIP_TOOLS_DIR) + "/levtool") + " " + args + " 2>/dev/null");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LevtoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/levtool_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string P(const std::string& name) const { return Quote((dir / name).string()); }

  fs::path dir;
};

// Floor, two greens, floor in a row going SouthEast from (5, 5).
const char kLineLevel[] =
    "field 5 5\n"
    "f@\n"
    "   g\n"
    ".     g\n"
    "         f\n";

// A drawing in a hand-written (not canonical) form: comments, a player line, every tile
// character, every item, names with spaces, escapes and backslashes, extreme header values.
const char kEverything[] =
    "# a comment\n"
    "par -5\n"
    "aux 2147483647\n"
    "player 6 4\n"
    "name 3 4 Levels\\0_green\\there and back.lev\n"
    "name 4 4\n"
    "name 5 9 100%25 sure%0A\n"
    "field 3 3\n"
    "\n"
    "   f     F\n"
    "g     G     t\n"
    "   s     b     B\n"
    "*a    i     h\n"
    "   c     na    oj\n"
    "l?    L     .     f\n";

TEST_F(LevtoolTest, CompileAndDecompileRoundTrip) {
  WriteFile(dir / "hand.txt", kEverything);
  ASSERT_EQ(Levtool("compile " + P("hand.txt") + " " + P("a.lev")).status, 0);
  const ToolRun first = Levtool("decompile " + P("a.lev"));
  ASSERT_EQ(first.status, 0);
  WriteFile(dir / "canonical.txt", first.out);
  ASSERT_EQ(Levtool("compile " + P("canonical.txt") + " " + P("b.lev")).status, 0);
  EXPECT_EQ(ReadFile(dir / "a.lev"), ReadFile(dir / "b.lev"));
  ASSERT_EQ(Levtool("decompile " + P("b.lev") + " -o " + P("again.txt")).status, 0);
  EXPECT_EQ(ReadFile(dir / "again.txt"), first.out);

  const std::vector<std::string> lines = Lines(first.out);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "par -5");
  EXPECT_EQ(lines[1], "aux 2147483647");
  EXPECT_EQ(lines[2], "player 6 4");  // the player's cell holds an item, so it cannot be drawn
  EXPECT_EQ(lines[3], "name 3 4 Levels\\0_green\\there and back.lev");
  EXPECT_EQ(lines[4], "name 4 4");
  EXPECT_EQ(lines[5], "name 5 9 100%25 sure%0A");
  EXPECT_EQ(lines[6], "field 3 2");  // the cells drawn right of (3, 3) reach up to y = 2
  // Every tile and item character survives the trip.
  const std::string drawing = first.out.substr(first.out.find("\nfield") + 10);
  for (char c : std::string("fgGtsFbB*ihcnolLaj?")) EXPECT_NE(drawing.find(c), std::string::npos) << c;
}

TEST_F(LevtoolTest, EncodeAndDecodeGiveTheSameFileBack) {
  WriteFile(dir / "hand.txt", kEverything);
  ASSERT_EQ(Levtool("compile " + P("hand.txt") + " " + P("a.lev")).status, 0);
  const ToolRun code = Levtool("encode " + P("a.lev"));
  ASSERT_EQ(code.status, 0);
  const std::vector<std::string> lines = Lines(code.out);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(Levtool("decode " + Quote(lines[0]) + " " + P("b.lev")).status, 0);
  EXPECT_EQ(ReadFile(dir / "b.lev"), ReadFile(dir / "a.lev"));
  // A drawing is encoded as the file it compiles to.
  EXPECT_EQ(Levtool("encode " + P("hand.txt")).out, code.out);

  std::string damaged = lines[0];
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'x' ? 'y' : 'x';
  EXPECT_EQ(Levtool("decode " + Quote(damaged) + " " + P("c.lev")).status, 3);
  EXPECT_FALSE(fs::exists(dir / "c.lev"));
}

TEST_F(LevtoolTest, CompileRejectsBadDrawings) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {
      {"field 5 5\nf@\n  g\n"},    // a cell between columns
      {"field 5 5\nf@\n\nf@\n"},   // two players
      {"field 5 5\nf\n"},          // no player
      {"field 5 5\nZ@\n"},         // no such tile
      {"par x\nfield 5 5\nf@\n"},  // a bad number
      {"field 28 5\nf@    f\n"},   // off the grid
      {"f@\n"},                    // no field line
  };
  for (const Case& c : cases) {
    WriteFile(dir / "bad.txt", c.text);
    EXPECT_EQ(Levtool("compile " + P("bad.txt") + " " + P("bad.lev")).status, 3) << c.text;
    EXPECT_FALSE(fs::exists(dir / "bad.lev")) << c.text;
  }
}

TEST_F(LevtoolTest, PlayPrintsEveryMoveAndTheEnd) {
  WriteFile(dir / "line.txt", std::string("par 3\naux 0\n") + kLineLevel);
  ASSERT_EQ(Levtool("compile " + P("line.txt") + " " + P("line.lev")).status, 0);
  const ToolRun r = Levtool("play " + P("line.lev") + " 2u22j2 -o " + P("out.lev"));
  ASSERT_EQ(r.status, 0);
  // The level (x 5..8, y 5) is read as the game reads it: moved 12 - (5 + 5 / 2) = 5 down.
  EXPECT_EQ(r.out,
            "accepted\n"
            "undone\n"
            "accepted\n"
            "accepted\n"
            "refused\n"
            "accepted\n"
            "score=3 won=1 dead=0 player=8,10 antiice=0 jumps=0 undo=3\n");
  const ToolRun out = Levtool("decompile " + P("out.lev"));
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.out.find('g', out.out.find("field")), std::string::npos);  // both greens broken
  EXPECT_NE(out.out.find("field 5 10"), std::string::npos);

  EXPECT_EQ(Levtool("play " + P("line.lev") + " 27").status, 2);  // 7 is no move
}

TEST_F(LevtoolTest, SolveMovesReplayToTheReportedScore) {
  const fs::path levels = fs::path(PEBBLESKIP_SOURCE_DIR) / "content" / "levels" / "0_green";
  WriteFile(dir / "line.txt", kLineLevel);
  const std::vector<fs::path> sources{dir / "line.txt", levels / "triangular.txt"};
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.string());
    const ToolRun solve = Levtool("solve " + Quote(source.string()));
    ASSERT_EQ(solve.status, 0);
    int optimum = -1;
    char moves[1024] = {};
    ASSERT_EQ(std::sscanf(solve.out.c_str(), "optimal=%d moves=%1023s", &optimum, moves), 2) << solve.out;
    const ToolRun play = Levtool("play " + Quote(source.string()) + " " + moves);
    ASSERT_EQ(play.status, 0);
    const std::vector<std::string> lines = Lines(play.out);
    ASSERT_EQ(lines.size(), std::string(moves).size() + 1);
    for (size_t k = 0; k + 1 < lines.size(); ++k) EXPECT_EQ(lines[k], "accepted");
    EXPECT_EQ(lines.back().rfind("score=" + std::to_string(optimum) + " won=1 dead=0 ", 0), 0u) << lines.back();
  }
}

TEST_F(LevtoolTest, SolveExitStatuses) {
  // Two greens in a dead end: the second can never be left.
  WriteFile(dir / "stuck.txt", "field 5 5\nf@\n   g\n      g\n");
  const ToolRun stuck = Levtool("solve " + P("stuck.txt"));
  EXPECT_EQ(stuck.status, 1);
  EXPECT_EQ(Lines(stuck.out).at(0), "unsolvable");

  // On the world map (a cell carrying a level's name) every move is refused, as in the game.
  WriteFile(dir / "map.txt", std::string("name 6 5 Levels\\a.lev\n") + kLineLevel);
  // Small, so moved 5 down like the line level.
  EXPECT_EQ(Levtool("play " + P("map.txt") + " 2").out,
            "refused\nscore=0 won=0 dead=0 player=5,10 antiice=0 jumps=0 undo=0\n");
  EXPECT_EQ(Levtool("solve " + P("map.txt")).status, 1);

  WriteFile(dir / "line.txt", kLineLevel);
  const ToolRun limited = Levtool("solve " + P("line.txt") + " --max-states 2");
  EXPECT_EQ(limited.status, 5);
  EXPECT_EQ(limited.out.find("optimal="), std::string::npos);

  const ToolRun stats = Levtool("stats " + P("line.txt"));
  EXPECT_EQ(stats.status, 0);
  EXPECT_NE(stats.out.find("reachable states=5\n"), std::string::npos) << stats.out;
  EXPECT_NE(stats.out.find("dead-end states=1 "), std::string::npos) << stats.out;
}

// A green below the start and a bridge of two greens going 2 to floor beyond: 3 1 2 2 wins for
// 4; crossing the bridge first strands the green below.
const char kBridgeLevel[] =
    "field 5 5\n"
    "f@\n"
    "   g\n"
    "g     g\n"
    "         f\n"
    "            f\n"
    "               f\n";

TEST_F(LevtoolTest, HintAnswers) {
  WriteFile(dir / "bridge.txt", kBridgeLevel);
  struct Case {
    const char* moves;
    const char* line;
  };
  const Case cases[] = {
      {"", "next=3 optimal=4\n"}, {"3", "next=1 optimal=4\n"},  {"30", "next=2 optimal=5\n"},
      {"2", "lost undo=1\n"},     {"22", "lost undo=2\n"},      {"222", "lost undo=3\n"},
      {"2222", "lost restart\n"}, {"2222uu", "lost restart\n"}, {"22u", "lost undo=1\n"},
      {"3122", "won\n"},
  };
  for (const Case& c : cases) {
    const ToolRun r = Levtool("hint " + P("bridge.txt") + " '" + c.moves + "'");
    EXPECT_EQ(r.status, 0) << c.moves;
    EXPECT_EQ(r.out, c.line) << c.moves;
  }
}

// From the start and from a detour, the next moves alone win, and play confirms the score.
TEST_F(LevtoolTest, HintMovesReplayToTheStatedScore) {
  WriteFile(dir / "bridge.txt", kBridgeLevel);
  WriteFile(dir / "line.txt", kLineLevel);
  for (const auto& [level, opening] : {std::pair<std::string, std::string>{"bridge.txt", ""},
                                       {"bridge.txt", "30"},
                                       {"line.txt", ""},
                                       {"line.txt", "2u"}}) {
    std::string moves = opening;
    int stated = -1;
    for (int guard = 0; guard < 20; ++guard) {
      const ToolRun r = Levtool("hint " + P(level) + " '" + moves + "'");
      ASSERT_EQ(r.status, 0) << moves;
      if (r.out == "won\n") break;
      char next = 0;
      int optimal = -1;
      ASSERT_EQ(std::sscanf(r.out.c_str(), "next=%c optimal=%d", &next, &optimal), 2) << r.out;
      if (stated < 0) stated = optimal;
      EXPECT_EQ(optimal, stated) << moves;
      moves += next;
    }
    const std::vector<std::string> lines = Lines(Levtool("play " + P(level) + " '" + moves + "'").out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("score=" + std::to_string(stated) + " won=1 dead=0 ", 0), 0u)
        << level << " " << moves << ": " << lines.back();
  }
}

TEST_F(LevtoolTest, HintExitStatuses) {
  WriteFile(dir / "bridge.txt", kBridgeLevel);
  EXPECT_EQ(Levtool("hint " + P("bridge.txt") + " 27").status, 2);      // 7 is no move
  EXPECT_EQ(Levtool("hint " + P("bridge.txt") + " 222222").status, 4);  // the last step is into the water
  EXPECT_EQ(Levtool("hint " + P("bridge.txt") + " u").status, 4);       // nothing to undo
  EXPECT_EQ(Levtool("hint " + P("missing.txt") + " 2").status, 3);
  EXPECT_EQ(Levtool("hint " + P("bridge.txt")).status, 2);  // no moves given
  const ToolRun limited = Levtool("hint " + P("bridge.txt") + " '' --max-states 2");
  EXPECT_EQ(limited.status, 5);
  EXPECT_EQ(limited.out.find("next="), std::string::npos);
  EXPECT_EQ(limited.out.find("lost"), std::string::npos);
}

// Every command answers with one table of exit statuses, and the help shows that table.
TEST_F(LevtoolTest, ExitStatusesAreOneTable) {
  WriteFile(dir / "bridge.txt", kBridgeLevel);
  WriteFile(dir / "line.txt", kLineLevel);
  WriteFile(dir / "stuck.txt", "field 5 5\nf@\n   g\n      g\n");
  WriteFile(dir / "junk.dat", "not an archive");
  struct Case {
    std::string args;
    int status;
    const char* meaning;  // as the help's table words it
  };
  const Case cases[] = {
      {"solve " + P("line.txt"), 0, "0 done"},
      {"hint " + P("bridge.txt") + " 3", 0, "0 done"},
      {"solve " + P("stuck.txt"), 1, "1 unsolvable"},
      {"stats " + P("stuck.txt"), 1, "1 unsolvable"},
      {"", 2, "2 usage"},
      {"frobnicate", 2, "2 usage"},
      {"solve", 2, "2 usage"},
      {"stats " + P("line.txt") + " --max-states", 2, "2 usage"},
      {"play " + P("line.txt") + " 2x", 2, "2 usage"},
      {"hint " + P("bridge.txt") + " 2x", 2, "2 usage"},
      {"solve " + P("missing.txt"), 3, "3 unreadable or bad file"},
      {"stats " + P("missing.txt"), 3, "3 unreadable or bad file"},
      {"play " + P("missing.txt") + " 2", 3, "3 unreadable or bad file"},
      {"hint " + P("missing.txt") + " 2", 3, "3 unreadable or bad file"},
      {"list " + P("junk.dat"), 3, "3 unreadable or bad file"},
      {"decompile " + P("junk.dat"), 3, "3 unreadable or bad file"},
      {"hint " + P("bridge.txt") + " 222222", 4, "4 refused move"},
      {"hint " + P("bridge.txt") + " u", 4, "4 refused move"},
      {"solve " + P("line.txt") + " --max-states 2", 5, "5 state limit reached"},
      {"stats " + P("line.txt") + " --max-states 2", 5, "5 state limit reached"},
      {"hint " + P("bridge.txt") + " '' --max-states 2", 5, "5 state limit reached"},
  };
  const ToolRun help = Levtool("--help");
  ASSERT_EQ(help.status, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(Levtool(c.args).status, c.status) << c.args;
    EXPECT_NE(help.out.find(c.meaning), std::string::npos) << c.meaning << " is not in the help:\n" << help.out;
  }
  // A command's own help ends with the same table.
  EXPECT_NE(Levtool("hint --help").out.find("4 refused move (hint), 5 state limit reached"), std::string::npos);
}

TEST_F(LevtoolTest, PackListUnpack) {
  WriteFile(dir / "src" / "a.txt", kLineLevel);
  WriteFile(dir / "src" / "sub dir" / "HUB.LEV.txt", kLineLevel);
  WriteFile(dir / "src" / "notes.md", "not a level");
  ASSERT_EQ(Levtool("compile " + P("src/a.txt") + " " + P("src/B.lev")).status, 0);
  ASSERT_EQ(Levtool("pack " + P("src") + " " + P("levels.dat")).status, 0);

  const ToolRun list = Levtool("list " + P("levels.dat"));
  ASSERT_EQ(list.status, 0);
  const std::vector<std::string> lines = Lines(list.out);
  ASSERT_EQ(lines.size(), 3u);
  // strcmp order: 'B' < 'a' < 's'.
  EXPECT_NE(lines[0].find("  Levels\\B.lev"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("  Levels\\a.lev"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("  Levels\\sub dir\\HUB.LEV"), std::string::npos) << lines[2];

  ASSERT_EQ(Levtool("unpack " + P("levels.dat") + " " + P("raw")).status, 0);
  EXPECT_EQ(ReadFile(dir / "raw" / "B.lev"), ReadFile(dir / "src" / "B.lev"));
  EXPECT_EQ(ReadFile(dir / "raw" / "a.lev"), ReadFile(dir / "src" / "B.lev"));
  ASSERT_EQ(Levtool("unpack " + P("levels.dat") + " " + P("text") + " --text").status, 0);
  const std::string canonical = Levtool("decompile " + P("src/B.lev")).out;
  EXPECT_EQ(ReadFile(dir / "text" / "a.txt"), canonical);
  EXPECT_EQ(ReadFile(dir / "text" / "sub dir" / "HUB.LEV.txt"), canonical);

  // A damaged archive is refused with an error status.
  std::string damaged = ReadFile(dir / "levels.dat");
  damaged[damaged.size() - 4] = static_cast<char>(damaged[damaged.size() - 4] + 1);
  WriteFile(dir / "damaged.dat", damaged);
  EXPECT_EQ(Levtool("list " + P("damaged.dat")).status, 3);
  EXPECT_EQ(Levtool("unpack " + P("damaged.dat") + " " + P("out")).status, 3);
}

TEST_F(LevtoolTest, EveryCommandHasHelp) {
  for (const char* command : {"decompile", "compile", "pack", "unpack", "list", "play", "solve", "stats", "hint"}) {
    const ToolRun r = Levtool(std::string(command) + " --help");
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.out.rfind(std::string("usage: levtool ") + command, 0), 0u) << r.out;
  }
  EXPECT_EQ(Levtool("frobnicate").status, 2);
}

// Runs a shell command line with levtool's path as $LEVTOOL, standard error with the output.
ToolRun Shell(const std::string& line) {
  return RunCommand("LEVTOOL=" + Quote(std::string(PEBBLESKIP_TOOLS_DIR) + "/levtool") + "; " + line + " 2>&1");
}

// The address-space limits below cannot hold AddressSanitizer's shadow memory.
bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

// A 3 GB sparse archive whose size word lies (it fits the file, not any archive) is refused
// from its last bytes, as the game refuses it: within a 300 MB address space, with the reason.
TEST_F(LevtoolTest, ALyingArchiveIsRefusedFromItsSizeWordAlone) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits and AddressSanitizer do not mix";
  const fs::path big = dir / "big.dat";
  WriteFile(big, "");
  fs::resize_file(big, uint64_t(3) << 30);
  {
    std::fstream file(big, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff((uint64_t(3) << 30) - 4));
    file.write("\x00\x00\x00\x70", 4);  // 0x70000000 bytes of entries: 1.75 GB
  }
  const ToolRun list = Shell("ulimit -v 300000; \"$LEVTOOL\" list " + Quote(big.string()));
  EXPECT_EQ(list.status, 3) << list.out;
  EXPECT_NE(list.out.find("not a well-formed level archive (its size word is beyond any level archive)"),
            std::string::npos)
      << list.out;
  // A FIFO in place of an archive is no file, and never waited on.
  const fs::path fifo = dir / "fifo.dat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const ToolRun fromFifo = Shell("timeout 20 \"$LEVTOOL\" list " + Quote(fifo.string()));
  EXPECT_EQ(fromFifo.status, 3) << fromFifo.out;
  EXPECT_NE(fromFifo.out.find("cannot read the file"), std::string::npos) << fromFifo.out;
}

// A search the machine cannot hold (a 50 MB address space for one that needs about 65 MB, with
// no bound of the tool's own) ends as any bounded search does: "state limit reached", exit
// status 5, no crash.
TEST_F(LevtoolTest, RunningOutOfMemoryIsTheSearchLimit) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits and AddressSanitizer do not mix";
  const fs::path level = fs::path(PEBBLESKIP_SOURCE_DIR) / "content" / "levels" / "2005_11_19" / "outposts.txt";
  const ToolRun solve =
      Shell("ulimit -v 50000; \"$LEVTOOL\" stats " + Quote(level.string()) + " --max-states 0 --max-memory 0");
  EXPECT_EQ(solve.status, 5) << solve.out;
  EXPECT_NE(solve.out.find("state limit reached: out of memory, nothing proven"), std::string::npos) << solve.out;
  // The tool's own bound in bytes ends it the same way, naming the bounds in force.
  const ToolRun bounded = Levtool("stats " + Quote(level.string()) + " --max-memory 1");
  EXPECT_EQ(bounded.status, 5) << bounded.out;
  EXPECT_NE(bounded.out.find("more than 10000000 states or 1 MB, nothing proven"), std::string::npos) << bounded.out;
  const ToolRun bytesOnly = Levtool("stats " + Quote(level.string()) + " --max-states 0 --max-memory 1");
  EXPECT_EQ(bytesOnly.status, 5) << bytesOnly.out;
  EXPECT_NE(bytesOnly.out.find("state limit reached: more than 1 MB, nothing proven"), std::string::npos)
      << bytesOnly.out;
}

}  // namespace
