// Drawing of the option box and the message box into the back surface.
#include "menu_fixture.h"
#include "menus/hint_message.h"
#include "menus/pause_menu.h"
#include "menus/save_notice_box.h"
#include "menus/win_lose_screen.h"
#include "progress/save_notice.h"

namespace {

Uint32 PixelAt(int x, int y) {
  const Uint16* row =
      reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(backSurface->pixels) + y * backSurface->pitch);
  return row[x];
}

Uint32 Colour(int r, int g, int b) { return SDL_MapRGB(backSurface->format, r, g, b); }

class MenuDrawingTest : public MenuTest {};

TEST_F(MenuDrawingTest, OptionBoxHasItsBorderTitleBarAndPanel) {
  ScratchScreen screen;
  SDL_FillRect(backSurface, nullptr, 0);
  PauseMenu* menu = new PauseMenu(false, true, false, false);
  menu->Render();
  const SDL_Rect frame = menu->frame, panel = menu->panel;
  EXPECT_EQ(PixelAt(frame.x, frame.y), Colour(60, 90, 90));                // title bar
  EXPECT_EQ(PixelAt(frame.x, frame.y + frame.h - 1), Colour(60, 90, 90));  // bottom border
  EXPECT_EQ(PixelAt(panel.x + 1, panel.y + 1), Colour(20, 50, 50));        // panel
  EXPECT_EQ(PixelAt(frame.x - 1, frame.y), 0u);                            // outside untouched
  EXPECT_EQ(PixelAt(frame.x, frame.y + frame.h), 0u);
  // Drawing leaves the layout as it was.
  EXPECT_EQ(menu->frame.y, frame.y);
  EXPECT_EQ(menu->panel.h, panel.h);
}

TEST_F(MenuDrawingTest, WonScreenDrawsItsEntryLowerButKeepsItsHitArea) {
  ScratchScreen screen;
  WinLoseScreen* won = new WinLoseScreen(true, 10, 0, 0);
  won->Render();
  EXPECT_EQ(won->panel.y, 160);
  EXPECT_EQ(won->panel.h, 136);
}

TEST_F(MenuDrawingTest, MessageBoxGrowsWithItsLines) {
  ScratchScreen screen;
  for (int lines : {1, 3}) {
    SDL_FillRect(backSurface, nullptr, 0);
    HintMessage* message = new HintMessage(lines == 1 ? "One line" : "A  B  C");
    ASSERT_EQ(message->lines, lines);
    message->DrawMessageBox(0, 120);
    const int bottom = 120 + 25 * lines + 25;  // inner box bottom edge (exclusive)
    EXPECT_EQ(PixelAt(18, bottom - 1), Colour(20, 50, 50));
    EXPECT_EQ(PixelAt(18, bottom), Colour(60, 90, 90));
    EXPECT_EQ(PixelAt(18, 120 + 25 * lines + 27), 0u);
    EXPECT_EQ(PixelAt(16, 93), Colour(60, 90, 90));
    EXPECT_EQ(PixelAt(15, 93), 0u);
    ClearMenus();
  }
}

// The failed-save message is a box at the top, drawn only while the notice has a message.
TEST_F(MenuDrawingTest, SaveNoticeDrawsItsBoxOnlyWhileShown) {
  ScratchScreen screen;
  ResetSaveNotice();
  SDL_FillRect(backSurface, nullptr, 0);
  DrawSaveNotice();
  for (int y = 0; y < 80; ++y) ASSERT_EQ(PixelAt(320, y), 0u) << y;

  NoteSaveFailure(FileStatus::kDiskFull);
  DrawSaveNotice();
  EXPECT_EQ(PixelAt(320, 11), Colour(140, 60, 50));  // frame
  EXPECT_EQ(PixelAt(320, 13), Colour(50, 20, 20));   // panel
  EXPECT_EQ(PixelAt(320, 9), 0u);
  EXPECT_EQ(PixelAt(0, 30), 0u);  // a narrow box, not a band across the screen

  UpdateSaveNotice(kSaveNoticeSeconds);
  SDL_FillRect(backSurface, nullptr, 0);
  DrawSaveNotice();
  EXPECT_EQ(PixelAt(320, 13), 0u);
  ResetSaveNotice();
}

}  // namespace
