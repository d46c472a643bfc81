// sfxgen: synthesises every sound of the game from content/sounds into WAV files.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "audio/sound_id.h"
#include "effect_list.h"
#include "music_loop.h"
#include "wav_file.h"

namespace {

// Low enough to keep the hour-long music loop small, high enough for the effects' hiss and shine.
constexpr int kRate = 22050;

void Usage() {
  std::fprintf(stderr,
               "usage: sfxgen [--out DIR] [--content DIR]\n"
               "  --out DIR      write <effect>.wav and music.wav into DIR (default: sounds)\n"
               "  --content DIR  the sound sources effects.txt and music.txt\n");
}

bool Write(const std::string& path, const std::vector<float>& samples) {
  if (WriteWav(path, samples, kRate)) return true;
  std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir = "sounds";
  std::string content = PEBBLESKIP_SOUND_DIR;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue)
      outDir = argv[++i];
    else if (!std::strcmp(argv[i], "--content") && hasValue)
      content = argv[++i];
    else {
      Usage();
      return 2;
    }
  }
  std::map<std::string, Effect> effects;
  MusicLoop music;
  std::string error;
  if (!ReadEffectList(content + "/effects.txt", &effects, &error) ||
      !ReadMusicLoop(content + "/music.txt", &music, &error)) {
    std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
    return 1;
  }
  // The list and the game's table of effects must name the same sounds.
  for (int i = 0; i < kSoundCount; ++i) {
    if (!effects.count(SoundFileName(SoundId(i)))) {
      std::fprintf(stderr, "sfxgen: effects.txt has no [%s]\n", SoundFileName(SoundId(i)));
      return 1;
    }
  }
  if (effects.size() != size_t(kSoundCount)) {
    std::fprintf(stderr, "sfxgen: effects.txt has effects the game does not play\n");
    return 1;
  }
  for (const auto& [name, effect] : effects) {
    std::string path = outDir;
    path += '/';
    path += name;
    path += ".wav";
    if (!Write(path, RenderEffect(name, effect, kRate))) return 1;
  }
  if (!Write(outDir + "/" + kMusicFileName + ".wav", RenderMusicLoop(music, kRate))) return 1;
  return 0;
}
