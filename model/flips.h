#pragma once
// H-Flip and V-Flip: mirror the whole sprite area, the selected rectangle or the floating
// pixels in place. The middle column or row of an odd-sized region stays where it is.

#include "model/editor_state.h"

namespace vornik {

class EditorHost;

void flip_horizontal(EditorState& state, SpriteBank& bank, EditorHost& host);
void flip_vertical(EditorState& state, SpriteBank& bank, EditorHost& host);

}  // namespace vornik
