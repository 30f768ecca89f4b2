/*
 * Mirrors pixels in place by swapping pairs from the outer edges inward. Both public functions go
 * through flip(), where edit_target() chooses the whole sprite, the selected part of it or
 * float_buffer. The floating case rebuilds the sprite from the backdrop and a new stamp.
 */
#include "model/flips.h"

#include <utility>

#include "model/edit_target.h"
#include "model/editor_host.h"
#include "model/selection.h"

namespace vornik {

namespace {

enum class Mirror { Horizontal, Vertical };

void mirror_region(PixelGrid& grid, const Rect& region, Mirror mirror) {
    if (mirror == Mirror::Horizontal) {
        for (int m = region.top; m < region.bottom; ++m) {
            // With left 2 and right 7, columns 2 and 6 swap, then 3 and 5; at 4 the two meet and
            // the loop stops.
            for (int a = region.left, b = region.right - 1; a < b; ++a, --b) {
                std::swap(grid.at(a, m), grid.at(b, m));
            }
        }
    } else {
        for (int a = region.top, b = region.bottom - 1; a < b; ++a, --b) {
            for (int n = region.left; n < region.right; ++n) std::swap(grid.at(n, a), grid.at(n, b));
        }
    }
}

void flip(EditorState& state, SpriteBank& bank, EditorHost& host, Mirror mirror) {
    SpriteRecord& record = current_record(state, bank);
    const Rect& sel = state.selection;
    switch (edit_target(state)) {
        case EditTarget::WholeSprite:
            // The snapshot must come before the pixels change.
            push_undo(state, bank, host);
            mirror_region(record.edit_pixels(), Rect{0, 0, record.width(), record.height()}, mirror);
            break;
        case EditTarget::Floating:
            // The floating pixels keep their place and are stamped afresh over the backdrop.
            mirror_region(state.float_buffer, Rect{0, 0, sel.width(), sel.height()}, mirror);
            // Without the backdrop, the old orientation would show through wherever a transparent
            // stamp skips a pixel.
            record.edit_pixels() = state.backdrop;
            stamp_floating(state, bank);
            break;
        case EditTarget::Rectangle:
            push_undo(state, bank, host);
            mirror_region(record.edit_pixels(), sel, mirror);
            break;
    }
    host.render_canvas(state.current_sprite);
}

}  // namespace

void flip_horizontal(EditorState& state, SpriteBank& bank, EditorHost& host) {
    flip(state, bank, host, Mirror::Horizontal);
}

void flip_vertical(EditorState& state, SpriteBank& bank, EditorHost& host) {
    flip(state, bank, host, Mirror::Vertical);
}

}  // namespace vornik
