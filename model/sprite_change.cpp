#include "model/sprite_change.h"

#include "model/editor_host.h"

namespace vornik {

void reset_sprite_editing(EditorState& state, EditorHost& host) {
    reset_undo(state, host);
    state.selection.set_empty();
    state.selection_floating = false;
    state.selection_move_mode = false;
    // A stroke or shape held over the sprite being left would go on from its anchor and
    // backdrop, and so paint the old picture into the new sprite.
    state.left_drag = false;
    state.right_drag = false;
}

}  // namespace vornik
