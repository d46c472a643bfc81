// The width of a clickable word on the editor's bars.
#include "editor/button_word.h"

#include <cstring>

#include "resources/font.h"

int ButtonWordWidth(const char* text) {
  const int measured = TextWidth(text);
  return measured > 0 ? measured : 9 * static_cast<int>(std::strlen(text));
}
