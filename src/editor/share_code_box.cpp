// Drawing a share code for the player to read or copy: cut into lines the help box holds.
#include "editor/share_code_box.h"

#include "menus/hint_message.h"
#include "render/text_band.h"
#include "resources/font.h"
#include "resources/platform.h"

void DrawShareCodeBox(const std::string& code, const std::string& whereLine) {
  constexpr size_t kCodeLine = 48;
  std::string body;
  int lines = 0;
  for (size_t at = 0; at < code.size(); at += kCodeLine, ++lines) body += code.substr(at, kCodeLine) + "  ";
  body += "  " + whereLine + ";  ";
  body += "pebbleskip --play CODE plays it";
  ShadeRect(0, 0, kScreenWidth, kScreenHeight, 140);
  ShadeRect(0, 452, kScreenWidth, 28, 255);
  DrawHelpBox(0, 100, "Share code:", body.c_str(), lines + 3);
  Print(480, 455, "Press any key");
}
