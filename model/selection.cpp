/*
 * Keeps the selection rectangle and its floating pixels in EditorState and works them into the
 * current sprite. Grabbing lifts the pixels into float_buffer, leaving secondary_color behind;
 * each move then copies the backdrop over the sprite and stamps the buffer at the new place. The
 * backdrop must hold the sprite without the floating pixels, or moves would leave copies of them
 * behind.
 */
#include "model/selection.h"

#include <algorithm>

#include "model/editor_host.h"

namespace vornik {

bool selection_hit(const EditorState& state, SpritePoint hit) {
    return state.selection.contains(hit.column, hit.row);
}

void begin_selection(EditorState& state, EditorHost& host, SpritePoint at) {
    state.selection = Rect{at.column, at.row, at.column, at.row};
    host.render_canvas(state.current_sprite);
}

void extend_selection(EditorState& state, const SpriteBank& bank, EditorHost& host, SpritePoint at) {
    const SpriteRecord& record = current_record(state, bank);
    // Right is exclusive, so it may equal the width: in a sprite 32 wide, column 40 gives 32 and
    // column -3 gives 0.
    state.selection.right = std::max(std::min(at.column, record.width()), 0);
    state.selection.bottom = std::max(std::min(at.row, record.height()), 0);
    host.render_canvas(state.current_sprite);
}

void grab_selection(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at,
                    bool take_backdrop) {
    // Pressing column 12 with left at 10 stores 2; a later move to column 20 then puts left at 18.
    state.anchor_x = at.column - state.selection.left;
    state.anchor_y = at.row - state.selection.top;

    const bool lifting = !state.selection_floating;
    if (lifting) {
        push_undo(state, bank, host);
        lift_selection(state, bank);
    }
    // When the grab lifts, this must fall between lift and stamp, while the area holds only the
    // background.
    if (take_backdrop) state.backdrop = current_record(state, bank).pixels();
    // Put the lifted pixels straight back: a grab alone changes no pixel.
    if (lifting) stamp_floating(state, bank);
}

void lift_selection(EditorState& state, SpriteBank& bank) {
    // Un-normalised, the width or height would be negative and the loops would lift nothing.
    state.selection.normalize();
    // A selection that does not float lies inside the sprite area.
    PixelGrid& pixels = current_record(state, bank).edit_pixels();
    const Rect& sel = state.selection;
    const auto background = static_cast<std::uint8_t>(state.secondary_color);
    for (int i = 0; i < sel.height(); ++i) {
        for (int k = 0; k < sel.width(); ++k) {
            state.float_buffer.at(k, i) = pixels.at(sel.left + k, sel.top + i);
            pixels.at(sel.left + k, sel.top + i) = background;
        }
    }
    state.selection_floating = true;
}

void lift_pixels(EditorState& state, const PixelGrid& pixels, int width, int height) {
    for (int i = 0; i < height; ++i) {
        for (int k = 0; k < width; ++k) state.float_buffer.at(k, i) = pixels.at(k, i);
    }
    state.selection = Rect{0, 0, width, height};
    state.selection_floating = true;
}

void stamp_floating(const EditorState& state, SpriteBank& bank) {
    SpriteRecord& record = current_record(state, bank);
    PixelGrid& pixels = record.edit_pixels();
    const Rect& sel = state.selection;
    for (int j = 0; j < sel.height(); ++j) {
        const int m = sel.top + j;
        if (m < 0 || m >= record.height()) continue;
        for (int k = 0; k < sel.width(); ++k) {
            const int n = sel.left + k;
            if (n < 0 || n >= record.width()) continue;
            const std::uint8_t p = state.float_buffer.at(k, j);
            // Only the low four bits count: with secondary_color 3, a pixel of 0x13 is skipped as
            // well as 0x03.
            if (state.transparent_selection && (p & 0x0F) == state.secondary_color) continue;
            pixels.at(n, m) = p;
        }
    }
}

void move_floating(EditorState& state, SpriteBank& bank, EditorHost& host, SpritePoint at) {
    const int left = at.column - state.anchor_x;
    const int top = at.row - state.anchor_y;
    current_record(state, bank).edit_pixels() = state.backdrop;
    Rect& sel = state.selection;
    // The new rectangle is built in full before the assignment, so width and height still come
    // from the old one.
    sel = Rect{left, top, left + sel.width(), top + sel.height()};
    stamp_floating(state, bank);
    host.render_canvas(state.current_sprite);
}

void drop_floating(EditorState& state, SpriteBank& bank) {
    stamp_floating(state, bank);
    state.selection_floating = false;
    state.selection_move_mode = false;
}

void end_selection(EditorState& state, SpriteBank& bank) {
    // Dropping needs the rectangle to know where to stamp, so emptying it comes second.
    if (state.selection_floating) drop_floating(state, bank);
    state.selection.set_empty();
}

void set_transparent_selection(EditorState& state, SpriteBank& bank, EditorHost& host,
                               bool ticked) {
    state.transparent_selection = ticked;
    if (!state.selection_floating) return;
    // Stamping alone could not remove pixels that were drawn while the box was unticked.
    current_record(state, bank).edit_pixels() = state.backdrop;
    stamp_floating(state, bank);
    host.render_canvas(state.current_sprite);
}

}  // namespace vornik
