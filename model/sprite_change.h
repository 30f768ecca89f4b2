#pragma once
// What selecting another sprite does to the editing model.

#include "model/editor_state.h"

namespace vornik {

class EditorHost;

// Called after current_sprite has been set to the new sprite: empties the undo history
// (greying Undo) and ends the selection without stamping. Floating pixels stay in the
// sprite being left, where they were last stamped; nothing is written into the new one.
// A drag in progress ends here too: the button's later moves draw nothing.
void reset_sprite_editing(EditorState& state, EditorHost& host);

}  // namespace vornik
