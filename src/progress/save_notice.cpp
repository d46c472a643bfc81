// The failed-save message: armed once per session by a failed save, run down by the frame update.
#include "progress/save_notice.h"

#include <cstdio>

namespace {

char noticeText[kSaveNoticeTextSize] = "";
double noticeSecondsLeft = 0.0;
bool noticeGiven = false;

}  // namespace

void NoteSaveFailure(FileStatus why) {
  if (why == FileStatus::kOk) return;
  char message[kSaveNoticeTextSize];
  std::snprintf(message, sizeof message, "Progress could not be saved:  %s", FileStatusText(why));
  NoteSaveProblem(message);
}

void NoteSaveProblem(const char* message) {
  // A null or empty message returns before noticeGiven is set, so it does not use up the session's
  // one notice.
  if (noticeGiven || message == nullptr || message[0] == '\0') return;
  noticeGiven = true;
  // Copied because NoteSaveFailure passes a local buffer; text beyond 95 characters is cut.
  std::snprintf(noticeText, sizeof noticeText, "%s", message);
  noticeSecondsLeft = kSaveNoticeSeconds;
}

void UpdateSaveNotice(double seconds) {
  if (noticeSecondsLeft <= 0.0) return;
  // A negative step counts as zero, so it cannot lengthen the display.
  noticeSecondsLeft -= seconds > 0.0 ? seconds : 0.0;
  if (noticeSecondsLeft < 0.0) noticeSecondsLeft = 0.0;
}

// The clock alone hides the text; noticeText keeps its content after time runs out.
const char* SaveNoticeText() { return noticeSecondsLeft > 0.0 ? noticeText : nullptr; }

void ResetSaveNotice() {
  noticeText[0] = '\0';
  noticeSecondsLeft = 0.0;
  noticeGiven = false;
}
