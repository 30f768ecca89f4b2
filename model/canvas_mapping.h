#pragma once
// Where the magnified sprite lies in the main window's client area, and which sprite column
// or row a client coordinate falls on.

namespace vornik {

// Client pixel at which sprite pixel (0, 0) is drawn, in both directions.
inline constexpr int kCanvasOrigin = 2;

// Sprite column of client x (or row of client y). The division truncates toward zero, so
// client -1..5 all give 0 and only -2 and below give negative columns.
constexpr int canvas_to_sprite(int canvas, int zoom) { return (canvas - kCanvasOrigin) / zoom; }

}  // namespace vornik
