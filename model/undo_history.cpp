#include "model/undo_history.h"

#include <algorithm>

#include "model/command_ids.h"
#include "model/editor_host.h"
#include "model/editor_state.h"

namespace vornik {

void push_undo(EditorState& state, const SpriteBank& bank, EditorHost& host) {
    host.enable_command(kCommandUndo, true);
    UndoHistory& history = state.undo_history;
    history.undo_slots[2] = history.undo_slots[1];
    history.undo_slots[1] = history.undo_slots[0];
    history.undo_slots[0] = current_record(state, bank).pixels();
    history.undo_depth = std::min(history.undo_depth + 1, 2);
}

void reset_undo(EditorState& state, EditorHost& host) {
    state.undo_history.undo_depth = -1;
    host.enable_command(kCommandUndo, false);
}

void undo(EditorState& state, SpriteBank& bank, EditorHost& host) {
    UndoHistory& history = state.undo_history;
    if (history.undo_depth < 0) return;

    // The restored grid replaces whatever was lifted, moved or pasted since the snapshot,
    // so the floating pixels are abandoned rather than stamped.
    if (state.current_tool == Tool::Select) {
        state.selection.set_empty();
        state.selection_floating = false;
        state.selection_move_mode = false;
    }

    PixelGrid& pixels = current_record(state, bank).edit_pixels();
    pixels = history.undo_slots[0];
    host.render_canvas(state.current_sprite);

    history.undo_slots[0] = history.undo_slots[1];
    history.undo_slots[1] = history.undo_slots[2];
    history.undo_slots[2] = pixels;  // beyond the valid depth; the next push overwrites it

    history.undo_depth -= 1;
    if (history.undo_depth < 0) host.enable_command(kCommandUndo, false);
}

}  // namespace vornik
