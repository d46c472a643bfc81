// levtool: compiles, packs, plays and solves Pebbleskip levels.
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "level_io.h"
#include "level_text.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"
#include "resources/archive_writer.h"
#include "resources/byte_io.h"
#include "resources/level_archive.h"
#include "solver/advice.h"
#include "solver/level_stats.h"
#include "solver/solver.h"

namespace fs = std::filesystem;

namespace {

// The prefix of every archive entry name the game asks for.
const char kDefaultPrefix[] = "Levels\\";

// One row of the command table: main finds a row by name, prints its texts for help and calls run
// for everything else.
struct Command {
  const char* name;
  const char* usage;
  // Printed between the usage line and the exit status table with nothing added, so each text has
  // to end with its own line break.
  const char* help;
  // Gets the arguments after the command name and returns the exit status of the process. It may
  // let std::bad_alloc escape, which main turns into kLimitReached.
  int (*run)(const std::vector<std::string>& args);
};

// The exit status of every command, one table (PrintUsage shows it too).
enum ExitStatus {
  // Has to stay 0: several commands return a plain 0 for success, and SetUpSearch uses 0 to tell
  // its callers to go on.
  kDone = 0,          // the command did what it was asked
  kUnsolvable = 1,    // solve, stats: every reachable state searched and none is won
  kUsage = 2,         // an unknown command or option, missing arguments, a character that is no move
  kBadFile = 3,       // a file that cannot be read, is not what the command needs, or cannot be written
  kRefusedMove = 4,   // hint: the rules refuse a move, or there is no move left to undo
  kLimitReached = 5,  // solve, stats, hint: more states or memory were needed than allowed; nothing is proven
};

// Written by hand beside the enum, so a new or changed status has to be entered in both places. It
// is printed after the general usage and after each command's help.
const char kExitStatusTable[] =
    "exit status: 0 done, 1 unsolvable (solve, stats), 2 usage, 3 unreadable or bad file,\n"
    "4 refused move (hint), 5 state limit reached (nothing proven)\n";

// Returns the status it was given, so that a command can report and leave in one statement.
// Messages go to stderr, which keeps stdout free for results that other programs read.
int Fail(ExitStatus status, const std::string& message) {
  std::fprintf(stderr, "levtool: %s\n", message.c_str());
  return status;
}

// Splits "-o FILE" / "--max-states N" style options from positional arguments.
struct Options {
  // Arguments that are not options, in the order given. Options may stand before, between or after
  // them, and each command checks the count itself.
  std::vector<std::string> positional;
  std::string output;
  // Put in front of entry names by pack and taken off again by unpack.
  std::string prefix = kDefaultPrefix;
  // A search stops after this many states unless told otherwise (0: no bound).
  uint64_t maxStates = 10000000;
  // ... or once its memory would pass this many megabytes (0: no bound), whichever comes first.
  uint64_t maxMegabytes = 1024;
  // Read by unpack alone: levels are then written as drawings instead of level files.
  bool text = false;
  // Read by solve and stats: one JSON object then replaces the text lines.
  bool json = false;
  // Drawing characters to take out before solving: tiles become Floor, pickups vanish.
  std::string without;
};

// One parser serves all commands, so an option that a command does not read is accepted and has no
// effect there. A repeated option keeps its last value. On failure error holds the message and
// options may be partly filled.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // True when another argument follows. It is tested before each ++i below, which both takes the
    // value and keeps the loop from reading it again as an argument of its own.
    const bool hasValue = i + 1 < args.size();
    if (a == "-o" || a == "--output") {
      // The comma operator assigns the message first and then yields false as the return value;
      // the other failures here use the same form.
      if (!hasValue) return error = a + " needs a file name", false;
      options.output = args[++i];
    } else if (a == "--max-states") {
      if (!hasValue) return error = "--max-states needs a number", false;
      const std::string& v = args[++i];
      // strtoull reports overflow only through errno and never clears it, so an old error would
      // otherwise make a good number look bad.
      errno = 0;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // strtoull stops at the first character it cannot use, so "12x" leaves end at 'x' and is
      // refused. It also accepts "-1" and wraps it to a huge value, hence the separate test for a
      // leading minus. An empty value would otherwise read as 0, which means no bound.
      if (v.empty() || v[0] == '-' || *end != '\0' || errno != 0) {
        return error = "--max-states needs a whole number (0 for no bound)", false;
      }
      options.maxStates = n;
    } else if (a == "--max-memory") {
      if (!hasValue) return error = "--max-memory needs a number of megabytes", false;
      const std::string& v = args[++i];
      errno = 0;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // The same tests as for --max-states, plus a ceiling that keeps the later conversion to
      // bytes from overflowing: 2^40 megabytes times 2^20 is 2^60, which fits in 64 bits.
      if (v.empty() || v[0] == '-' || *end != '\0' || errno != 0 || n > (uint64_t(1) << 40)) {
        return error = "--max-memory needs a whole number of megabytes (0 for no bound)", false;
      }
      options.maxMegabytes = n;
    } else if (a == "--prefix") {
      if (!hasValue) return error = "--prefix needs a value", false;
      options.prefix = args[++i];
    } else if (a == "--text") {
      options.text = true;
    } else if (a == "--format=json" || a == "--format=text" || a == "--format") {
      // "--format" has 8 characters, so in "--format=json" the '=' is at index 8 and the value
      // starts at index 9. The bare form gives an empty string here and takes its value from the
      // next argument below.
      std::string v = a.size() > 8 ? a.substr(9) : "";
      if (a == "--format") {
        if (!hasValue) return error = "--format needs text or json", false;
        v = args[++i];
      }
      if (v != "json" && v != "text") return error = "--format is text or json", false;
      // Set both ways, so a later --format=text takes back an earlier --format=json.
      options.json = v == "json";
    } else if (a == "--without") {
      if (!hasValue) return error = "--without needs drawing characters", false;
      options.without = args[++i];
      // Each character is checked while parsing, so a typing error ends as a usage error before a
      // level is read or a long search starts.
      for (char c : options.without) {
        const int tile = TileFromChar(c);
        // 'a' and 'j' name pickups and pass without a tile lookup. Other characters must map to a
        // tile above Floor in the tile numbering; a space is refused whatever it maps to.
        if (c != 'a' && c != 'j' && (tile <= Floor || c == ' ')) {
          return error = std::string("--without: '") + c + "' is no tile (other than water and floor) or pickup", false;
        }
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // This branch comes after the known options. A lone "-" is too short to match and so counts
      // as a positional argument.
      return error = "unknown option " + a, false;
    } else {
      options.positional.push_back(a);
    }
  }
  return true;
}

// Looks at the first byte only, which holds the version as an ASCII digit. It says nothing about
// the rest of the data, and an empty file is refused before that byte is read.
bool IsLevelFile(const std::vector<uint8_t>& bytes) { return !bytes.empty() && bytes[0] >= '1' && bytes[0] <= '4'; }

// Reads a level for play and search. Unlike encode, it goes through ReadLevelAsGame, so small
// levels are centred and cell positions can differ from those stored in the file. On failure
// puzzle is left as it was.
bool LoadPuzzle(const std::string& path, ToolPuzzle& puzzle, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!LoadLevelSource(path, bytes, error)) return false;
  // Tested after loading, when a source drawing has already become level bytes, so the one test
  // covers both kinds of input.
  if (!IsLevelFile(bytes)) {
    error = path + ": not a level file (the first byte must be the version '1' to '4')";
    return false;
  }
  ReadLevelAsGame(puzzle, bytes);
  return true;
}

// The highest resident memory of the whole process so far, not just of the search, so it also
// includes the level and the program itself. Returns 0 when the system gives no figure.
double PeakMegabytes() {
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Applies --without: every tile drawn with one of the characters becomes Floor, and every pickup
// drawn with one of them is removed. The level is set up again so that its counts stay true.
void TakeOut(Puzzle& puzzle, const std::string& without) {
  // Without the option the level is left untouched, and no setter is called on it.
  if (without.empty()) return;
  for (int i = 0; i < kCellCount; ++i) {
    // Turns the flat index back into a position, with x as the quotient and y as the remainder.
    // This has to match the order of CellIndex, because tiles[i] and SetTile(p) must mean the same
    // cell.
    const HexPos p{i / kGridSize, i % kGridSize};
    const int tile = puzzle.tiles[i];
    // Empty cells are skipped, so water can never become Floor here and the level's outline stays
    // as drawn.
    if (tile != Empty && without.find(TileChar(tile)) != std::string::npos) puzzle.SetTile(p, Floor, false, false);
    const int item = puzzle.items[i];
    // Pickups are tested apart from the tile, so a pickup on a tile that was just replaced stays
    // unless its own character was given as well.
    if ((item == AntiIce && without.find('a') != std::string::npos) ||
        (item == JumpPickup && without.find('j') != std::string::npos)) {
      puzzle.SetItem(p, NoItem, false, false);
    }
  }
}

// Records the tiles of every cell the character lands on: the tile as each hop begins (before
// the cell's landing reaction changes it) and the tile the cell held at the start, so that a
// green wall counts as landed on once it has flattened. Turns in place last 0 and are not
// landings.
class LandingSink : public NullStageSink {
 public:
  // Has to be built before the first move is played, since the tiles copied here stand for the
  // level as it was at the start. The puzzle is kept by reference and must outlive the sink.
  explicit LandingSink(const Puzzle& puzzle) : puzzle(puzzle) {
    std::memcpy(startTiles, puzzle.tiles, sizeof startTiles);
  }
  void AddPlayerRender(const PlayerStage& stage, double) override {
    // The grid test has to come before the lookups below, because toPos is used to index the
    // arrays.
    if (stage.duration <= 0.0 || !IsInGrid(stage.toPos)) return;
    // One landing can mark two types: the tile the cell holds now and the one it held at the
    // start. Where the cell has not changed, both lines set the same flag.
    landed[puzzle.GetTile(stage.toPos)] = true;
    landed[startTiles[CellIndex(stage.toPos)]] = true;
  }
  // The landed tile types as drawing characters, in the order of the tile table.
  std::string Chars() const {
    std::string out;
    // Walks the types rather than the landings, so each type appears at most once and the result
    // does not depend on the order of the moves.
    for (int t = 0; t < kTileTypeCount; ++t) {
      if (landed[t]) out += TileChar(t);
    }
    return out;
  }

 private:
  // Read at every landing for the current tile, so it must be the same puzzle that reports its
  // stages to this sink.
  const Puzzle& puzzle;
  // Tiles by CellIndex as they were at construction; never written afterwards.
  int startTiles[kCellCount];
  // One flag per tile type, set at the first landing and never cleared.
  bool landed[kTileTypeCount] = {};
};

// The tiles an answer lands on, played on a copy of the level.
std::string LandedTiles(const ToolPuzzle& level, const std::string& moves) {
  // The moves change the level, so they are played on a copy and the caller's level keeps its
  // starting position.
  const auto copy = std::make_unique<ToolPuzzle>(level);
  LandingSink sink(*copy);
  copy->SetStageSink(&sink);
  // Expects a solver's answer, which holds only '0' to '5' and the jump character. Undo is not
  // handled here: a 'u' would be passed on as a direction far out of range.
  for (char c : moves) copy->Move(c == kJumpMoveChar ? None : c - '0');
  // Detaches the sink while it still exists. Locals are destroyed in reverse order, so the sink
  // goes before the copy, which would otherwise be left holding a dangling pointer.
  copy->SetStageSink(nullptr);
  return sink.Chars();
}

// A JSON string literal; control bytes and anything outside ASCII are escaped, so that level
// names in any byte encoding give valid JSON.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Reading the bytes as unsigned matters: with a signed char, bytes from 0x80 up would be
  // negative and count as control characters, and %04x would print too many digits.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// These words are part of the JSON output and are listed in the help of solve, so changing one
// changes what scripts read.
const char* StatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::Unsolvable: return "unsolvable";
    case SolveStatus::StateLimit: return "state-limit";
  }
  return "unsolvable";
}

// --- decompile / compile ---

int RunDecompile(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 1) return Fail(kUsage, "decompile needs IN.lev");
  std::vector<uint8_t> bytes;
  // Reads the file as it is, without LoadLevelSource, because the input here has to be a level
  // file already.
  if (!ReadFileBytes(o.positional[0], bytes)) return Fail(kBadFile, o.positional[0] + ": cannot read the file");
  if (!IsLevelFile(bytes)) {
    return Fail(kBadFile, o.positional[0] + ": not a level file (the first byte must be the version '1' to '4')");
  }
  const std::string text = DecompileLevel(bytes);
  if (o.output.empty()) {
    // Written by length and with nothing added, so stdout receives the same bytes that -o would
    // put into a file.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (!WriteFileBytes(o.output, std::vector<uint8_t>(text.begin(), text.end()))) {
    return Fail(kBadFile, o.output + ": cannot write the file");
  }
  return 0;
}

int RunCompile(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 2) return Fail(kUsage, "compile needs IN.txt OUT.lev");
  std::vector<uint8_t> text;
  if (!ReadFileBytes(o.positional[0], text)) return Fail(kBadFile, o.positional[0] + ": cannot read the file");
  std::vector<uint8_t> bytes;
  // The level is built completely in memory first, so a drawing with an error leaves an existing
  // output file untouched. The message from the parser gets the file name put in front.
  if (!CompileLevelText(std::string(text.begin(), text.end()), bytes, error)) {
    return Fail(kBadFile, o.positional[0] + ": " + error);
  }
  if (!WriteFileBytes(o.positional[1], bytes)) return Fail(kBadFile, o.positional[1] + ": cannot write the file");
  return 0;
}

// --- encode / decode ---

int RunEncode(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 1) return Fail(kUsage, "encode needs IN.lev");
  std::vector<uint8_t> bytes;
  if (!LoadLevelSource(o.positional[0], bytes, error)) return Fail(kBadFile, error);
  if (!IsLevelFile(bytes))
    return Fail(kBadFile, o.positional[0] + ": not a level file (the first byte must be the version '1' to '4')");
  // A version 4 file goes into the code byte for byte. Only versions 1 to 3 are read and written
  // again.
  if (bytes[0] != '4') {
    // An older file is written as the game's writer would, cells where the file stores them.
    Puzzle puzzle;
    ReadLevelFromMemory(puzzle, bytes.data(), bytes.size(), false);
    bytes = WriteLevelToMemory(puzzle);
  }
  ShareCodeError codeError;
  const std::string code = EncodeShareCode(bytes, &codeError);
  // The code is printed only after this test, so a failed encoding leaves stdout empty.
  if (codeError != ShareCodeError::None) return Fail(kBadFile, o.positional[0] + ": " + ShareCodeMessage(codeError));
  std::printf("%s\n", code.c_str());
  return 0;
}

int RunDecode(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 2) return Fail(kUsage, "decode needs CODE OUT.lev");
  ShareCodeError codeError;
  const std::vector<uint8_t> bytes = DecodeShareCode(o.positional[0], &codeError);
  // Checked before writing, so a refused code neither creates nor overwrites the output file.
  if (codeError != ShareCodeError::None) return Fail(kBadFile, ShareCodeMessage(codeError));
  if (!WriteFileBytes(o.positional[1], bytes)) return Fail(kBadFile, o.positional[1] + ": cannot write the file");
  return 0;
}

// --- pack / unpack / list ---

// The archive entry name of a source file below the level directory: backslash separators,
// "x.txt" becomes "x.lev" and "HUB.LEV.txt" becomes "HUB.LEV".
std::string EntryNameFor(const std::string& prefix, const fs::path& relative) {
  // The prefix is put in front exactly as given and no separator is added, so a prefix meant as a
  // directory has to end with its own backslash.
  std::string name = prefix;
  bool first = true;
  for (const fs::path& part : relative) {
    if (!first) name += '\\';
    name += part.string();
    first = false;
  }
  // With the default prefix, "a/b.txt" has become "Levels\a\b.txt" by now. Cutting 4 characters
  // and adding ".lev" gives "Levels\a\b.lev". "HUB.LEV.txt" already ends in ".LEV" after the cut,
  // so nothing is added and its capitals survive.
  if (EndsWithNoCase(name, ".txt")) {
    name.resize(name.size() - 4);
    if (!EndsWithNoCase(name, ".lev")) name += ".lev";
  }
  return name;
}

int RunPack(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 2) return Fail(kUsage, "pack needs DIR OUT.dat");
  const fs::path dir = o.positional[0];
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(kBadFile, dir.string() + ": not a directory");
  std::vector<fs::path> files;
  // Uses the error_code forms, so an unreadable directory ends the loop and is reported below
  // instead of throwing.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string p = it->path().string();
    if (EndsWithNoCase(p, ".txt") || EndsWithNoCase(p, ".lev")) files.push_back(it->path());
  }
  if (ec) return Fail(kBadFile, dir.string() + ": " + ec.message());
  // Directory iteration has no fixed order. Sorting makes the same set of files give the same
  // entry order on every run.
  std::sort(files.begin(), files.end());
  ArchiveWriter writer;
  for (const fs::path& file : files) {
    std::vector<uint8_t> bytes;
    if (!LoadLevelSource(file.string(), bytes, error)) return Fail(kBadFile, error);
    const std::string name = EntryNameFor(o.prefix, fs::relative(file, dir));
    // Two sources can lead to one name: "x.txt" and "x.lev" in the same directory both become
    // "x.lev". This is an error rather than a silent choice between them.
    if (!writer.Add(name, bytes)) return Fail(kBadFile, file.string() + ": entry \"" + name + "\" is given twice");
  }
  // Nothing is written until every source has been loaded and added, so a bad drawing does not
  // leave half an archive behind.
  if (!writer.WriteFile(o.positional[1].c_str())) {
    return Fail(kBadFile, o.positional[1] + ": cannot write the archive");
  }
  return 0;
}

// Reads the archive with the game's own reader, which checks the size word against the file
// and its bound before it reads or allocates anything: a damaged file gets the tool's message.
bool LoadArchive(const std::string& path, LevelArchive& archive, std::string& error) {
  FILE* file = OpenRegularFile(path);
  if (!file) return error = path + ": cannot read the file", false;
  std::string why;
  const bool loaded = archive.TryLoad(file, &why);
  // Closed before the result is looked at, so that the failure path does not leak the file.
  std::fclose(file);
  if (!loaded) return error = path + ": not a well-formed level archive (" + why + ")", false;
  return true;
}

// Copies the entry's data out of the archive, so the caller may change or replace it; unpack does
// so when it turns a level into a drawing.
std::vector<uint8_t> EntryBytes(const unsigned char* entry) {
  const unsigned char* data = EntryData(entry);
  return std::vector<uint8_t>(data, data + EntrySize(entry));
}

int RunList(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 1) return Fail(kUsage, "list needs IN.dat");
  LevelArchive archive;
  if (!LoadArchive(o.positional[0], archive, error)) return Fail(kBadFile, error);
  for (int i = 0; i < archive.count; ++i) {
    const unsigned char* entry = archive.index[i];
    std::printf("%8zu  %s\n", EntrySize(entry), LevelArchive::EntryName(entry));
  }
  return 0;
}

// A relative path made from an entry name, or false when the name could leave DIR.
bool SafeRelativePath(const std::string& name, fs::path& path) {
  path.clear();
  std::string part;
  // The extra separator makes the loop flush the last part too. It also means that an empty name,
  // or one ending in a separator, yields an empty part and is refused.
  const std::string withEnd = name + '\\';
  for (char c : withEnd) {
    if (c != '\\' && c != '/') {
      part += c;
      continue;
    }
    // "A\B.lev" gives the parts "A" and "B.lev". "A\..\B" fails at "..", and a leading or doubled
    // separator fails as an empty part. On failure path may already hold the earlier parts.
    if (part.empty() || part == "." || part == "..") return false;
    path /= part;
    part.clear();
  }
  return !path.empty();
}

int RunUnpack(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 2) return Fail(kUsage, "unpack needs IN.dat DIR");
  LevelArchive archive;
  if (!LoadArchive(o.positional[0], archive, error)) return Fail(kBadFile, error);
  const fs::path dir = o.positional[1];
  for (int i = 0; i < archive.count; ++i) {
    std::string name = LevelArchive::EntryName(archive.index[i]);
    // Only an exact match, including case, is dropped. An entry that does not start with the
    // prefix keeps its full name below DIR.
    if (name.compare(0, o.prefix.size(), o.prefix) == 0) name.erase(0, o.prefix.size());
    fs::path relative;
    // Entries are checked and written one at a time, so those before a refused one are already on
    // disk when the command stops.
    if (!SafeRelativePath(name, relative)) {
      return Fail(kBadFile,
                  "entry \"" + std::string(LevelArchive::EntryName(archive.index[i])) + "\" names no safe file");
    }
    std::vector<uint8_t> bytes = EntryBytes(archive.index[i]);
    fs::path target = dir / relative;
    // Both the name and the first byte must say level; other entries are written unchanged even
    // with --text.
    if (o.text && EndsWithNoCase(name, ".lev") && IsLevelFile(bytes)) {
      const std::string text = DecompileLevel(bytes);
      bytes.assign(text.begin(), text.end());
      std::string file = target.filename().string();
      // Only a lower-case ".lev" is cut: "x.lev" becomes "x.txt", but "HUB.LEV" becomes
      // "HUB.LEV.txt". EntryNameFor turns both back into the stored names when packing. The first
      // test also ensures at least 4 characters, so size() - 4 cannot wrap around.
      if (EndsWithNoCase(file, ".lev") && file.compare(file.size() - 4, 4, ".lev") == 0) {
        file.resize(file.size() - 4);
      }
      target.replace_filename(file + ".txt");
    }
    std::error_code ec;
    // The error is not tested here: a directory that could not be made shows up when the file
    // inside it is written.
    fs::create_directories(target.parent_path(), ec);
    if (!WriteFileBytes(target.string(), bytes)) return Fail(kBadFile, target.string() + ": cannot write the file");
  }
  return 0;
}

// --- play / solve / stats ---

// True when every character of moves is one: '0'..'5' a step, j the jump in place, u undo;
// otherwise error names the first that is not.
bool CheckMoves(const std::string& moves, std::string& error) {
  // Called before the level is loaded and before PlayMove, which relies on it: c - '0' is a
  // direction from 0 to 5 only for characters that passed this test. An empty string passes and
  // means no moves.
  for (char c : moves) {
    if (!((c >= '0' && c <= '5') || c == kJumpMoveChar || c == 'u')) {
      error = std::string("'") + c + "' is no move (0-5 step, j jump in place, u undo)";
      return false;
    }
  }
  return true;
}

// Keeps an undo that had a record apart from one that had none. hint stops on Refused and
// NothingToUndo, while play prints its word and goes on.
enum class MoveOutcome { Accepted, Refused, Undone, NothingToUndo };

// Plays one checked move character as the game would, an undo's backwards playback completed
// at once.
MoveOutcome PlayMove(ToolPuzzle& puzzle, char c) {
  if (c == 'u') {
    // Read before Undo runs, because afterwards the count no longer tells whether there was a
    // record to take back.
    const bool held = puzzle.undoCount > 0;
    puzzle.Undo();
    // Has to follow Undo at once, so that the next move character starts from the restored
    // position and not from the middle of the playback.
    puzzle.FinishRewind();
    return held ? MoveOutcome::Undone : MoveOutcome::NothingToUndo;
  }
  return puzzle.Move(c == kJumpMoveChar ? None : c - '0') ? MoveOutcome::Accepted : MoveOutcome::Refused;
}

int RunPlay(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 2) return Fail(kUsage, "play needs IN.lev MOVES");
  const std::string& moves = o.positional[1];
  if (!CheckMoves(moves, error)) return Fail(kUsage, error);
  std::vector<ToolPuzzle> puzzles(1);
  ToolPuzzle& puzzle = puzzles[0];
  if (!LoadPuzzle(o.positional[0], puzzle, error)) return Fail(kBadFile, error);
  // A refused move does not stop the run: it prints its line and the next character is played from
  // the same position. Both undo outcomes print "undone".
  for (char c : moves) {
    const MoveOutcome outcome = PlayMove(puzzle, c);
    std::printf("%s\n", outcome == MoveOutcome::Accepted  ? "accepted"
                        : outcome == MoveOutcome::Refused ? "refused"
                                                          : "undone");
  }
  std::printf("score=%d won=%d dead=%d player=%d,%d antiice=%d jumps=%d undo=%d\n", puzzle.score, puzzle.won ? 1 : 0,
              puzzle.dead ? 1 : 0, puzzle.playerPos.x, puzzle.playerPos.y, puzzle.antiIceCount, puzzle.jumpCount,
              puzzle.undoCount);
  // Written after the figures are printed, so the score line appears even when the output file
  // cannot be written.
  if (!o.output.empty() && !WriteFileBytes(o.output, WriteLevelToMemory(puzzle))) {
    return Fail(kBadFile, o.output + ": cannot write the file");
  }
  return 0;
}

// Shows two memory figures: what the search itself counted, and the peak of the whole process from
// PeakMegabytes.
void PrintSearchFigures(uint64_t expanded, uint64_t stored, size_t bytes, double seconds) {
  std::printf("states expanded=%llu stored=%llu search memory=%.1f MB peak memory=%.1f MB seconds=%.3f\n",
              static_cast<unsigned long long>(expanded), static_cast<unsigned long long>(stored), bytes / 1048576.0,
              PeakMegabytes(), seconds);
}

// The line for a search that hit one of its bounds.
void PrintLimit(const Options& o) {
  // Only the bounds in force are named: 0 means none.
  std::string bounds;
  if (o.maxStates != 0) bounds = std::to_string(o.maxStates) + " states";
  // With the defaults this reads "10000000 states or 1024 MB"; with --max-states 0 it is just
  // "1024 MB".
  if (o.maxMegabytes != 0) bounds += (bounds.empty() ? "" : " or ") + std::to_string(o.maxMegabytes) + " MB";
  std::printf("state limit reached: more than %s, nothing proven\n", bounds.c_str());
}

// Widened to size_t before multiplying, so the product is not computed in a smaller type: 1024 MB
// gives 1073741824 bytes. 0 stays 0 and still means no bound.
size_t MaxBytes(const Options& o) { return size_t(o.maxMegabytes) * 1024u * 1024u; }

// What solve and stats share before their search: the options, the one level read with the
// tiles asked for taken out, the search's bounds. 0, or the exit status of a failure told.
int SetUpSearch(const std::vector<std::string>& args, const char* command, Options& o, ToolPuzzle& puzzle,
                SolverOptions& options) {
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 1) return Fail(kUsage, std::string(command) + " needs IN.lev");
  if (!LoadPuzzle(o.positional[0], puzzle, error)) return Fail(kBadFile, error);
  // Done to the caller's puzzle before any search, so both the search and the later LandedTiles
  // see the level without the tiles and pickups taken out.
  TakeOut(puzzle, o.without);
  options.maxStates = o.maxStates;
  options.maxBytes = MaxBytes(o);
  return 0;
}

// Shared by solve and stats, so both give the same status for the same outcome, in text and in
// JSON.
int ExitStatusOf(SolveStatus status) {
  return status == SolveStatus::Solved ? kDone : status == SolveStatus::Unsolvable ? kUnsolvable : kLimitReached;
}

int RunSolve(const std::vector<std::string>& args) {
  Options o;
  std::vector<ToolPuzzle> puzzles(1);
  SolverOptions options;
  // Any status other than 0 ends the command; SetUpSearch has already printed the message.
  if (const int failed = SetUpSearch(args, "solve", o, puzzles[0], options)) return failed;
  const SolveResult r = SolveLevel(puzzles[0], options);
  const int exitStatus = ExitStatusOf(r.status);
  if (o.json) {
    // The object is printed for every outcome, with status telling them apart. File name, without
    // and landed go through JsonString because they can hold quotes or backslashes; moves needs no
    // escaping, since it holds only digits and the jump character.
    std::printf(
        "{\"file\": %s, \"without\": %s, \"status\": \"%s\", \"optimum\": %d, \"moves\": \"%s\", "
        "\"move_count\": %zu, \"landed\": %s, \"states_expanded\": %llu, \"states_stored\": %llu, "
        "\"seconds\": %.3f}\n",
        JsonString(o.positional[0]).c_str(), JsonString(o.without).c_str(), StatusName(r.status), r.optimum,
        r.moves.c_str(), r.moves.size(), JsonString(LandedTiles(puzzles[0], r.moves)).c_str(),
        static_cast<unsigned long long>(r.statesExpanded), static_cast<unsigned long long>(r.statesStored), r.seconds);
    return exitStatus;
  }
  switch (r.status) {
    case SolveStatus::Solved: std::printf("optimal=%d moves=%s\n", r.optimum, r.moves.c_str()); break;
    case SolveStatus::Unsolvable: std::printf("unsolvable\n"); break;
    case SolveStatus::StateLimit: PrintLimit(o); break;
  }
  PrintSearchFigures(r.statesExpanded, r.statesStored, r.peakBytes, r.seconds);
  return exitStatus;
}

int RunHint(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) return Fail(kUsage, error);
  if (o.positional.size() != 2) return Fail(kUsage, "hint needs IN.lev MOVES");
  const std::string& moves = o.positional[1];
  if (!CheckMoves(moves, error)) return Fail(kUsage, error);
  std::vector<ToolPuzzle> puzzles(1);
  ToolPuzzle& puzzle = puzzles[0];
  if (!LoadPuzzle(o.positional[0], puzzle, error)) return Fail(kBadFile, error);
  // Tested before any move is played, so a world map gets this message even if MOVES holds a
  // refused move.
  if (puzzle.IsWorldMap()) return Fail(kBadFile, o.positional[0] + ": a world map has nothing to win");
  // A move the rules refuse (or an undo with no record left) would leave the position other
  // than the caller believes, so it is refused here too.
  for (size_t i = 0; i < moves.size(); ++i) {
    const char c = moves[i];
    switch (PlayMove(puzzle, c)) {
      case MoveOutcome::NothingToUndo:
        // Moves are counted from 1 in the messages. With "0uu" on a level that holds no undo
        // records and accepts the step, the first u takes it back and the second is reported as
        // move 3.
        return Fail(kRefusedMove, "move " + std::to_string(i + 1) + " (u): no move left to undo");
      case MoveOutcome::Refused:
        return Fail(kRefusedMove, "move " + std::to_string(i + 1) + " (" + c + ") is refused by the rules");
      case MoveOutcome::Accepted:
      case MoveOutcome::Undone: break;
    }
  }
  AdviceOptions options;
  options.maxBytes = MaxBytes(o);
  options.maxStates = o.maxStates;
  // One question: searched on its own, not by a survey of the whole level.
  options.survey = false;
  Adviser adviser(options);
  // The order matters: Ask hands over the position reached after MOVES, Work does the searching,
  // and only then is the answer read.
  adviser.Ask(puzzle);
  adviser.Work([] { return true; });
  const Advice& a = adviser.Answer();
  switch (a.kind) {
    case AdviceKind::Won: std::printf("won\n"); break;
    case AdviceKind::Winnable: std::printf("next=%c optimal=%d\n", a.nextMove, a.optimalScore); break;
    case AdviceKind::LostUndo: std::printf("lost undo=%d\n", a.undoMoves); break;
    case AdviceKind::LostRestart: std::printf("lost restart\n"); break;
    // The one answer that leaves the switch early, since nothing was proven. The other four are
    // results and exit with kDone, lost positions included.
    case AdviceKind::Unknown: PrintLimit(o); return kLimitReached;
  }
  return kDone;
}

// The difficulty figure to one decimal, or none when the level is not solved.
std::string DifficultyText(const LevelStats& s, const char* none) {
  if (s.status != SolveStatus::Solved) return none;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", DifficultyFigure(s));
  return text;
}

int RunStats(const std::vector<std::string>& args) {
  Options o;
  std::vector<ToolPuzzle> puzzles(1);
  SolverOptions options;
  if (const int failed = SetUpSearch(args, "stats", o, puzzles[0], options)) return failed;
  const LevelStats s = ComputeLevelStats(puzzles[0], options);
  const int exitStatus = ExitStatusOf(s.status);
  // Comes before the test for the limit, so JSON output has the same fields for every outcome, and
  // a script has to look at status before using the counts.
  if (o.json) {
    std::printf(
        "{\"file\": %s, \"without\": %s, \"status\": \"%s\", \"optimum\": %d, \"moves\": \"%s\", "
        "\"move_count\": %zu, \"landed\": %s, \"reachable_states\": %llu, \"won_states\": %llu, "
        "\"lost_states\": %llu, \"dead_end_states\": %llu, \"first_moves\": %d, "
        "\"winnable_first_moves\": %d, \"optimal_first_moves\": %d, \"forced_moves\": %d, "
        "\"trap_moves\": %d, \"difficulty\": %s, \"states_expanded\": %llu, \"seconds\": %.3f}\n",
        JsonString(o.positional[0]).c_str(), JsonString(o.without).c_str(), StatusName(s.status), s.optimum,
        s.moves.c_str(), s.moves.size(), JsonString(LandedTiles(puzzles[0], s.moves)).c_str(),
        static_cast<unsigned long long>(s.reachableStates), static_cast<unsigned long long>(s.wonStates),
        static_cast<unsigned long long>(s.lostStates), static_cast<unsigned long long>(s.deadEndStates), s.firstMoves,
        s.winnableFirstMoves, s.optimalFirstMoves, s.forcedMoves, s.trapMoves, DifficultyText(s, "null").c_str(),
        static_cast<unsigned long long>(s.statesExpanded), s.seconds);
    return exitStatus;
  }
  if (s.status == SolveStatus::StateLimit) {
    PrintLimit(o);
    // The state counts are left out after a limit because the search did not cover the level; the
    // stored figure is given as 0 here.
    PrintSearchFigures(s.statesExpanded, 0, s.peakBytes, s.seconds);
    return kLimitReached;
  }
  if (s.status == SolveStatus::Solved) {
    std::printf("optimal=%d moves=%s\n", s.optimum, s.moves.c_str());
  } else {
    std::printf("unsolvable\n");
  }
  // The guard avoids dividing by zero when no state was counted. Starting with 100.0 makes the
  // whole calculation floating point: 25 dead ends among 200 states give 12.5, where integer
  // division would give 0.
  const double share = s.reachableStates ? 100.0 * s.deadEndStates / s.reachableStates : 0.0;
  std::printf("reachable states=%llu\n", static_cast<unsigned long long>(s.reachableStates));
  std::printf("won states=%llu\n", static_cast<unsigned long long>(s.wonStates));
  std::printf("lost states=%llu\n", static_cast<unsigned long long>(s.lostStates));
  std::printf("dead-end states=%llu (%.1f%%)\n", static_cast<unsigned long long>(s.deadEndStates), share);
  std::printf("winnable first moves=%d/%d\n", s.winnableFirstMoves, s.firstMoves);
  std::printf("optimal first moves=%d\n", s.optimalFirstMoves);
  std::printf("forced moves=%d trap moves=%d\n", s.forcedMoves, s.trapMoves);
  std::printf("difficulty=%s\n", DifficultyText(s, "-").c_str());
  PrintSearchFigures(s.statesExpanded, s.reachableStates, s.peakBytes, s.seconds);
  return exitStatus;
}

// The single list of commands: dispatch, the usage overview and the help texts are all read from
// it, so a new command needs only its function and a row here. The overview prints the rows in
// this order.
const Command kCommands[] = {
    {"decompile", "levtool decompile IN.lev [-o OUT.txt]",
     "Prints the level as a text drawing (cells where the file stores them, before the game's\n"
     "centring of small levels). With -o the drawing goes to OUT.txt.\n",
     RunDecompile},
    {"compile", "levtool compile IN.txt OUT.lev",
     "Writes the text drawing as a version 4 level file, byte for byte as the game's writer\n"
     "would. Compiling a decompiled level gives the same file back.\n",
     RunCompile},
    {"encode", "levtool encode IN.lev",
     "Prints the level's share code: one line of letters, digits, '-' and '_' that holds the\n"
     "version 4 file byte for byte (an older file, or a .txt drawing, is first written as\n"
     "version 4), with a format version and a checksum.\n",
     RunEncode},
    {"decode", "levtool decode CODE OUT.lev",
     "Writes the level file a share code (or a link ending in level=CODE) stands for. A damaged\n"
     "code, or one made by a newer version, is refused with one line saying so (exit status 3).\n",
     RunDecode},
    {"pack", "levtool pack DIR OUT.dat [--prefix P]",
     "Packs every .txt drawing (compiled) and .lev file below DIR into a level archive. The\n"
     "entry name is P (default \"Levels\\\") followed by the path below DIR with backslashes;\n"
     "\"x.txt\" is stored as \"x.lev\", \"HUB.LEV.txt\" as \"HUB.LEV\". Entries are sorted by name.\n",
     RunPack},
    {"unpack", "levtool unpack IN.dat DIR [--text] [--prefix P]",
     "Writes every entry of the archive below DIR, dropping the prefix P (default \"Levels\\\")\n"
     "and turning backslashes into directories. With --text, levels are written as drawings.\n",
     RunUnpack},
    {"list", "levtool list IN.dat", "Prints each entry's data size and its name exactly as stored, in archive order.\n",
     RunList},
    {"play", "levtool play IN.lev MOVES [-o OUT.lev]",
     "Reads the level as the game does (small levels centred, the view scroll set), then plays\n"
     "MOVES: 0-5 a step in that direction (0 up, clockwise), j the jump in place, u undo.\n"
     "Prints accepted or refused per move (undone for u), then\n"
     "score=S won=W dead=D player=X,Y antiice=A jumps=J undo=U\n"
     "With -o the resulting level is written as version 4. IN may also be a .txt drawing.\n",
     RunPlay},
    {"solve", "levtool solve IN.lev [--max-states N] [--max-memory MB] [--without CHARS] [--format=json]",
     "Finds the lowest winning score by a complete search (steps and jumps, no undo) and prints\n"
     "optimal=S moves=M, then the search figures. Exit status 0 solved, 1 unsolvable (prints\n"
     "\"unsolvable\"), 5 when more than N states or MB megabytes were needed (nothing is proven).\n"
     "N defaults to 10000000; 0 means no bound. --max-memory MB (default 1024) bounds the\n"
     "search's memory the same way; 0 means no bound.\n"
     "--without CHARS first turns every tile drawn with one of CHARS into Floor and removes the\n"
     "pickups drawn with them (a, j): does the level need them?\n"
     "--format=json prints one JSON object: file, without, status (solved, unsolvable,\n"
     "state-limit), optimum, moves, move_count, landed (the characters of the tiles the answer\n"
     "lands on, as each cell is at the landing or as it was drawn), states_expanded,\n"
     "states_stored, seconds.\n",
     RunSolve},
    {"stats", "levtool stats IN.lev [--max-states N] [--max-memory MB] [--without CHARS] [--format=json]",
     "Searches every reachable state and prints the optimum, reachable, won, lost and dead-end\n"
     "states (no win reachable from them), how many first moves still allow a win and how many\n"
     "begin an optimal solution, and along that solution the forced moves (states accepting\n"
     "one move only) and the trap moves (accepted moves into a dead end). Exit status, --without\n"
     "and --format=json as for solve; the JSON object adds reachable_states, won_states,\n"
     "lost_states, dead_end_states, first_moves, winnable_first_moves, optimal_first_moves,\n"
     "forced_moves and trap_moves.\n",
     RunStats},
    {"hint", "levtool hint IN.lev MOVES [--max-states N] [--max-memory MB]",
     "Plays MOVES as play does (u undo included; a refused move is an error), then prints one\n"
     "line: next=M optimal=S (M, 0-5 or j, begins an optimal way to win from there; S is the\n"
     "score of the whole level played that way), lost undo=K (no win is reachable, but K undos,\n"
     "1 to 3 and within the undo records held, reach a position that can win), lost restart, or\n"
     "won. Exit status 0 for those four, 4 for a move the rules refuse (or an undo with none\n"
     "left), 5 when a search needed more than N states or MB megabytes (nothing is claimed\n"
     "then); N and MB as for solve.\n",
     RunHint},
};

// The caller picks the stream: stdout when help was asked for, stderr when the command line was
// wrong.
void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: levtool COMMAND ARGS...   (levtool COMMAND --help for details)\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %s\n", c.usage);
  std::fputs(kExitStatusTable, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return kUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    if (argc > 2) {
      for (const Command& c : kCommands) {
        // The conversion to std::string makes this compare the text; two char pointers would be
        // compared by address. An unknown name after help matches no row and falls through to the
        // general usage.
        if (argv[2] == std::string(c.name)) {
          std::printf("usage: %s\n%s%s", c.usage, c.help, kExitStatusTable);
          return kDone;
        }
      }
    }
    PrintUsage(stdout);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    // Skips the program name and the command, so index 0 is the command's own first argument. When
    // nothing follows the command, the list is empty.
    std::vector<std::string> args(argv + 2, argv + argc);
    // Looked for anywhere in the arguments and before run, so help works even when required
    // arguments are missing or others are wrong.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
      std::printf("usage: %s\n%s%s", c.usage, c.help, kExitStatusTable);
      return kDone;
    }
    try {
      // The try block surrounds every command, so running out of memory while loading or packing
      // also ends with kLimitReached.
      return c.run(args);
    } catch (const std::bad_alloc&) {
      // The system gave less memory than the bounds allow (a ulimit, a small machine): that is
      // the search's limit too, not a crash.
      std::printf("state limit reached: out of memory, nothing proven\n");
      // The advice goes to stderr, while the line on stdout starts with the same words as
      // PrintLimit, so a reader of stdout can treat both cases alike.
      std::fprintf(stderr, "levtool: out of memory; lower --max-memory or --max-states\n");
      return kLimitReached;
    }
  }
  // Reached only when no row has this name, since a matching row returns from inside the loop.
  std::fprintf(stderr, "levtool: unknown command %s\n", name.c_str());
  PrintUsage(stderr);
  return kUsage;
}
