// The application shell: SDL set-up, the frame loop, event dispatch and the process-wide shell values.
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "audio/mixer_sound_player.h"
#include "audio/sound_player.h"
#include "progress/save_file_access.h"
#include "resources/fatal_reason.h"
#include "resources/file_access.h"
#include "resources/game_folders.h"
#include "resources/graphics.h"
#include "resources/platform_files.h"
#include "shell/command_line.h"
#include "shell/event_script.h"
#include "shell/folder_lookup.h"
#include "shell/frame_memory.h"
#include "shell/gamepad.h"
#include "shell/hex_puzzle.h"
#include "shell/level_to_play.h"
#include "shell/shell_menu_host.h"
#include "shell/state.h"
#include "shell/state_maker.h"

State* currentState = nullptr;
SDL_Surface* screenSurface = nullptr;
bool quitRequested = false;
bool mouseOutside = true;
int mouseX = 10;
int mouseY = 10;
int mouseButtons = 0;
unsigned int previousTick = 0;
bool picturesAfterTitle = false;
unsigned int inputClockMs = 0;
DisplayOptions displayOptions = {false, 1};
int desktopWidth = 0;
int desktopHeight = 0;
int largestWindowScale = 1;
DisplayLayout displayLayout = WindowLayout(1);
SaveFileAccess* optionsFiles = nullptr;
DisplayOptions keptOptions = {false, 1};

namespace {

constexpr int kAltMask = 0x0300;
constexpr int kCtrlMask = 0x00C0;
constexpr int kLongestFrameMs = 500;
constexpr unsigned int kFrameDelayMs = 10;

// The picture on the screen now; a frame that draws the same one is not presented again.
FrameMemory presentedFrame;
// Frames run since the process started.
unsigned framesShown = 0;

// Shape of the window icon, one row per value, most significant bit leftmost; set = opaque.
const Uint32 kIconMask[32] = {
    0x00001FC0, 0x00003FE0, 0x00007FF0, 0x0F007DF8, 0x0000F0F8, 0x0000F07C, 0x0005F87C, 0x0FBFFF3C,
    0x1FFFFFFE, 0x3FFFFFFE, 0x3FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE, 0xEFFFFFFF,
    0x1FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFE,
    0x3FFFFFF8, 0x3FFFFFF0, 0x3FFFFFF0, 0x3FFFFFF0, 0x3FFFFFE0, 0x3FFFFFE0, 0x1FFFFFF0, 0x1FFFFFF1,
};

// Loads graphics/icon.bmp from the data folder if it is there and readable; otherwise the
// window keeps no icon.
void SetWindowIcon() {
  FILE* file = file_open(DataPath("graphics/icon.bmp").c_str(), "rb");
  if (!file) return;
  SDL_RWops* stream = SDL_RWFromFP(file, 1);
  if (!stream) {
    std::fclose(file);
    return;
  }
  SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
  if (!icon) return;
  Uint8 mask[32 * 4];
  for (int row = 0; row < 32; ++row) {
    for (int byte = 0; byte < 4; ++byte) mask[row * 4 + byte] = Uint8(kIconMask[row] >> (24 - 8 * byte));
  }
  SDL_WM_SetIcon(icon, mask);
  SDL_FreeSurface(icon);
}

void Activity(const SDL_ActiveEvent& active) {
  const int gained = active.gain ? active.state : 0;
  const int lost = active.gain ? 0 : active.state;
  if (gained & SDL_APPACTIVE) {
    // Restored from an icon: the window's picture may be gone.
    presentedFrame.Forget();
    currentState->Activated();
  }
  if (lost & SDL_APPMOUSEFOCUS) {
    mouseOutside = true;
  } else if (gained & SDL_APPMOUSEFOCUS) {
    mouseOutside = false;
  }
}

// Reports a pointer event measured from the shell's own last position, then remembers it.
// Screen positions are mapped to the back surface first, so the game only sees 640x480.
void PointerEvent(int screenX, int screenY, int pressed, int released) {
  int x = 0;
  int y = 0;
  ScreenToBack(displayLayout, screenX, screenY, &x, &y);
  mouseOutside = false;
  currentState->Mouse(x, y, x - mouseX, y - mouseY, pressed, released, mouseButtons);
  mouseX = x;
  mouseY = y;
}

// Our own faults leave the display working: FatalError gives it back (a full-screen mode
// included) before it ends the process.
void QuitVideoOnFatalError() {
  if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0) SDL_Quit();
}

// Asks for the chosen mode and falls back to a plain 640x480 window when it is refused.
SDL_Surface* OpenChosenMode() {
  SDL_Surface* screen = nullptr;
  if (displayOptions.fullscreen) {
    // The full desktop, so the picture is enlarged by us (sharp or smooth, as chosen) and not by
    // the monitor.
    const bool known = desktopWidth >= kScreenWidth && desktopHeight >= kScreenHeight;
    screen = SDL_SetVideoMode(known ? desktopWidth : kScreenWidth, known ? desktopHeight : kScreenHeight, 0,
                              SDL_DOUBLEBUF | SDL_FULLSCREEN);
  } else if (int width = 0, height = 0; LargestWindowInUse(&width, &height)) {
    screen = SDL_SetVideoMode(width, height, 0, SDL_DOUBLEBUF);
  } else {
    const int scale = displayOptions.windowScale < 1 ? 1 : displayOptions.windowScale;
    screen = SDL_SetVideoMode(kScreenWidth * scale, kScreenHeight * scale, 0, SDL_DOUBLEBUF);
  }
  if (screen == nullptr) screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 0, SDL_DOUBLEBUF);
  if (screen == nullptr) FailBecause("SDL could not open a window (%s)", SDL_GetError());
  return screen;
}

// Reads the desktop size before any video mode replaces it.
void MeasureDesktop() {
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info && info->current_w > 0 && info->current_h > 0) {
    desktopWidth = info->current_w;
    desktopHeight = info->current_h;
  }
  largestWindowScale = LargestWindowScale(desktopWidth, desktopHeight);
}

}  // namespace

void KeepDisplayOptions() {
  // A failed save keeps keptOptions, so the next one still writes every change since.
  if (optionsFiles && SaveOptions(*optionsFiles, keptOptions, displayOptions)) keptOptions = displayOptions;
}

void ReadDisplayOptions(SaveFileAccess& files) {
  optionsFiles = &files;
  const FileStatus status = LoadOptions(files, largestWindowScale, &displayOptions);
  if (status != FileStatus::kOk && status != FileStatus::kMissing) {
    // Writing the defaults over a file we could not read would lose the player's choices.
    std::fprintf(stderr,
                 "pebbleskip: %s cannot be read (%s); playing with the default options, which will not be kept\n",
                 kOptionsFileName, FileStatusText(status));
    optionsFiles = nullptr;
  }
  keptOptions = displayOptions;
}

void SetVideoMode() {
  screenSurface = OpenChosenMode();
  presentedFrame.Forget();
  // A full-screen mode grabs the pointer, and SDL's compatibility layer keeps that grab after
  // the switch back to a window: every click on the desktop would come to the game. The game
  // never wants the pointer for itself, so the grab is let go after every change of mode.
  if (screenSurface && !(screenSurface->flags & SDL_FULLSCREEN)) SDL_WM_GrabInput(SDL_GRAB_OFF);
  // Whatever size the screen really got, the picture is centred at the largest size that fits:
  // filling it, or at the largest whole scale for sharp pixels.
  if (!screenSurface) {
    displayLayout = WindowLayout(1);
  } else if (displayOptions.fillScreen) {
    displayLayout = FilledLayout(screenSurface->w, screenSurface->h);
  } else {
    displayLayout = FullscreenLayout(screenSurface->w, screenSurface->h);
  }
  if (backSurface) {
    SDL_FreeSurface(backSurface);
    backSurface = nullptr;
  }
  SDL_Surface* plain = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (!plain) FailBecause("SDL could not make the picture's surface (%s)", SDL_GetError());
  backSurface = SDL_DisplayFormat(plain);
  SDL_FreeSurface(plain);
  if (!backSurface) FailBecause("SDL could not make the picture's surface (%s)", SDL_GetError());
}

void ForgetPresentedFrame() { presentedFrame.Forget(); }

void DisplayOptionsChanged() {
  if (screenSurface) {
    SetVideoMode();
    // Keep the pointer over the same spot of the picture in the new mode.
    if (!mouseOutside) {
      int x = 0;
      int y = 0;
      BackToScreen(displayLayout, mouseX, mouseY, &x, &y);
      SDL_WarpMouse(Uint16(x), Uint16(y));
    }
  }
  KeepDisplayOptions();
}

bool LargestWindowInUse(int* width, int* height) {
  if (!displayOptions.windowLargest || !displayOptions.fillScreen) return false;
  LargestWindowSize(desktopWidth, desktopHeight, width, height);
  return *width > kScreenWidth * displayOptions.windowScale;
}

void ReturnToConsoleMenu() {
  // After the main loop SDL is already shut down; quitting it twice is not needed.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0) SDL_Quit();
#if PEBBLESKIP_CONSOLE_RELAUNCH
  // Hand the console back to its own menu; if that fails the process simply ends.
  if (chdir("/usr/gp2x") == 0) execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char*)nullptr);
#endif
}

unsigned int SdlTickSource::Ticks() { return SDL_GetTicks(); }
void SdlTickSource::Delay(unsigned int milliseconds) { SDL_Delay(milliseconds); }
bool SdlEventSource::Poll(SDL_Event* event) { return SDL_PollEvent(event) != 0; }

int MouseButtonBit(int button) {
  if (button < 1 || button > 32) return 0;
  return int(1u << (button - 1));
}

int JoystickButtonKey(int button) {
  switch (button) {
    case 0: return SDLK_UP;
    case 1: return 'q';
    case 2: return SDLK_LEFT;
    case 3: return 'a';
    case 4: return SDLK_DOWN;
    case 5: return 'd';
    case 6: return SDLK_RIGHT;
    case 7: return 'e';
    case 8: return SDLK_ESCAPE;
    case 14: return 'z';
    case 15: return SDLK_RETURN;
    default: return 0;
  }
}

void HandleKeyDown(int key, int modifiers) {
  if (key == SDLK_F4 && (modifiers & kAltMask)) {
    quitRequested = true;
    return;
  }
  if (key == SDLK_F12) return;
  if (key == SDLK_RETURN && (modifiers & kAltMask) && !(modifiers & kCtrlMask)) {
    TheShellMenuHost().ToggleFullscreen();
    return;
  }
  const bool handled = currentState->KeyPressed(key, modifiers);
  if (!handled && !(modifiers & (kCtrlMask | kAltMask))) SwitchStateByKey(key);
}

void DispatchEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_ACTIVEEVENT: Activity(event.active); break;
    case SDL_KEYDOWN: HandleKeyDown(event.key.keysym.sym, event.key.keysym.mod); break;
    case SDL_KEYUP: currentState->KeyReleased(event.key.keysym.sym); break;
    case SDL_MOUSEMOTION: PointerEvent(event.motion.x, event.motion.y, 0, 0); break;
    case SDL_MOUSEBUTTONDOWN: {
      const int bit = MouseButtonBit(event.button.button);
      mouseButtons |= bit;
      PointerEvent(event.button.x, event.button.y, bit, 0);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const int bit = MouseButtonBit(event.button.button);
      mouseButtons &= ~bit;
      PointerEvent(event.button.x, event.button.y, 0, bit);
      break;
    }
    // Pad input bypasses the shell's keys and the state switch.
    case SDL_JOYBUTTONDOWN: PadButton(event.jbutton.button, true); break;
    case SDL_JOYBUTTONUP: PadButton(event.jbutton.button, false); break;
    case SDL_JOYHATMOTION:
      if (event.jhat.hat == 0) PadHat(event.jhat.value);
      break;
    case SDL_JOYAXISMOTION: PadAxis(event.jaxis.axis, event.jaxis.value); break;
    case SDL_QUIT: quitRequested = true; break;
    // The window was uncovered or redrawn by the system: the next frame paints it again.
    case SDL_VIDEOEXPOSE: presentedFrame.Forget(); break;
    default: break;
  }
}

void RunFrame(TickSource& ticks) {
  const unsigned int now = ticks.Ticks();
  inputClockMs = now;
  int elapsed = int(now - previousTick);
  previousTick = now;
  if (elapsed < 0) {
    // The counter went backwards: play this frame without time and start over from here.
    elapsed = 0;
    previousTick = ticks.Ticks();
  }
  if (elapsed > kLongestFrameMs) elapsed = kLongestFrameMs;

  // Once the title has been shown, the pictures it does not draw are decoded, before anything
  // else can draw them.
  if (framesShown > 0) PrepareAllPictures();
  ++framesShown;
  if (!mouseOutside) currentState->Mouse(mouseX, mouseY, 0, 0, 0, 0, mouseButtons);
  currentState->Update(elapsed / 1000.0);
  currentState->Render();

  // A still picture (the title, a menu over a still scene, the map at rest) is drawn every
  // frame but presented once: presenting it is nearly all of its cost.
  if (screenSurface && presentedFrame.Changed(backSurface)) {
    if (backSurface && backSurface != screenSurface) ScaledCopy(backSurface, screenSurface, displayLayout);
    SDL_Flip(screenSurface);
  }
  ticks.Delay(kFrameDelayMs);
}

void RunMainLoop(TickSource& ticks, EventSource& events) {
  SDL_Event event;
  while (!quitRequested) {
    if (events.Poll(&event)) {
      inputClockMs = ticks.Ticks();
      DispatchEvent(event);
    } else {
      RunFrame(ticks);
    }
  }
}

namespace {

// The data folder and the save folder for this run. An unusable save folder is told once, and
// the game plays on: every save then fails and the game says so once in play.
void ChooseGameFolders(const CommandLine& line) {
  const FolderChoice choice =
      ChooseFolders(line.dataDir, line.saveDir, ProcessEnvironment(PEBBLESKIP_DATA_FROM_BINARY));
  SetDataFolder(choice.data);
  if (choice.noSaveFolder) {
    SetNoSaveFolder();
    std::fputs("pebbleskip: no home folder to keep saved games in; playing without saving\n", stderr);
    return;
  }
  SetSaveFolder(choice.saves);
  const FileStatus status = PrepareSaveFolder(choice.saves);
  if (status != FileStatus::kOk) {
    std::fprintf(stderr, "pebbleskip: saved games cannot be kept in %s (%s); playing without saving\n",
                 choice.saves.empty() ? "the working directory" : choice.saves.c_str(), FileStatusText(status));
  }
}

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !PEBBLESKIP_CONSOLE_RELAUNCH
// Xlib calls this when the connection to the X server is lost. Its own handler calls exit(),
// which runs the exit hooks and destructors while SDL's audio thread still plays from them: a
// crash. Nothing can be drawn or saved any more (every win is saved when it happens), so the
// process says why and ends at once, threads and all.
int DisplayLost(void*) {
  std::fflush(stdout);
  static const char kMessage[] = "pebbleskip: the display was lost (its X server closed the connection)\nFatal error\n";
  if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) _exit(1);
  _exit(1);
}
#endif

// Puts DisplayLost in the place of Xlib's exit on a lost connection, when SDL talks to an X
// server: Xlib is then already loaded (by SDL, at run time), so it is looked up, not linked.
void WatchDisplayConnection() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !PEBBLESKIP_CONSOLE_RELAUNCH
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(DisplayLost);
  // The handle only counted one more use of a library that stays loaded.
  dlclose(xlib);
#endif
}

// What to do when no display can be had, for the line that says so.
std::string DisplayHint() {
  const char* display = std::getenv("DISPLAY");
  const std::string which = display && display[0] ? std::string("DISPLAY=") + display + " names no display that answers"
                                                  : std::string("DISPLAY is not set");
  return which + "; run it on a desktop, or set SDL_VIDEODRIVER=dummy to run without a display";
}

// Starts SDL's video, timer and joystick, or says why not and ends. Audio is opened by the
// sound player on its own, so a machine without a sound device (a server, a refused driver)
// still gets the rest.
void StartSdl() {
  // The window opens in the middle of the desktop (unless the player's environment says
  // otherwise), where a player looks for it.
  // putenv keeps the string it is given, hence static; setenv is not in Windows' C library.
  static char centred[] = "SDL_VIDEO_CENTERED=1";
  if (!std::getenv("SDL_VIDEO_CENTERED")) putenv(centred);
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driverAsked = asked && asked[0];
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE) != 0) {
    if (driverAsked) FailBecause("SDL could not start the video driver %s (%s)", asked, SDL_GetError());
    FailBecause("SDL could not start (%s): %s", SDL_GetError(), DisplayHint().c_str());
  }
  // Pads are welcome but not needed: an SDL built without them (the browser's) still plays.
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  // When no display answers, SDL falls back to a driver that shows nothing (the compatibility
  // layer's offscreen) or draws letters into a terminal (1.2.15's caca and aalib); a game nobody
  // can see, running until killed, helps nobody. Asked for, such a driver is welcome (tests,
  // servers), and so is the one the platform's own start-up names during SDL_Init (the browser
  // page picks dummy and shows its pixels in the canvas).
  const char* named = std::getenv("SDL_VIDEODRIVER");
  char driver[32] = {};
  const char* const unseen[] = {"dummy", "offscreen", "caca", "aalib"};
  bool seen = true;
  if (!(named && named[0]) && SDL_VideoDriverName(driver, sizeof driver) != nullptr)
    for (const char* name : unseen) seen = seen && std::strcmp(driver, name) != 0;
  if (!seen) FailBecause("no display to show the game on (SDL chose %s): %s", driver, DisplayHint().c_str());
}

// Display choices on the command line win over the options file for this run only.
void ApplyDisplayChoices(const CommandLine& line) {
  if (line.scale > 0) {
    displayOptions.windowScale = line.scale;
    displayOptions.windowLargest = false;
    // Asking for a window size asks for a window, unless full screen is asked for too.
    if (!line.fullscreen) displayOptions.fullscreen = false;
  }
  if (line.fullscreen) displayOptions.fullscreen = true;
  if (line.window) displayOptions.fullscreen = false;
}

}  // namespace

int RunShell(int argc, const char* const* argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  // Messages name the program as the player typed it, without its folder.
  const char* program = argc > 0 && argv[0] && argv[0][0] ? argv[0] : "pebbleskip";
  if (const char* slash = std::strrchr(program, '/')) program = slash[1] ? slash + 1 : "pebbleskip";
  switch (line.action) {
    case CommandLine::Action::kHelp: std::fputs(UsageText(program).c_str(), stdout); return 0;
    case CommandLine::Action::kVersion: std::printf("pebbleskip %s\n", PEBBLESKIP_VERSION); return 0;
    case CommandLine::Action::kError:
      std::fprintf(stderr, "%s: %s\n%s", program, line.error.c_str(), UsageText(program).c_str());
      return 2;
    case CommandLine::Action::kPlay: break;
  }
  // A key script replaces the player's keys (the install test wins a level with it).
  EventScript script;
  const char* scriptPath = std::getenv(kEventScriptVariable);
  std::string scriptError;
  if (scriptPath && !LoadEventScript(scriptPath, &script, &scriptError)) {
    std::fprintf(stderr, "%s: %s: %s\n", program, kEventScriptVariable, scriptError.c_str());
    return 2;
  }
  // The level to open is read before anything else starts, so a bad one is told at once.
  std::vector<uint8_t> levelToPlay;
  std::string levelTitle;
  if (!line.play.empty()) {
    std::string playError;
    if (!LevelToPlay(line.play, &levelToPlay, &levelTitle, &playError)) {
      std::fprintf(stderr, "%s: %s\n", program, playError.c_str());
      return 2;
    }
  }
  // What the layers below ask of the shell.
  SetFatalErrorHandler(QuitVideoOnFatalError);
  InstallMenuHost(&TheShellMenuHost());
  ChooseGameFolders(line);
#if PEBBLESKIP_CONSOLE_RELAUNCH
  // The console's menu program must get the console back however the game ends.
  std::atexit(ReturnToConsoleMenu);
#endif
  // No exit hook on the desktop: when the X server goes away, Xlib ends the process from inside
  // a request, and an SDL_Quit run from there waits on the dead connection for ever. The main
  // loop's end and FatalError shut SDL down themselves.
  // A file size limit (ulimit -f) must make a save fail with a message, not kill the game.
  platform::PrepareProcess();
  // Without a console (a Windows program) the log lines go to a file beside the saves.
  if (HasSaveFolder()) platform::SendLogWithoutConsoleTo(SavePath("pebbleskip.log"));
  StartSdl();
  // Stays open for the life of the process; none is no error.
  if (SDL_JoystickOpen(0) != nullptr) padLayout = PadLayoutOfName(SDL_JoystickName(0));
  SetWindowIcon();
  MeasureDesktop();
  ReadDisplayOptions(DiskSaveFiles());
  ApplyDisplayChoices(line);
  // The command line's choices are for this run: only what the player changes in play is kept.
  keptOptions = displayOptions;
  SetVideoMode();
  WatchDisplayConnection();
  int centreX = 0;
  int centreY = 0;
  BackToScreen(displayLayout, kScreenWidth / 2, kScreenHeight / 2, &centreX, &centreY);
  SDL_WarpMouse(Uint16(centreX), Uint16(centreY));
  // Without an audio device it plays nothing, and the game goes on in silence.
  SoundPlayer* sound = new MixerSoundPlayer(displayOptions.soundOn, displayOptions.musicOn);
  InstallSoundPlayer(sound);
  picturesAfterTitle = true;
  CreateFirstState();
  if (!levelToPlay.empty()) {
    if (HexPuzzle* game = dynamic_cast<HexPuzzle*>(currentState)) game->PlayOwnLevel(levelToPlay, levelTitle);
  }
  SdlTickSource ticks;
  SdlEventSource events;
  ScriptedEventSource scripted(script, ticks, events);
  previousTick = ticks.Ticks();
  RunMainLoop(ticks, scriptPath ? static_cast<EventSource&>(scripted) : events);
  // Everything that still runs beside the main loop (the mixer's callbacks, a survey's thread)
  // stops before SDL shuts down under it.
  InstallSoundPlayer(nullptr);
  delete sound;
  DestroyStates();
  SDL_Quit();
  return 0;
}
