#include "model/undo_history.h"

#include <utility>

#include "model/command_ids.h"
#include "model/editor_host.h"
#include "model/editor_state.h"

namespace vornik {

namespace {

// The restored grid replaces whatever was lifted, moved or pasted since the snapshot, so the
// floating pixels are abandoned rather than stamped.
void drop_selection(EditorState& state) {
    if (state.current_tool != Tool::Select) return;
    state.selection.set_empty();
    state.selection_floating = false;
    state.selection_move_mode = false;
}

// Swaps the current sprite's grid with the state at `position` of the history and redraws.
void swap_with(EditorState& state, SpriteBank& bank, EditorHost& host, int position) {
    drop_selection(state);
    std::swap(current_record(state, bank).edit_pixels(), state.undo_history.at(position));
    host.render_canvas(state.current_sprite);
}

}  // namespace

void push_undo(EditorState& state, const SpriteBank& bank, EditorHost& host) {
    host.enable_command(kCommandUndo, true);
    UndoHistory& history = state.undo_history;
    if (history.redo_count > 0) {
        history.redo_count = 0;
        host.enable_command(kCommandRedo, false);
    }
    if (history.undo_count == kUndoLimit) {
        history.first = (history.first + 1) % kUndoLimit;
        history.undo_count -= 1;
    }
    const PixelGrid& pixels = current_record(state, bank).pixels();
    // The ring begins to wrap only once it is full, so a new position is always its end.
    if (history.undo_count == static_cast<int>(history.steps.size())) {
        if (history.steps.empty()) history.steps.reserve(kUndoLimit);
        history.steps.push_back(pixels);
    } else {
        history.at(history.undo_count) = pixels;
    }
    history.undo_count += 1;
}

void reset_undo(EditorState& state, EditorHost& host) {
    UndoHistory& history = state.undo_history;
    history.first = 0;
    history.undo_count = 0;
    host.enable_command(kCommandUndo, false);
    if (history.redo_count > 0) {
        history.redo_count = 0;
        host.enable_command(kCommandRedo, false);
    }
}

void undo(EditorState& state, SpriteBank& bank, EditorHost& host) {
    UndoHistory& history = state.undo_history;
    if (history.undo_count == 0) return;
    history.undo_count -= 1;
    swap_with(state, bank, host, history.undo_count);
    history.redo_count += 1;
    if (history.redo_count == 1) host.enable_command(kCommandRedo, true);
    if (history.undo_count == 0) host.enable_command(kCommandUndo, false);
}

void redo(EditorState& state, SpriteBank& bank, EditorHost& host) {
    UndoHistory& history = state.undo_history;
    if (history.redo_count == 0) return;
    swap_with(state, bank, host, history.undo_count);
    history.undo_count += 1;
    history.redo_count -= 1;
    if (history.undo_count == 1) host.enable_command(kCommandUndo, true);
    if (history.redo_count == 0) host.enable_command(kCommandRedo, false);
}

}  // namespace vornik
