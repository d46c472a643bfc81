// Tests of the sound generator: valid WAV files for every effect and the music, levels, repeatability, bad sources.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sound_id.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers have to check for
// emptiness or size.
std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  // The bytes promote to int, and the top one is cast first because a value of 128 or more shifted
  // by 24 would reach the sign bit. Hex bytes 22 56 00 00 give 0x5622, which is 22050.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

int RunSfxgen(const fs::path& out, const std::string& content = "") {
  // The shell opens stderr.txt in this folder before sfxgen starts, so the folder has to exist by
  // then.
  fs::create_directories(out);
  std::string cmd = std::string(PEBBLESKIP_TOOLS_DIR) + "/sfxgen --out " + out.string();
  if (!content.empty()) cmd += " --content " + content;
  cmd += " 2>" + (out / "stderr.txt").string();
  return std::system(cmd.c_str());
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  // The names carry no extension; the tests add .wav. Walking the ids up to kSoundCount brings a
  // newly added sound under the tests that use this list.
  for (int i = 0; i < kSoundCount; ++i) names.push_back(SoundFileName(SoundId(i)));
  names.push_back(kMusicFileName);
  return names;
}

// The samples of a mono 16-bit PCM WAV at 22050 Hz as written by sfxgen; fails the test on any
// other layout.
std::vector<int16_t> Samples(const std::vector<unsigned char>& b, const std::string& name) {
  std::vector<int16_t> s;
  // ASSERT macros need a void function, so this one reports with EXPECT and returns by hand before
  // the fixed offsets below could read past a short header.
  EXPECT_GE(b.size(), 44u) << name;
  if (b.size() < 44) return s;
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << name;
  // The RIFF size leaves out the first 8 bytes, the data size the whole 44-byte header: a file of
  // two samples is 48 bytes long and stores 40 here and 4 at offset 40.
  EXPECT_EQ(Le32(b, 4), b.size() - 8) << name;
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << name;
  EXPECT_EQ(Le32(b, 16), 16u) << name;
  EXPECT_EQ(Le16(b, 20), 1) << name << ": PCM";
  EXPECT_EQ(Le16(b, 22), 1) << name << ": mono";
  EXPECT_EQ(Le32(b, 24), 22050u) << name;
  EXPECT_EQ(Le32(b, 28), 44100u) << name;
  EXPECT_EQ(Le16(b, 32), 2) << name;
  EXPECT_EQ(Le16(b, 34), 16) << name;
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << name;
  EXPECT_EQ(Le32(b, 40), b.size() - 44) << name;
  // The cast brings back the sign, 0xFFFF becoming -1; the i + 1 bound drops an odd last byte.
  for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(int16_t(Le16(b, i)));
  return s;
}

class SfxgenOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::current_path() / "sfxgen_test_output";
    // Old output goes first, or a file left by an earlier run could stand in for one that sfxgen
    // no longer writes.
    fs::remove_all(root);
    firstRun = RunSfxgen(root / "a");
    secondRun = RunSfxgen(root / "b");
  }
  static fs::path root;
  static int firstRun, secondRun;
};
fs::path SfxgenOutput::root;
int SfxgenOutput::firstRun = -1;
int SfxgenOutput::secondRun = -1;

TEST_F(SfxgenOutput, TwoRunsWriteTheSameBytes) {
  ASSERT_EQ(firstRun, 0);
  ASSERT_EQ(secondRun, 0);
  for (const std::string& name : AllNames()) {
    const std::vector<unsigned char> a = ReadFile(root / "a" / (name + ".wav"));
    // Two missing files would both read as empty and compare equal, so emptiness is ruled out
    // first.
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, ReadFile(root / "b" / (name + ".wav"))) << name;
  }
}

TEST_F(SfxgenOutput, EveryFileIsAWavThatSdlReads) {
  ASSERT_EQ(firstRun, 0);
  for (const std::string& name : AllNames()) {
    const fs::path path = root / "a" / (name + ".wav");
    // Called for its header checks alone; the samples are dropped.
    Samples(ReadFile(path), name);
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << name << ": " << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050) << name;
    EXPECT_EQ(spec.channels, 1) << name;
    EXPECT_EQ(length, fs::file_size(path) - 44) << name;
    SDL_FreeWAV(buffer);
  }
}

// Effects are short, audible, never clip and start and end at rest (no click); the music is
// long, quieter than the effects, and its end meets its start, so the loop has no seam. No file
// sits off centre (an uneven square wave does): that would waste headroom in the mix and thump.
TEST_F(SfxgenOutput, LevelsAndLengths) {
  ASSERT_EQ(firstRun, 0);
  for (const std::string& name : AllNames()) {
    const std::vector<int16_t> s = Samples(ReadFile(root / "a" / (name + ".wav")), name);
    // The mean and RMS divide by the size, and back() needs an element, so an empty file stops the
    // test here.
    ASSERT_FALSE(s.empty()) << name;
    int peak = 0;
    double sum = 0, sumSquares = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(int(v)));
      sum += v;
      sumSquares += double(v) * v;
    }
    // Positive and negative samples should cancel: the mean may lie at most about 327 steps from
    // zero.
    EXPECT_LT(std::abs(sum / s.size()), 0.01 * 32767) << name << " is off centre";
    const double seconds = s.size() / 22050.0;
    const double rms = std::sqrt(sumSquares / s.size()) / 32767.0;
    if (name == kMusicFileName) {
      EXPECT_GT(seconds, 60.0);
      EXPECT_LT(seconds, 180.0);
      EXPECT_LE(peak, int(0.35 * 32767));
      EXPECT_GT(rms, 0.03);
      EXPECT_LT(std::abs(s.back() - s.front()), 400) << "the loop's seam jumps";
    } else {
      EXPECT_GT(seconds, 0.02) << name;
      EXPECT_LT(seconds, 1.5) << name;
      EXPECT_LE(peak, int(0.95 * 32767)) << name;
      EXPECT_GE(peak, int(0.2 * 32767)) << name;
      EXPECT_GT(rms, 0.01) << name;
      EXPECT_LT(std::abs(int(s.back())), 50) << name;
    }
  }
}

// Bad sources stop the build with the line that is wrong and write nothing half-made.
TEST(SfxgenSources, BadEffectListsAreRefusedWithTheirLine) {
  const fs::path root = fs::current_path() / "sfxgen_bad_sources";
  fs::remove_all(root);
  const fs::path source = fs::path(PEBBLESKIP_SOURCE_DIR) / "content" / "sounds";
  std::ifstream effectsIn(source / "effects.txt");
  // The extra parentheses keep this a variable; without them the line would declare a function.
  const std::string effects((std::istreambuf_iterator<char>(effectsIn)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Cases built on effects keep the shipped list and append one mistake, so the rest of the input
  // is good. The two that start with [hop] replace the list, since a missing voice or effect
  // cannot be shown by appending.
  const Case cases[] = {
      {"unknown setting", effects + "[extra]\nwave=sine colour=red\n", "unknown setting \"colour\""},
      {"value out of range", effects + "[extra]\nwave=sine gain=9\n", "bad value in \"gain=9\""},
      {"sweep through zero", effects + "[extra]\nwave=sine freq=0:400\n", "bad value"},
      {"effect without voice", "[hop]\n[land_floor]\nwave=sine\n", "\"hop\" has no voice"},
      {"name twice", effects + "[hop]\nwave=sine\n", "\"hop\" appears twice"},
      {"effect the game does not play", effects + "[extra]\nwave=sine\n", "effects the game does not play"},
      {"effect missing", "[hop]\nwave=sine\n", "has no [land_floor]"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path dir = root / std::to_string(n++);
    fs::create_directories(dir / "content");
    std::ofstream(dir / "content" / "effects.txt") << c.text;
    // The music is the shipped one, so a refusal has to come from the effect list.
    fs::copy_file(source / "music.txt", dir / "content" / "music.txt");
    EXPECT_NE(RunSfxgen(dir / "out", (dir / "content").string()), 0) << c.what;
    std::ifstream err(dir / "out" / "stderr.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    // The folder also holds stderr.txt, so the check is for .wav files and not for an empty
    // folder.
    for (const auto& entry : fs::directory_iterator(dir / "out"))
      EXPECT_NE(entry.path().extension(), ".wav") << c.what << ": " << entry.path();
  }
}

}  // namespace
