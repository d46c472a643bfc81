// The installed menu host, and the free functions the menus call, each passed on to it.
#include "menus/menu_host.h"

namespace {

// Gives the menus one way to reach the game: the free functions forward to the installed host and
// return its answer unchanged. Before an install, and after a null one, calls land on nullHost.
// host is therefore never null, and the forwarders need no check.
NullMenuHost nullHost;
MenuHost* host = &nullHost;

}  // namespace

// The pointer is only borrowed, so install another host or null before destroying the current one.
void InstallMenuHost(MenuHost* newHost) { host = newHost ? newHost : &nullHost; }

void HidePointer() { host->HidePointer(); }
void RequestQuit() { host->RequestQuit(); }
bool IsKeyHeld(int key) { return host->IsKeyHeld(key); }
void InjectKey(int key, int modifiers) { host->InjectKey(key, modifiers); }
void OpenLevelEditor() { host->OpenLevelEditor(); }
void ToggleFullscreen() { host->ToggleFullscreen(); }
void CycleWindowScale() { host->CycleWindowScale(); }
int WindowScale() { return host->WindowScale(); }
void ToggleFillScreen() { host->ToggleFillScreen(); }
bool FillScreen() { return host->FillScreen(); }
void ToggleLostWarning() { host->ToggleLostWarning(); }
bool LostWarning() { return host->LostWarning(); }
void ToggleUnlimitedUndo() { host->ToggleUnlimitedUndo(); }
bool UnlimitedUndo() { return host->UnlimitedUndo(); }
void ToggleSound() { host->ToggleSound(); }
void ToggleMusic() { host->ToggleMusic(); }
bool SoundOn() { return host->SoundOn(); }
bool MusicOn() { return host->MusicOn(); }
