/*
 * Turns the Select tool's mouse events into selection calls. selection_move_mode links them: a
 * press inside the selection sets it, so later drags move the floating pixels, while after a press
 * outside they stretch a new rectangle.
 */
#include "model/selection_mouse.h"

#include "model/editor_host.h"
#include "model/selection.h"

namespace vornik {

void selection_press(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at,
                     SpritePoint hit) {
    if (selection_hit(state, hit)) {
        if (state.selection_move_mode) {
            // The backdrop from the first grab is kept, since the sprite now has the floating
            // pixels stamped in.
            grab_selection(state, bank, host, at, false);
        } else {
            grab_selection(state, bank, host, at, true);
            state.selection_move_mode = true;
        }
        return;
    }
    // Whatever floats is stamped at its old rectangle before begin_selection overwrites it.
    end_selection(state, bank);
    host.render_canvas(state.current_sprite);
    begin_selection(state, host, at);
}

void selection_drag(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at) {
    if (!state.left_drag) return;
    if (state.selection_move_mode) {
        move_floating(state, bank, host, at);
    } else {
        extend_selection(state, bank, host, at);
    }
}

void selection_release(EditorState& state) {
    // A grabbed selection keeps its place as it is; only a drawn one needs ordering.
    if (!state.selection_move_mode) state.selection.normalize();
}

void selection_double_click(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint hit) {
    if (!selection_hit(state, hit)) return;
    end_selection(state, bank);
    host.render_canvas(state.current_sprite);
}

}  // namespace vornik
