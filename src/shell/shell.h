// The application shell: SDL set-up, the frame loop, event dispatch and the process-wide shell values.
#pragma once

#include <SDL.h>

#include "menus/menu_host.h"
#include "resources/platform.h"
#include "shell/display_scaler.h"
#include "shell/options_file.h"

class SaveFileAccess;
class State;

// The state that receives every event call, Update and Render; null until start-up creates it.
extern State* currentState;
// The surface SDL_SetVideoMode returned; null before the video mode is set.
extern SDL_Surface* screenSurface;
// Ends the main loop right after the event or frame that set it.
extern bool quitRequested;
// The last pointer position must not be used (no pointer event yet, pointer left the window, or
// the game was last steered by keys); every pointer event clears it.
extern bool mouseOutside;
extern int mouseX;
extern int mouseY;
// Mouse buttons held: SDL button b is bit b-1.
extern int mouseButtons;
// SDL_GetTicks value at the previous frame.
extern unsigned int previousTick;
// The game loads only the title's pictures before its first frame, and the frame loop decodes
// the others after that frame is shown; false (everything at once) where no frame loop runs.
extern bool picturesAfterTitle;
// The tick source's milliseconds when the event being handled was polled, or when the frame
// being played began: key timings (the arrow chord's wait) are measured on it.
extern unsigned int inputClockMs;

// The player's display choices; SetVideoMode follows them. Windowed at 1x until start-up reads
// the options file.
extern DisplayOptions displayOptions;
// Desktop size measured at start-up before the first video mode; 0 when unknown.
extern int desktopWidth;
extern int desktopHeight;
// Largest window scale that fits the desktop; 1 until start-up measures it.
extern int largestWindowScale;
// Where backSurface lands on screenSurface; the frame's copy and the pointer's mapping use it.
extern DisplayLayout displayLayout;
// Where a changed choice is kept; null keeps nothing (tests, or a file that could not be
// read). Not owned.
extern SaveFileAccess* optionsFiles;
// The choices as this copy of the game last read or wrote them; what differs from them in
// displayOptions is what the player changed since.
extern DisplayOptions keptOptions;

// Reads the options file from files into displayOptions and keptOptions, and keeps later
// changes there; a file that is there but cannot be read is told once on standard error and
// never written (optionsFiles stays null).
void ReadDisplayOptions(SaveFileAccess& files);
// Writes the choices the player changed to the options file (another copy's changes there stay).
void KeepDisplayOptions();

// Sets the video mode the display options ask for (a window scale times 640x480, or the full
// desktop), computes displayLayout and (re)creates the 640x480 backSurface.
void SetVideoMode();

// Applies a changed display choice to the screen (when there is one) and writes it to the
// options file.
void DisplayOptionsChanged();

// Whether the window is the largest that fits the desktop, and that size: when it is chosen,
// the picture fills it, and it is larger than the whole scale kept beside it (never on an
// unknown desktop, as in a browser).
bool LargestWindowInUse(int* width, int* height);

// ToggleFullscreen and CycleWindowScale, which the options menu uses too, reach the shell
// through the menu host (shell/shell_menu_host.h).

// The exit hook of console builds (desktop builds register none): shuts SDL down unless that
// was done already and starts the console's menu program.
void ReturnToConsoleMenu();

// Where the frame loop gets its time; tests replace the SDL clock.
class TickSource {
 public:
  virtual ~TickSource() {}
  virtual unsigned int Ticks() = 0;
  virtual void Delay(unsigned int milliseconds) = 0;
};

// Where the frame loop gets its events; tests replace the SDL queue.
class EventSource {
 public:
  virtual ~EventSource() {}
  // Fills event and returns true when one is pending.
  virtual bool Poll(SDL_Event* event) = 0;
};

// The real SDL clock and event queue.
class SdlTickSource : public TickSource {
 public:
  unsigned int Ticks() override;
  void Delay(unsigned int milliseconds) override;
};
class SdlEventSource : public EventSource {
 public:
  bool Poll(SDL_Event* event) override;
};

// The bit for SDL mouse button b (bit b-1); 0 for buttons outside 1..32.
int MouseButtonBit(int button);
// The key code a GP2X joystick button reaches the state as; 0 for unmapped buttons.
int JoystickButtonKey(int button);
// Applies the keyboard rule to a key press: the shell's own keys first, then the state, then
// the switch-by-key rule.
void HandleKeyDown(int key, int modifiers);
// Turns one SDL event into calls on currentState.
void DispatchEvent(const SDL_Event& event);
// Runs one frame: elapsed time, pointer report, Update, Render, copy and flip (only when the
// picture differs from the one presented last), and the 10 ms delay.
void RunFrame(TickSource& ticks);
// Makes the next frame present its picture even when it is the one presented last.
void ForgetPresentedFrame();
// Drains all pending events before each frame until quitRequested is set.
void RunMainLoop(TickSource& ticks, EventSource& events);
// The whole program: the command line (main's arguments; none plays as always), start-up, main
// loop, SDL_Quit. Returns main's exit status: 2 for a bad command line.
int RunShell(int argc = 0, const char* const* argv = nullptr);
