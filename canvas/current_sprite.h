#pragma once
// Making a sprite current, as the window does it less its own controls.

#include "canvas/canvas.h"

namespace vornik {

// Makes sprite n (0..1143) current: empty undo history, no selection, the canvas shown, the
// sprite's palette read from the open image into current_palette and both colour indicators
// repainted in it.
void select_sprite(Canvas& canvas, int n);

}  // namespace vornik
