#pragma once
// The mouse on the main window's client area, one call per event, points in client pixels
// (outside the client area too while the mouse is captured). The left button paints with the
// primary colour, the right with the secondary; the Select tool is handed to the model.

#include "canvas/canvas.h"

namespace vornik {

// Hides the picker; on the sprite's hit area takes an undo snapshot (not for Select),
// starts a left drag with the mouse captured, and lets the tool act.
void canvas_left_press(Canvas& canvas, int x, int y);

// Anywhere in the client area: takes an undo snapshot, starts a right drag with the mouse
// captured, and lets the tool act (Select does nothing more).
void canvas_right_press(Canvas& canvas, int x, int y);

// Every pointer movement over the window, with or without a button held.
void canvas_mouse_move(Canvas& canvas, int x, int y);

void canvas_left_release(Canvas& canvas);
void canvas_right_release(Canvas& canvas);

// The second press of a quick double click comes here instead of canvas_left_press. Only
// the Select tool acts on it.
void canvas_left_double_click(Canvas& canvas);

}  // namespace vornik
