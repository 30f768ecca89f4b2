#pragma once
// What the Select tool does with the mouse. The canvas's mouse handling calls these from its
// own handlers, after its common steps (storing the pointer position, the drag flags, the
// mouse capture, the hit-area test of a press). Points are sprite pixels: `at` the pixel
// under the pointer, `hit` the one the selection's hit test looks at.

#include "model/editor_state.h"
#include "model/sprite_point.h"

namespace vornik {

class EditorHost;

// Left press on the sprite area: grab the selection under the pointer, or drop whatever
// floats and start a new selection at the point.
void selection_press(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at,
                     SpritePoint hit);

// Pointer movement: drags the floating pixels or the selection's corner while left_drag is
// set; otherwise does nothing.
void selection_drag(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at);

// Left release: puts a newly drawn selection in order.
void selection_release(EditorState& state);

// Left double click: over the selection, drops it where it is and removes it.
void selection_double_click(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint hit);

}  // namespace vornik
