#include "model/sprite_change.h"

#include "model/editor_host.h"

namespace vornik {

void reset_sprite_editing(EditorState& state, EditorHost& host) {
    reset_undo(state, host);
    state.selection.set_empty();
    state.selection_floating = false;
    state.selection_move_mode = false;
}

}  // namespace vornik
