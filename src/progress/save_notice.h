// The message a session shows once when progress could not be saved, and how long it stays.
#pragma once

#include "resources/file_access.h"

// Seconds the message stays on screen.
constexpr double kSaveNoticeSeconds = 6.0;
constexpr int kSaveNoticeTextSize = 96;

// A failed save: shows "Progress could not be saved:  <reason>" (the double space breaks the
// line) unless a message was already shown this session. Play goes on, and the next save is
// tried as usual; telling the player once is enough, every later failure is silent.
void NoteSaveFailure(FileStatus why);
// Any other trouble keeping progress (the browser's storage refused, full or taken over by
// another tab): shows message as it is, under the same once-per-session rule as a failed save.
// A double space in message breaks the line.
void NoteSaveProblem(const char* message);
// Runs the message's clock down; called by the frame update.
void UpdateSaveNotice(double seconds);
// The text to show now, or null while no message is shown.
const char* SaveNoticeText();
// Forgets the message and that one was shown, as at the start of a session.
void ResetSaveNotice();
