// Writes the fuzzers' seed corpora: the game's own levels.dat entries and pictures, and small
// files made by the game's own writers (levels of every version, archives, saves, pictures).
// Usage: make_seeds <game directory> <corpus directory>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "progress/progress_store.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle.h"
#include "puzzle/share_code.h"
#include "resources/archive_writer.h"
#include "resources/byte_io.h"
#include "resources/image_writer.h"
#include "resources/level_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Pictures above this size make every fuzz run slow; the small ones made here cover the format.
constexpr size_t kLargestPictureSeed = 512 * 1024;

int written = 0;

void WriteSeed(const std::string& dir, const std::string& name, const Bytes& bytes) {
  mkdir(dir.c_str(), 0755);
  const std::string path = dir + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  std::fclose(f);
  ++written;
}

void PutInt32(Bytes& out, int32_t value) { PutU32(&out, uint32_t(value)); }

// A small level with every tile type, both pickups and a level name on one cell.
Puzzle SampleLevel() {
  Puzzle p;
  p.ClearLevel();
  for (int t = 1; t < kTileTypeCount; ++t) {
    p.tiles[CellIndex(HexPos{3 + t % 6, 4 + t / 6})] = t;
  }
  p.tiles[CellIndex(HexPos{9, 4})] = Floor;
  p.items[CellIndex(HexPos{9, 4})] = AntiIce;
  p.items[CellIndex(HexPos{4, 5})] = JumpPickup;
  p.playerPos = HexPos{9, 4};
  p.par = 23;
  p.auxValue = 5;
  p.SetLevelName(HexPos{6, 6}, "Levels\\0_green\\hive.lev", false, false);
  p.SetUpLevel();
  return p;
}

// The version 4 file without its second value (version 3) or without par as well (version 2).
Bytes OlderVersion(const Bytes& v4, int version) {
  Bytes out(v4);
  out[0] = uint8_t('0' + version);
  if (version <= 3) out.erase(out.begin() + 6, out.begin() + 10);  // auxValue
  if (version <= 2) out.erase(out.begin() + 2, out.begin() + 6);   // par
  return out;
}

Bytes Version1(const Puzzle& p) {
  Bytes out{'1', '\n'};
  for (int i = 0; i < kCellCount; ++i) PutInt32(out, p.tiles[i]);
  PutInt32(out, p.playerPos.x);
  PutInt32(out, p.playerPos.y);
  for (int i = 0; i < kCellCount; ++i) PutInt32(out, p.items[i]);
  return out;
}

// Share codes of the sample level and of every game level, and one link.
void CodeSeeds(const std::string& corpus, const LevelArchive* game) {
  const std::string dir = corpus + "/code";
  Puzzle p = SampleLevel();
  ShareCodeError error;
  const std::string sample = EncodeShareCode(WriteLevelToMemory(p), &error);
  WriteSeed(dir, "sample.txt", Bytes(sample.begin(), sample.end()));
  const std::string link = "index.html#level=" + sample;
  WriteSeed(dir, "link.txt", Bytes(link.begin(), link.end()));
  if (!game) return;
  for (int i = 0; i < game->count; ++i) {
    const unsigned char* entry = game->index[i];
    const std::string code = EncodeShareCode(Bytes(EntryData(entry), EntryData(entry) + EntrySize(entry)), &error);
    WriteSeed(dir, "game_" + std::to_string(i) + ".txt", Bytes(code.begin(), code.end()));
  }
}

void LevelSeeds(const std::string& corpus, const LevelArchive* game) {
  const std::string dir = corpus + "/level";
  Puzzle p = SampleLevel();
  const Bytes v4 = WriteLevelToMemory(p);
  WriteSeed(dir, "sample_v4.lev", v4);
  WriteSeed(dir, "sample_v3.lev", OlderVersion(v4, 3));
  WriteSeed(dir, "sample_v2.lev", OlderVersion(v4, 2));
  WriteSeed(dir, "sample_v1.lev", Version1(p));
  // A wide level (not shifted) with a name on the far side.
  Puzzle wide;
  wide.ClearLevel();
  for (int x = 1; x < 28; ++x) wide.tiles[CellIndex(HexPos{x, 10})] = (x % 3) ? Green : Ice;
  wide.playerPos = HexPos{1, 10};
  wide.SetLevelName(HexPos{27, 11}, "_20", false, false);
  WriteSeed(dir, "wide_v4.lev", WriteLevelToMemory(wide));
  if (!game) return;
  for (int i = 0; i < game->count; ++i) {
    const unsigned char* entry = game->index[i];
    const Bytes data(EntryData(entry), EntryData(entry) + EntrySize(entry));
    WriteSeed(dir, "game_" + std::to_string(i) + ".lev", data);
  }
}

void ArchiveSeeds(const std::string& corpus, const Bytes* gameArchive) {
  const std::string dir = corpus + "/archive";
  ArchiveWriter empty;
  WriteSeed(dir, "empty.dat", empty.Build());
  ArchiveWriter three;
  Puzzle p = SampleLevel();
  three.Add("Levels\\0_green\\triangular.lev", WriteLevelToMemory(p));
  three.Add("Levels\\0_green\\hive.lev", {});
  three.Add("Levels\\map_maybe\\map.lev", {'3', '\n', 9, 0, 0, 0});
  const std::vector<unsigned char> built = three.Build();
  WriteSeed(dir, "three.dat", built);
  // The archive may follow other data in the same file.
  Bytes prefixed{'P', 'E', 'B', 'B', 'L', 'E'};
  prefixed.insert(prefixed.end(), built.begin(), built.end());
  WriteSeed(dir, "prefixed.dat", prefixed);
  if (gameArchive) WriteSeed(dir, "game_levels.dat", *gameArchive);
}

void SaveSeeds(const std::string& corpus) {
  const std::string dir = corpus + "/save";
  ProgressStore store;
  Bytes bytes;
  store.Write(&bytes);
  WriteSeed(dir, "new_game.dat", bytes);
  store.parUnlocked = 1;
  store.endingsSeen = 1;
  store.UpdatePercentages(3, 1, 4);
  LevelRecord* a = store.Find("Levels\\0_green\\triangular.lev", true);
  ProgressStore::RecordWin(a, 14);
  a->bestScore = 14;
  const uint8_t moves[] = {0, 2, 2, 5, 3, 1};
  a->SetMoveLog(moves, sizeof moves);
  a->revealed = 1;
  LevelRecord* b = store.Find("Levels\\map_maybe\\map.lev", true);
  b->revealed = 1;
  store.Find("_20", true)->revealed = 1;
  bytes.clear();
  store.Write(&bytes);
  WriteSeed(dir, "played.dat", bytes);
  // The older layout: no header after the version character.
  Bytes v1(bytes);
  v1[0] = '1';
  v1.erase(v1.begin() + 1, v1.begin() + 45);
  WriteSeed(dir, "version1.dat", v1);
}

void PictureSeeds(const std::string& corpus, const std::string& gameDir) {
  const std::string dir = corpus + "/image";
  const uint32_t red[3] = {0xFF0000, 0xFF0000, 0xFF0000};
  WriteSeed(dir, "red_3x1.dat", EncodeImage(3, 1, red));
  std::vector<uint32_t> pixels(40 * 12);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (i / 7 % 3 == 0) ? 0x1F2787 : uint32_t(i * 2654435761u) & 0xFFFFFF;
  WriteSeed(dir, "mixed_40x12.dat", EncodeImage(40, 12, pixels.data()));
  std::vector<uint32_t> flat(300 * 2, 0x204060);
  WriteSeed(dir, "long_run_300x2.dat", EncodeImage(300, 2, flat.data()));

  // The font scan's seed: glyph bars of varied widths in 25-pixel bands on a keyed background.
  const int w = 120, h = 75;
  std::vector<uint32_t> sheet(size_t(w) * h, 0x1F2787);
  for (int band = 0; band < 3; ++band) {
    for (int x = 1; x + 4 < w; x += 3 + (x % 4)) {
      for (int y = 0; y < 20 - (x % 7); ++y) sheet[size_t(band * 25 + y) * w + x] = 0xFFFFFF;
      sheet[size_t(band * 25 + 3) * w + x + 1] = 0xFFFFFF;
    }
  }
  WriteSeed(corpus + "/font", "bars_120x75.dat", EncodeImage(w, h, sheet.data()));

  static const char* const kPictures[] = {"font",  "gradient",      "map", "map_top",
                                          "tiles", "tiles_reflect", "pim", "title"};
  for (const char* name : kPictures) {
    Bytes bytes;
    if (!ReadWholeFile(gameDir + "/graphics/" + name + ".dat", &bytes) || bytes.size() > kLargestPictureSeed) continue;
    WriteSeed(dir, std::string("game_") + name + ".dat", bytes);
    if (std::string(name) == "font") WriteSeed(corpus + "/font", "game_font.dat", bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <game directory> <corpus directory>\n", argv[0]);
    return 2;
  }
  const std::string gameDir = argv[1];
  const std::string corpus = argv[2];
  mkdir(corpus.c_str(), 0755);

  Bytes gameArchiveBytes;
  LevelArchive gameArchive;
  const bool haveArchive = ReadWholeFile(gameDir + "/levels.dat", &gameArchiveBytes) && gameArchiveBytes.size() >= 4;
  // The game's own archive is well formed; LoadFromMemory would end the program otherwise.
  if (haveArchive) gameArchive.LoadFromMemory(gameArchiveBytes.data(), gameArchiveBytes.size());
  if (!haveArchive) std::fprintf(stderr, "no %s/levels.dat: only the made-up seeds\n", gameDir.c_str());

  LevelSeeds(corpus, haveArchive ? &gameArchive : nullptr);
  CodeSeeds(corpus, haveArchive ? &gameArchive : nullptr);
  ArchiveSeeds(corpus, haveArchive ? &gameArchiveBytes : nullptr);
  SaveSeeds(corpus);
  PictureSeeds(corpus, gameDir);
  std::printf("%d seed files written under %s\n", written, corpus.c_str());
  return 0;
}
