#pragma once
// What the painting tools do on the current sprite. Each draws one figure on the sprite
// surface with the pen and brush chosen at the press, then reads the whole surface back into
// the sprite's grid. Points are sprite pixels; button 0 is the left, 1 the right.

#include "canvas/canvas.h"
#include "model/sprite_point.h"

namespace vornik {

// Sets the surface's pen and brush for the current tool in the button's colour: the line
// size box gives the pen width, the fill mode the shapes' brush.
void select_drawing_tools(Canvas& canvas, int button);

// One pencil segment from the anchor to the pixel, whose own pixel gets the
// button's colour; then renders. A pixel off the sprite area draws nothing.
void pencil_step(Canvas& canvas, SpritePoint at, int button);

// Fills the region of the index at the pixel with the brush, then renders.
void flood_fill_at(Canvas& canvas, SpritePoint at);

// The shape's first corner and the backdrop it is redrawn over.
void begin_shape(Canvas& canvas, SpritePoint at);

// Redraws the shape from the backdrop up to the pixel; does not render.
void drag_shape(Canvas& canvas, SpritePoint at);

// Over the sprite area: the index at the pixel becomes the button's drawing colour.
void pick_color(Canvas& canvas, SpritePoint at, int button);

}  // namespace vornik
