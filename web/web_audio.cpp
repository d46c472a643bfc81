// The browser's audio device for SDL_mixer: the page's Web Audio asks for samples as it plays,
// and SDL_mixer's callback mixes them.
//
// SDL for the browser is built without audio drivers (web/sdl_config.h): its sample
// converters, mixing and WAV reader are there, but it refuses to start audio. The calls that
// need a device are wrapped at link time (see web.mk): SDL_InitSubSystem and SDL_WasInit, so
// the game's MixerSoundPlayer finds an audio subsystem as on the desktop, and SDL_OpenAudio,
// SDL_PauseAudio and SDL_CloseAudio, which SDL_mixer calls. SDL's own SDL_LockAudio does
// nothing without a device of its own, which is right here: the page mixes only between the
// game's calls (one thread).
#include <SDL.h>
#include <emscripten.h>

#include <cstring>
#include <vector>

extern "C" {
int __real_SDL_InitSubSystem(Uint32 flags);
Uint32 __real_SDL_WasInit(Uint32 flags);
}

namespace {

bool audioInitialised = false;
// The open device's spec; callback is null while no device is open.
SDL_AudioSpec device;
bool paused = true;
// One block of interleaved 16-bit samples, mixed for the page.
std::vector<Uint8> block;

}  // namespace

// Opens the page's audio at the rate asked for where the browser allows it (else at its own,
// which SDL_mixer then converts the sounds to) and returns the rate, or 0 without Web Audio.
// Browsers keep audio suspended until the player acts, so the first key, click or touch
// resumes it. loudest records the highest sample played, for the browser test; mixTime and
// blocks the milliseconds spent mixing and the blocks mixed, for bench/web_frame.mjs.
// clang-format off
EM_JS(int, OpenPageAudio, (int rate, int channels, int frames), {
  try {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
      context = new Context({sampleRate: rate});
    } catch (e) {
      context = new Context();
    }
    var node = context.createScriptProcessor(frames, 0, channels);
    var audio = {context: context, node: node, loudest: 0, mixTime: 0, blocks: 0};
    node.onaudioprocess = function(event) {
      var start = performance.now();
      var out = event.outputBuffer;
      var n = out.length;
      var samples = _WebAudioFill(n) >> 1;
      for (var c = 0; c < channels; ++c) {
        var data = out.getChannelData(c);
        if (!samples) {
          data.fill(0);
          continue;
        }
        for (var i = 0; i < n; ++i) {
          var v = HEAP16[samples + i * channels + c];
          data[i] = v / 32768;
          if (v > audio.loudest) audio.loudest = v;
        }
      }
      audio.mixTime += performance.now() - start;
      audio.blocks++;
    };
    node.connect(context.destination);
    audio.resume = function() {
      if (context.state !== 'running') context.resume();
    };
    audio.events = ['keydown', 'mousedown', 'pointerdown', 'touchstart'];
    audio.events.forEach(function(name) { document.addEventListener(name, audio.resume, true); });
    // A hidden page is silent and mixes nothing; shown again, it plays on where it stopped.
    audio.visibility = function() {
      if (document.hidden) {
        context.suspend();
      } else {
        context.resume();
      }
    };
    document.addEventListener('visibilitychange', audio.visibility);
    Module.pageAudio = audio;
    return context.sampleRate;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, ClosePageAudio, (), {
  var audio = Module.pageAudio;
  if (!audio) return;
  audio.events.forEach(function(name) { document.removeEventListener(name, audio.resume, true); });
  document.removeEventListener('visibilitychange', audio.visibility);
  audio.node.disconnect();
  audio.context.close();
  Module.pageAudio = null;
});
// clang-format on

extern "C" {

// Mixes `frames` frames for the page; null while paused or closed (the page plays silence).
EMSCRIPTEN_KEEPALIVE Uint8* WebAudioFill(int frames) {
  if (device.callback == nullptr || paused) return nullptr;
  block.assign(size_t(frames) * device.channels * 2, 0);
  device.callback(device.userdata, block.data(), int(block.size()));
  return block.data();
}

int __wrap_SDL_InitSubSystem(Uint32 flags) {
  if ((flags & SDL_INIT_AUDIO) != 0) audioInitialised = true;
  flags &= ~Uint32(SDL_INIT_AUDIO);
  return flags != 0 ? __real_SDL_InitSubSystem(flags) : 0;
}

Uint32 __wrap_SDL_WasInit(Uint32 flags) {
  return __real_SDL_WasInit(flags) | (audioInitialised ? flags & SDL_INIT_AUDIO : 0);
}

// 16-bit samples only (the game asks for them).
// SDL_MixAudio asks SDL's own (never opened) device for the format and, finding none, mixes
// 16-bit samples: the only format opened here.
int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
  if (device.callback != nullptr) {
    SDL_SetError("Audio device is already opened");
    return -1;
  }
  if (desired->callback == nullptr || (desired->format != AUDIO_S16LSB) || desired->channels < 1 ||
      desired->channels > 2) {
    SDL_SetError("The browser's audio plays 16-bit mono or stereo only");
    return -1;
  }
  // The page mixes on its main thread between the game's frames: blocks of at least 1024
  // frames (46 ms at 22050 Hz) keep it from running dry while a frame is being drawn.
  int frames = 1024;
  while (frames < desired->samples && frames < 16384) frames *= 2;
  const int rate = OpenPageAudio(desired->freq, desired->channels, frames);
  if (rate <= 0) {
    SDL_SetError("No Web Audio in this browser");
    return -1;
  }
  device = *desired;
  device.freq = rate;
  device.samples = Uint16(frames);
  device.silence = 0;
  device.size = Uint32(device.samples) * device.channels * 2;
  paused = true;
  if (obtained != nullptr) *obtained = device;
  return 0;
}

void __wrap_SDL_PauseAudio(int pauseOn) { paused = pauseOn != 0; }

void __wrap_SDL_CloseAudio() {
  if (device.callback == nullptr) return;
  ClosePageAudio();
  std::memset(&device, 0, sizeof device);
  paused = true;
}

}  // extern "C"
