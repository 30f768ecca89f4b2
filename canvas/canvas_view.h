#pragma once
// The canvas view: the sprite magnified at client (2, 2) on a grey panel with a sunken edge
// and the selection's outline, the preview at real size on black, where on the canvas a
// press acts, and which cursor shows. Points are client pixels of the main window.

#include "canvas/canvas.h"
#include "canvas/canvas_cursor.h"
#include "canvas/canvas_damage.h"

namespace vornik {

// Brings canvas_image and preview_image up to date for `sprite` (-1: none), recomposing only
// the part that changed since the last time, and returns that part. With no ROM open it
// composes the empty state, whatever the index.
CanvasDamage compose_canvas(Canvas& canvas, int sprite);

// The current sprite's magnified area: the only place a left press acts.
bool in_hit_area(const EditorState& state, const SpriteBank& bank, int x, int y);

// Where the tool's cursor shows: the hit area and one pixel more at the top and the left.
bool in_cursor_area(const EditorState& state, const SpriteBank& bank, int x, int y);

// The cursor for the last pointer position (mouse_x, mouse_y): the tool's over its cursor
// area, else the normal arrow.
CanvasCursor canvas_cursor(const Canvas& canvas);

}  // namespace vornik
