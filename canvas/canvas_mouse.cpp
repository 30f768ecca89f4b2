/*
 * Turns mouse events into tool actions. A press records which button is dragging, captures the
 * mouse and lets start_tool make the first step; moves carry the drag on, and a release ends it.
 * The drag flags in EditorState link these calls. Only canvas_mouse_move stores the pointer
 * position, and the selection's press and double click are tested against that stored position, so
 * a move to the spot has to arrive before them.
 */
#include "canvas/canvas_mouse.h"

#include "canvas/canvas_mapping.h"
#include "canvas/canvas_view.h"
#include "canvas/drawing_tools.h"
#include "canvas/tool_traits.h"
#include "model/selection_mouse.h"
#include "model/undo_history.h"

namespace vornik {
namespace {

// These numbers are also the `which` of set_drawing_color, 0 for primary and 1 for secondary, so
// the eyedropper can pass its button straight on.
constexpr int kLeft = 0;
constexpr int kRight = 1;

// The pixel the selection's hit test looks at: the last stored pointer position's.
SpritePoint stored_hit_point(const Canvas& canvas) {
    return selection_hit_point(canvas.mouse_x, canvas.mouse_y);
}

// What a press of either button does with the tool, once the drag has begun.
void start_tool(Canvas& canvas, SpritePoint at, int button) {
    EditorState& state = canvas.state;
    switch (state.current_tool) {
        case Tool::Pencil:
            // With the anchor on the pressed pixel, the first pencil step does not draw a line
            // from the end of the previous stroke.
            state.anchor_x = at.column;
            state.anchor_y = at.row;
            select_drawing_tools(canvas, button);
            pencil_step(canvas, at, button);
            return;
        case Tool::Fill:
            select_drawing_tools(canvas, button);
            flood_fill_at(canvas, at);
            return;
        case Tool::Line:
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::RoundRect:
            // The pen and brush chosen here serve the whole drag; begin_shape draws nothing, so
            // the shape first appears at the next move.
            select_drawing_tools(canvas, button);
            begin_shape(canvas, at);
            return;
        case Tool::Select:
            if (button == kLeft) {
                selection_press(state, canvas.bank, canvas.host, at, stored_hit_point(canvas));
            }
            return;
        case Tool::Eyedropper:
            pick_color(canvas, at, button);
            return;
    }
}

}  // namespace

void canvas_left_press(Canvas& canvas, int x, int y) {
    EditorState& state = canvas.state;
    canvas.host.hide_picker();
    if (!in_hit_area(state, canvas.bank, x, y)) return;
    // The snapshot has to come before start_tool, which may already change pixels.
    if (tool_traits(state.current_tool).left_press_snapshot) push_undo(state, canvas.bank, canvas.host);
    // Only one button drags at a time: pressing the second one takes the drag over from the first.
    state.left_drag = true;
    state.right_drag = false;
    canvas.host.capture_mouse();
    start_tool(canvas, sprite_point(x, y), kLeft);
}

void canvas_right_press(Canvas& canvas, int x, int y) {
    EditorState& state = canvas.state;
    push_undo(state, canvas.bank, canvas.host);
    state.right_drag = true;
    state.left_drag = false;
    canvas.host.capture_mouse();
    // No hit test comes before this, so the point may lie outside the sprite; pencil_step and
    // pick_color check it themselves.
    start_tool(canvas, sprite_point(x, y), kRight);
}

void canvas_mouse_move(Canvas& canvas, int x, int y) {
    EditorState& state = canvas.state;
    canvas.mouse_x = x;
    canvas.mouse_y = y;
    const SpritePoint at = sprite_point(x, y);
    // Gives kRight also when no button is held, which is why the uses below test `dragging` first.
    const int button = state.left_drag ? kLeft : kRight;
    const bool dragging = state.left_drag || state.right_drag;
    switch (state.current_tool) {
        case Tool::Pencil:
            if (dragging) pencil_step(canvas, at, button);
            return;
        case Tool::Fill:
            return;
        case Tool::Line:
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::RoundRect:
            if (!dragging) return;
            drag_shape(canvas, at);
            // drag_shape changes the surface and the record but asks for no render, unlike
            // pencil_step.
            canvas.host.render_canvas(state.current_sprite);
            return;
        case Tool::Select:
            if (state.left_drag) selection_drag(state, canvas.bank, canvas.host, at);
            return;
        case Tool::Eyedropper:
            if (dragging) pick_color(canvas, at, button);
            return;
    }
}

void canvas_left_release(Canvas& canvas) {
    EditorState& state = canvas.state;
    state.left_drag = false;
    canvas.host.release_mouse();
    // The drawing tools need no finishing step, as their pixels were written to the record during
    // the press and the moves.
    if (state.current_tool == Tool::Select) selection_release(state);
}

void canvas_right_release(Canvas& canvas) {
    canvas.state.right_drag = false;
    canvas.host.release_mouse();
}

void canvas_left_double_click(Canvas& canvas) {
    if (canvas.state.current_tool == Tool::Select) {
        selection_double_click(canvas.state, canvas.bank, canvas.host, stored_hit_point(canvas));
    }
}

}  // namespace vornik
