#pragma once
// What the canvas picture shows, kept beside it so that a render recomposes only the part
// that changed: the sprite surface and the colours it was magnified in, and the box of the
// selection outline.

#include "gfx/block_copy.h"
#include "gfx/surface.h"
#include "model/rect.h"
#include "rom/sprite_bank.h"

namespace vornik {

struct Canvas;

struct ShownCanvas {
    bool panel_drawn = false;  // the grey panel and its sunken edge; drawn at the first render
    Surface surface{PixelGrid::kWidth, PixelGrid::kHeight};
    ColorTable colors{};
    Rect outline{};  // client pixels, in order; empty while no outline shows
    // The size of the sprite area the preview shows, which places it; -1 while it shows none.
    int preview_width = -1;
    int preview_height = -1;
};

// The parts of the canvas and the preview that differ from what a render would compose now.
// The canvas part is in client pixels, rounded out to whole magnified sprite pixels.
struct CanvasDamage {
    Rect canvas{};
    bool preview = false;
    Rect pixels{};  // the sprite pixels that changed, as one box; all of them when the colours did

    bool empty() const { return canvas.empty() && !preview; }
};

// The sprite a render shows: -1 while no ROM is open.
int shown_sprite(const Canvas& canvas, int sprite);

// The surface's values as screen pixels for the shown sprite (-1: none): indices in the
// sprite's own palette, the grey as the canvas grey.
ColorTable canvas_colors(const Canvas& canvas, int shown);

// What a render of `sprite` would change. Paints the sprite surface with the sprite, as a
// render does.
CanvasDamage canvas_damage(Canvas& canvas, int sprite);

// The outline's box for a selection in sprite pixels, corners in either order: client
// pixels, empty when the selection has no width or no height.
Rect outline_box(const Rect& selection);

// The smallest rectangle holding both; an empty one adds nothing.
Rect unite(const Rect& a, const Rect& b);

}  // namespace vornik
