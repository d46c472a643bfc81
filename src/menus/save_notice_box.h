// The failed-save message, drawn in a small box over whatever the screen shows.
#pragma once

// While the save notice has a message, draws it in a box at the top of backSurface, two
// centred lines; draws nothing otherwise. Changes no state.
void DrawSaveNotice();
