// The option list: cursor movement, pointer hits, the box layout and drawing, and the action
// bound to every item code.
#include "menus/opt_menu.h"

#include <cstdio>

#include "audio/sound_player.h"
#include "menus/fader.h"
#include "menus/hint_review.h"
#include "menus/menu_host.h"
#include "menus/menu_items.h"
#include "menus/options_menu.h"
#include "menus/quit_confirm_menu.h"
#include "menus/title_menu.h"
#include "progress/save_slots.h"
#include "resources/font.h"
#include "resources/platform.h"

OptMenu::OptMenu(const char* title) : cursor(0), count(0), entries(), title(title), frame(), panel() {}

void OptMenu::Append(int code) {
  if (count >= kMaxEntries || code < 0 || code >= ItemCodeCount) return;
  entries[count++] = code;
}

void OptMenu::PlaceBox() {
  frame.w = 320;
  frame.x = (640 - frame.w) / 2;
  frame.y = 160;
  panel = frame;
  panel.h = static_cast<Uint16>(kEntryHeight * count + 12);
  frame.h = static_cast<Uint16>(panel.h + 29);
  frame.y -= 27;
  frame.w += 4;
  frame.x -= 2;
}

void OptMenu::MoveCursor(int delta) {
  cursor += delta;
  if (cursor < 0) cursor = count - 1;
  if (cursor >= count) cursor = 0;
  Sounds().Play(SoundId::MenuMove);
}

void OptMenu::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  const bool inside = x >= panel.x && x <= panel.x + panel.w && y >= panel.y && y <= panel.y + panel.h;
  if (!inside) {
    // Only a middle or right press does anything outside the panel: it cancels.
    Menu::Mouse(x, y, dx, dy, pressed, released, held);
    return;
  }
  // The cursor follows the pointer only when it moves or clicks: a pointer resting where the
  // window happened to leave it must not pick an entry (say "Quit") for the Return key.
  if (dx == 0 && dy == 0 && pressed == 0) {
    Menu::Mouse(x, y, dx, dy, pressed, released, held);
    return;
  }
  int row = (y - panel.y - 8) / kEntryHeight;  // truncates toward zero: the top edge is row 0
  if (row > count - 1) row = count - 1;
  if (row < 0) row = 0;
  if (row != cursor) Sounds().Play(SoundId::MenuMove);
  cursor = row;
  if (pressed == 1) Select();
  Menu::Mouse(x, y, dx, dy, pressed, released, held);
}

void OptMenu::Cancel() { CloseTopMenu(); }

void OptMenu::Select() {
  if (cursor < 0 || cursor >= count) return;
  const int code = entries[cursor];
  Sounds().Play(SoundId::MenuSelect);
  switch (code) {
    case ItemSlot1:
    case ItemSlot2:
    case ItemSlot3:
    case ItemSlot4:
      ChooseSaveSlot(code);
      new Fader(-1, Fader::StartGame, 1.0);
      break;
    case ItemResume: Cancel(); break;
    case ItemRestartLevel:
      // Through the virtual Cancel, so a result screen's own cancel (undo) runs first.
      Cancel();
      InjectKey('r', kCtrlModifiers);
      break;
    case ItemReturnToMap:
    case ItemContinue:
      CloseTopMenu();
      InjectKey(SDLK_ESCAPE, kCtrlModifiers);
      break;
    case ItemQuit: new QuitConfirmMenu(); break;
    case ItemYes: new Fader(-1, Fader::Quit, 1.0); break;
    case ItemNo:
    case ItemOk: CloseTopMenu(); break;
    case ItemReturnToTitle:
      CloseTopMenu();
      new Fader(-1, Fader::ReturnToTitle, 1.0);
      break;
    case ItemHelp: new HintReview(); break;
    case ItemStartNewGame:
      if (freeSaveSlot >= 0) {
        ChooseSaveSlot(freeSaveSlot);
        new Fader(-1, Fader::StartGame, 1.0);
      }
      break;
    case ItemUndoLastMove:
      CloseTopMenu();
      InjectKey('z', 0);
      break;
    case ItemViewCredits: new Fader(-1, Fader::ShowEnding, 0.3); break;
    case ItemViewSecondCredits: new Fader(-1, Fader::ShowSecondEnding, 0.3); break;
    case ItemToggleFullscreen:
      // The menu stays open, so the player sees the result and can switch back.
      ToggleFullscreen();
      break;
    case ItemOptions: new OptionsMenu(); break;
    case ItemLevelEditor:
      // The title menu stays open under the editor, as it was, for the way back.
      OpenLevelEditor();
      break;
    case ItemWindowSize:
      CycleWindowScale();
      LabelWindowSize();
      break;
    case ItemPicture:
      // Sharp pixels have no largest-window size between whole scales: the label follows.
      ToggleFillScreen();
      LabelPicture();
      LabelWindowSize();
      break;
    case ItemLostWarning:
      ToggleLostWarning();
      LabelLostWarning();
      break;
    case ItemUndoDepth:
      ToggleUnlimitedUndo();
      LabelUndoDepth();
      break;
    case ItemAssistsOn:
      CloseTopMenu();
      if (!LostWarning()) ToggleLostWarning();
      break;
    case ItemUnlimitedUndoOn:
      CloseTopMenu();
      if (!UnlimitedUndo()) ToggleUnlimitedUndo();
      break;
    case ItemHint:
      CloseTopMenu();
      InjectKey(kAdviceHintKey, 0);
      break;
    case ItemSound:
    case ItemMusic:
      if (code == ItemSound)
        ToggleSound();
      else
        ToggleMusic();
      LabelSoundSwitches();
      break;
    default:
      // The delete answers act in DeleteConfirmMenu.
      break;
  }
}

void OptMenu::DrawBox() {
  // SDL_FillRect clips the rectangle it is given in place, so fill copies.
  SDL_Rect outer = frame;
  SDL_Rect inner = panel;
  SDL_FillRect(backSurface, &outer, SDL_MapRGB(backSurface->format, 60, 90, 90));
  SDL_FillRect(backSurface, &inner, SDL_MapRGB(backSurface->format, 20, 50, 50));
}

void OptMenu::DrawTitle() { PrintCentred(false, panel.x + panel.w / 2, frame.y + 4, "%s", title ? title : ""); }

void OptMenu::DrawItems() {
  for (int i = 0; i < count; i++) {
    const int y = panel.y + kEntryHeight * i + 12;
    PrintCentred(false, frame.x + frame.w / 2, y, i == cursor ? "> %s <" : "%s", itemText[entries[i]]);
  }
}

void OptMenu::Render() {
  DrawBox();
  DrawTitle();
  DrawItems();
}
