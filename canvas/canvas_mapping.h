#pragma once
// Where the magnified sprite lies in the main window's client area, and which sprite pixel a
// client point stands for. Everything below the window works in sprite pixels from here on.

#include "model/sprite_point.h"

namespace vornik {

// Client pixel at which sprite pixel (0, 0) is drawn, in both directions.
inline constexpr int kCanvasOrigin = 2;
// Client pixels per sprite pixel; it never changes.
inline constexpr int kCanvasZoom = 4;

// Sprite column of client x (or row of client y). The division truncates toward zero, so
// client -1..5 all give 0 and only -2 and below give negative columns.
constexpr int canvas_to_sprite(int client) { return (client - kCanvasOrigin) / kCanvasZoom; }

constexpr SpritePoint sprite_point(int x, int y) { return {canvas_to_sprite(x), canvas_to_sprite(y)}; }

// Client x (or y) of the left (or top) edge of sprite column (or row) `sprite`.
constexpr int sprite_to_canvas(int sprite) { return kCanvasOrigin + kCanvasZoom * sprite; }

// The pixel the selection's hit test looks at: the client point divided by the zoom without
// removing the canvas origin, so the hit area lies half a sprite pixel up and left of the
// drawn outline.
constexpr SpritePoint selection_hit_point(int x, int y) { return {x / kCanvasZoom, y / kCanvasZoom}; }

}  // namespace vornik
