/*
 * Checks the rules that tie an EditorState to the current sprite, for tests to call after each
 * step. The checks run in order and the first broken rule is returned as a failure with its
 * message. For a floating selection the whole picture is rebuilt from the backdrop and the float
 * buffer and compared with the record.
 */
#include "tests/model/invariants.h"

namespace vornik::test {

namespace {

// Edges may touch the bounds, as right and bottom are exclusive, and zero-size rectangles pass.
bool within(const Rect& r, int w, int h) {
    return 0 <= r.left && r.left <= r.right && r.right <= w && 0 <= r.top && r.top <= r.bottom &&
           r.bottom <= h;
}

// The sprite as it must look: backdrop with the floating pixels stamped at the selection.
PixelGrid expected_floating_picture(const EditorState& state, const SpriteRecord& record) {
    PixelGrid picture = state.backdrop;
    const Rect& sel = state.selection;
    for (int j = 0; j < sel.height(); ++j) {
        for (int k = 0; k < sel.width(); ++k) {
            const int n = sel.left + k;
            const int m = sel.top + j;
            // A floating selection may hang over the edge; those pixels stay in the buffer but are
            // not drawn.
            if (n < 0 || m < 0 || n >= record.width() || m >= record.height()) continue;
            const std::uint8_t p = state.float_buffer.at(k, j);
            // Just the low four bits are compared with the secondary colour, so 0x19 counts as 9,
            // yet a stamped pixel keeps its whole byte.
            if (state.transparent_selection && (p & 0x0F) == state.secondary_color) continue;
            picture.at(n, m) = p;
        }
    }
    return picture;
}

}  // namespace

testing::AssertionResult invariants_hold(const EditorState& state, const SpriteBank& bank) {
    const SpriteRecord& record = current_record(state, bank);
    const Rect& sel = state.selection;

    if (state.selection_floating != state.selection_move_mode)
        return testing::AssertionFailure() << "floating and move mode differ";
    if (!state.selection_floating && !sel.empty() && !within(sel, record.width(), record.height()))
        return testing::AssertionFailure() << "a selection that does not float leaves the sprite area";
    if (state.selection_floating) {
        // This comes before the picture check, which would otherwise read past the float buffer's
        // grid.
        if (sel.empty() || sel.width() > PixelGrid::kWidth || sel.height() > PixelGrid::kHeight)
            return testing::AssertionFailure() << "floating selection of a bad size";
        if (record.pixels != expected_floating_picture(state, record))
            return testing::AssertionFailure() << "sprite is not the backdrop with the floating pixels";
    }
    const Rect& clip = state.clip_rect;
    if (!(clip == Rect{}) &&
        !(clip.left == 0 && clip.top == 0 && clip.right >= 1 && clip.right <= PixelGrid::kWidth &&
          clip.bottom >= 1 && clip.bottom <= PixelGrid::kHeight))
        return testing::AssertionFailure() << "clip_rect is neither empty nor (0, 0, w, h)";
    // Even a selection that does not float must be gone once another tool is current.
    if (state.current_tool != Tool::Select && (!sel.empty() || state.selection_floating))
        return testing::AssertionFailure() << "a selection outlives the Select tool";
    if (state.undo_history.undo_depth < -1 || state.undo_history.undo_depth > 2)
        return testing::AssertionFailure() << "undo depth out of range";
    return testing::AssertionSuccess();
}

}  // namespace vornik::test
