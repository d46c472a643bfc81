// My Levels' input, update and frame: the list of the player's levels and the typed share code.
#include "editor/my_levels.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "editor/button_word.h"
#include "editor/share_code_box.h"
#include "progress/own_level_files.h"
#include "puzzle/share_code.h"
#include "render/play_screen.h"
#include "render/text_band.h"
#include "resources/font.h"
#include "resources/platform.h"

namespace {

// Runs a scrolling list whose first two rows are fixed and whose other rows are the saved levels.
// Commands from keys and clicks meet in Act, which works on the picked row and hands levels to the
// host. A shown share code takes input first: the next key or left click only closes it. After
// that, typing sends keys to TypeKey and, on Return, to PlayTyped. Refresh fills the list, Update
// ages the notice and scrolls, and Render draws from that state without changing it.
constexpr double kNoticeSeconds = 4.0;
constexpr int kFirstRowY = 70;
constexpr int kRowHeight = 28;
constexpr int kRowsInView = 12;
constexpr int kBarY = 455;
// A typed code longer than any level needs is not taken further.
constexpr size_t kMaxTypedCode = 2000;

// The entries stand in the order of MyLevelsButton, whose values index this table. ButtonAt also
// lays the bar out in this order, so a new button needs its text at the matching place.
const char* const kButtonText[static_cast<int>(MyLevelsButton::Count)] = {"Return Play", "e Edit", "c Code",
                                                                          "Esc Title"};
constexpr int kButtonGap = 24;
constexpr int kButtonLeft = 8;

}  // namespace

// Both references are kept, so the file access and the host must outlive this object. The list
// stays empty until Refresh is called.
MyLevels::MyLevels(SaveFileAccess& files, EditorHost& host) : files(files), host(host) {}

void MyLevels::Refresh() {
  levels = ListOwnLevels(files);
  // The list may have shrunk since the last read. With no levels LastRow() is 1, so the pick falls
  // back to the code row and never goes negative.
  if (row > LastRow()) row = LastRow();
  typing = false;
  shownCode.clear();
}

const char* MyLevels::ButtonText(MyLevelsButton button) {
  const int b = static_cast<int>(button);
  return b >= 0 && b < static_cast<int>(MyLevelsButton::Count) ? kButtonText[b] : "";
}

// Adds up the widths of the words before the button, so drawing and clicking share one layout: the
// second word starts at 8 + the first word's width + 24.
MyLevels::ButtonBox MyLevels::ButtonAt(MyLevelsButton button) {
  int x = kButtonLeft;
  for (int b = 0; b < static_cast<int>(MyLevelsButton::Count); ++b) {
    const int w = ButtonWordWidth(kButtonText[b]);
    if (b == static_cast<int>(button)) return ButtonBox{x, w};
    x += w + kButtonGap;
  }
  // Reached for Count; a box of zero width contains no point.
  return ButtonBox{0, 0};
}

int MyLevels::RowAt(int x, int y) const {
  // The y test has to come before the division, which rounds toward zero: y = 60 would otherwise
  // count as the first row.
  if (x < 20 || x >= 620 || y < kFirstRowY) return -1;
  // With top = 5 and y = 130, (130 - 70) / 28 = 2, so the row is 7. The three unshaded pixels
  // under a row belong to that row.
  const int r = top + (y - kFirstRowY) / kRowHeight;
  if ((y - kFirstRowY) / kRowHeight >= kRowsInView || r > LastRow()) return -1;
  return r;
}

// Null on the two fixed rows. The pointer leads into levels, so it must not be kept across a
// Refresh.
const OwnLevelEntry* MyLevels::Picked() const {
  return row >= kFirstLevelRow && row <= LastRow() ? &levels[static_cast<size_t>(row - kFirstLevelRow)] : nullptr;
}

bool MyLevels::KeyPressed(int key, int modifiers) {
  if (!shownCode.empty()) {
    shownCode.clear();
    return true;
  }
  // This comes before the switch so that letters such as e, c, w and s go into the code instead of
  // acting as commands.
  if (typing) return TypeKey(key, modifiers);
  const int last = LastRow();
  switch (key) {
    case SDLK_UP:
    case 'w':
      if (row > 0) --row;
      break;
    case SDLK_DOWN:
    case 's':
      if (row < last) ++row;
      break;
    // Pages move by 12 rows and stop at the ends: row 15 goes to 3, and row 9 to 0.
    case SDLK_PAGEUP: row = row > kRowsInView ? row - kRowsInView : 0; break;
    case SDLK_PAGEDOWN: row = row + kRowsInView < last ? row + kRowsInView : last; break;
    case SDLK_HOME: row = 0; break;
    case SDLK_END: row = last; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: Act(MyLevelsButton::Play); break;
    case 'e': Act(MyLevelsButton::Edit); break;
    case 'c': Act(MyLevelsButton::Code); break;
    case SDLK_ESCAPE: Act(MyLevelsButton::Title); break;
    default: break;
  }
  return true;
}

// Builds characters from the key code and the Shift state. Keys outside the code's alphabet leave
// c at 0 and are swallowed, as is a digit with Shift held.
bool MyLevels::TypeKey(int key, int modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    PlayTyped();
  } else if (key == SDLK_ESCAPE) {
    typing = false;
    typed.clear();
  } else if (key == SDLK_BACKSPACE) {
    if (!typed.empty()) typed.pop_back();
  } else if (typed.size() < kMaxTypedCode) {
    // A code's letters: both cases, digits, - and _.
    char c = 0;
    if (key >= 'a' && key <= 'z') c = static_cast<char>(shift ? key - 'a' + 'A' : key);
    if (key >= '0' && key <= '9' && !shift) c = static_cast<char>(key);
    if (key == SDLK_MINUS) c = shift ? '_' : '-';
    if (c != 0) typed += c;
  }
  return true;
}

void MyLevels::PlayTyped() {
  ShareCodeError error = ShareCodeError::None;
  const std::vector<uint8_t> file = DecodeShareCode(typed, &error);
  // An empty result means the code was refused. Typing and the typed text are left alone here, so
  // the player can correct the code. If no reason was set, Damaged stands in for it.
  if (file.empty()) {
    Say(ShareCodeMessage(error == ShareCodeError::None ? ShareCodeError::Damaged : error));
    return;
  }
  // Typing ends before the host takes over, so the list is back in its plain state when the player
  // returns.
  typing = false;
  typed.clear();
  host.TestPlay(file, "Shared level");
}

void MyLevels::Act(MyLevelsButton button) {
  const OwnLevelEntry* level = Picked();
  switch (button) {
    case MyLevelsButton::Play:
      if (row == kNewLevelRow) {
        // The empty file stands for a level with nothing in it yet.
        host.EditLevel("untitled", {});
      } else if (row == kCodeRow) {
        typing = true;
        typed.clear();
      } else if (level != nullptr) {
        host.TestPlay(level->file, level->name);
      }
      break;
    case MyLevelsButton::Edit:
      // At most one of these two conditions holds, since Picked() is null on the new level row. On
      // the code row neither does, and Edit has no effect.
      if (row == kNewLevelRow) host.EditLevel("untitled", {});
      if (level != nullptr) host.EditLevel(level->name, level->file);
      break;
    case MyLevelsButton::Code:
      if (level == nullptr) break;
      if (level->Draft()) {
        Say("A draft is not shared: prove it winnable in the editor and save it");
      } else {
        // A non-empty shownCode is itself the flag that opens the box. The name is kept with it
        // because Render needs it for the path of the code file.
        shownCode = level->code;
        shownCodeName = level->name;
        std::printf("my levels: share code %s\n", shownCode.c_str());
        std::fflush(stdout);
      }
      break;
    case MyLevelsButton::Title: host.LeaveEditor(); break;
    case MyLevelsButton::Count: break;
  }
}

void MyLevels::Mouse(int x, int y, int dx, int dy, int pressed, int released, int held) {
  (void)dx;
  (void)dy;
  (void)released;
  (void)held;
  // Only bit 0 of the pressed buttons counts; other buttons do nothing here.
  if ((pressed & 1) == 0) return;
  if (!shownCode.empty()) {
    shownCode.clear();
    return;
  }
  // 455 - 3 = 452 is the top of the band Render shades for the bar. Clicks in it never reach the
  // list, even between two words.
  if (y >= kBarY - 3) {
    for (int b = 0; b < static_cast<int>(MyLevelsButton::Count); ++b) {
      const ButtonBox box = ButtonAt(static_cast<MyLevelsButton>(b));
      if (x >= box.x && x < box.x + box.w) Act(static_cast<MyLevelsButton>(b));
    }
    return;
  }
  const int r = RowAt(x, y);
  if (r < 0) return;
  // The first click on a row only picks it and a second one plays it. While a code is being typed,
  // a click on its row is ignored, because Play would empty the typed text.
  if (r == row) {
    if (!typing) Act(MyLevelsButton::Play);
  } else {
    row = r;
    typing = false;
  }
}

// Replaces any notice still showing and restarts its clock, so the new one gets its full four
// seconds.
void MyLevels::Say(const std::string& text) {
  std::printf("my levels: %s\n", text.c_str());
  std::fflush(stdout);
  notice = text;
  noticeAge = 0.0;
}

void MyLevels::Update(double seconds) {
  // The age advances only while there is a notice, as the && stops at an empty one.
  if (!notice.empty() && (noticeAge += seconds) > kNoticeSeconds) notice.clear();
  // The picked row is kept in view.
  if (row < top) top = row;
  // Scrolls just far enough to make the picked row the last in view: with top = 0, picking row 12
  // gives top = 1.
  if (row >= top + kRowsInView) top = row - kRowsInView + 1;
}

void MyLevels::Render() const {
  DrawPlayBackground(0);
  ShadeRect(0, 0, kScreenWidth, kScreenHeight, 90);
  PrintCentredOnBand(kScreenWidth / 2, 20, "My Levels");
  for (int i = 0; i < kRowsInView && top + i <= LastRow(); ++i) {
    const int r = top + i;
    const int y = kFirstRowY + i * kRowHeight;
    ShadeRect(20, y, 600, kRowHeight - 3, r == row ? 40 : 150);
    if (r == row) {
      SDL_Rect mark = {20, static_cast<Sint16>(y), 4, kRowHeight - 3};
      SDL_FillRect(backSurface, &mark, SDL_MapRGB(backSurface->format, 240, 220, 120));
    }
    if (r == kNewLevelRow) {
      Print(30, y, "New level");
      continue;
    }
    if (r == kCodeRow) {
      // Past 50 characters only the last 47 are shown after three dots, so the text keeps to 50
      // characters. The underscore after it marks the typing position.
      if (typing) {
        // The end of a long code, where the typing is.
        const std::string shown = typed.size() > 50 ? "..." + typed.substr(typed.size() - 47) : typed;
        Print(30, y, "Code: %s_", shown.c_str());
      } else {
        Print(30, y, "Enter a share code...");
      }
      continue;
    }
    // Both fixed rows have left the loop's body by now, so r is at least 2 and the index cannot be
    // negative.
    const OwnLevelEntry& level = levels[static_cast<size_t>(r - kFirstLevelRow)];
    Print(30, y, "%s", level.name.c_str());
    if (level.Draft()) {
      Print(400, y, "draft");
    } else {
      Print(400, y, "par %d", level.par);
    }
    if (level.best > 0) {
      Print(500, y, "best %d", level.best);
    } else {
      Print(500, y, "not won");
    }
  }
  // Without levels only two rows are drawn, ending above y = 126, so this text at 70 + 84 = 154
  // covers none of them.
  if (levels.empty()) PrintCentred(false, kScreenWidth / 2, kFirstRowY + 3 * kRowHeight, "No levels saved yet");
  if (!notice.empty()) PrintCentredOnBand(kScreenWidth / 2, 410, notice.c_str());
  ShadeRect(0, 452, kScreenWidth, 28, 170);
  for (int b = 0; b < static_cast<int>(MyLevelsButton::Count); ++b) {
    const auto button = static_cast<MyLevelsButton>(b);
    Print(ButtonAt(button).x, kBarY, "%s", ButtonText(button));
  }
  // Drawn last so that it darkens and covers the list, the notice and the bar.
  if (!shownCode.empty()) DrawShareCodeBox(shownCode, "Kept beside the level, in " + OwnLevelCodePath(shownCodeName));
}
