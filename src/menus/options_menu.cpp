// The options menu's entries, its backdrop and the window-size label.
#include "menus/options_menu.h"

#include <cstdio>

#include "audio/sound_player.h"
#include "menus/menu_host.h"
#include "menus/menu_items.h"
#include "resources/graphics.h"
#include "resources/platform.h"

// Builds the settings list and keeps its labels in step with the host. The constructor writes
// every label, then lists the entries that apply here. After a toggle, OptMenu::Select calls the
// matching label function, which asks the host again and rewrites the shared buffer.
OptionsMenu::OptionsMenu() : OptMenu("Options") {
  // The menu below is still linked as next: copy whether it hides the play field.
  const bool overFullScreenMenu = next != nullptr && !next->showsPlayfield;
  // Stored now because next links the closed list once this menu closes.
  showsPlayfield = !overFullScreenMenu;
  // The buffers may be out of date: the assist offer, for one, switches settings without
  // relabelling them.
  LabelWindowSize();
  LabelPicture();
  LabelLostWarning();
  LabelSoundSwitches();
  LabelUndoDepth();
  Append(ItemToggleFullscreen);
  if (kWindowSizeOffered) {
    Append(ItemWindowSize);
    Append(ItemPicture);
  }
  Append(ItemLostWarning);
  Append(ItemUndoDepth);
  Append(ItemSound);
  if (Sounds().HasMusic()) Append(ItemMusic);
  Append(ItemOk);
  // Must follow the last Append, since the height comes from count: 8 entries give 308 pixels,
  // from y 160 to 468.
  PlaceBox();
}

void OptionsMenu::Render() {
  if (!showsPlayfield) {
    if (titleSurface) {
      SDL_Rect source = {0, 0, 640, 480};
      SDL_Rect target = {0, 0, 640, 480};
      SDL_BlitSurface(titleSurface, &source, backSurface, &target);
    } else {
      // No play field is drawn beneath in this case, so black covers what the previous frame left.
      SDL_FillRect(backSurface, nullptr, SDL_MapRGB(backSurface->format, 0, 0, 0));
    }
  }
  OptMenu::Render();
}

void LabelLostWarning() {
  snprintf(lostWarningItemText, sizeof lostWarningItemText, "Assists (sign, hints): %s", LostWarning() ? "On" : "Off");
}

void LabelUndoDepth() {
  snprintf(undoDepthItemText, sizeof undoDepthItemText, "Undo: %s", UnlimitedUndo() ? "Unlimited" : "Classic (3)");
}

void LabelSoundSwitches() {
  snprintf(soundItemText, sizeof soundItemText, "Sound: %s", SoundOn() ? "On" : "Off");
  snprintf(musicItemText, sizeof musicItemText, "Music: %s", MusicOn() ? "On" : "Off");
}

void LabelWindowSize() {
  // Scale 0 stands for the largest window and must not be printed as "0x"; scale 2 gives "Window
  // Size: 2x".
  if (WindowScale() < 1) {
    snprintf(windowSizeItemText, sizeof windowSizeItemText, "Window Size: Largest");
  } else {
    snprintf(windowSizeItemText, sizeof windowSizeItemText, "Window Size: %dx", WindowScale());
  }
}

void LabelPicture() {
  snprintf(pictureItemText, sizeof pictureItemText, "Picture: %s", FillScreen() ? "Fill screen" : "Sharp pixels");
}
