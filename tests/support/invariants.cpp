#include "tests/support/invariants.h"

namespace vornik::test {

namespace {

bool within(const Rect& r, int w, int h) {
    return 0 <= r.left && r.left <= r.right && r.right <= w && 0 <= r.top && r.top <= r.bottom &&
           r.bottom <= h;
}

// Each grid pixel on its own: a floating pixel covers the sprite pixel under it, unless
// that lies outside the sprite area or the selection is transparent and the floating pixel's
// colour index is the background colour; every other pixel shows the backdrop.
std::uint8_t expected_pixel(const EditorState& state, const SpriteRecord& record, int x, int y) {
    const Rect& sel = state.selection;
    const bool in_area = x < record.width() && y < record.height();
    if (in_area && sel.contains(x, y)) {
        const std::uint8_t floating = state.float_buffer.at(x - sel.left, y - sel.top);
        const bool see_through = state.transparent_selection && (floating & 0x0F) == state.secondary_color;
        if (!see_through) return floating;
    }
    return state.backdrop.at(x, y);
}

testing::AssertionResult floating_picture_holds(const EditorState& state, const SpriteRecord& record) {
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        for (int x = 0; x < PixelGrid::kWidth; ++x) {
            const int expected = expected_pixel(state, record, x, y);
            const int shown = record.pixels().at(x, y);
            if (shown != expected) {
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") of the floating picture is "
                                                   << shown << ", not " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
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
        if (sel.empty() || sel.width() > PixelGrid::kWidth || sel.height() > PixelGrid::kHeight)
            return testing::AssertionFailure() << "floating selection of a bad size";
        if (auto picture = floating_picture_holds(state, record); !picture) return picture;
    }
    const Rect& clip = state.clip_rect;
    if (!(clip == Rect{}) &&
        !(clip.left == 0 && clip.top == 0 && clip.right >= 1 && clip.right <= PixelGrid::kWidth &&
          clip.bottom >= 1 && clip.bottom <= PixelGrid::kHeight))
        return testing::AssertionFailure() << "clip_rect is neither empty nor (0, 0, w, h)";
    if (state.current_tool != Tool::Select && (!sel.empty() || state.selection_floating))
        return testing::AssertionFailure() << "a selection outlives the Select tool";
    const UndoHistory& history = state.undo_history;
    if (history.undo_count < 0 || history.redo_count < 0 ||
        history.undo_count + history.redo_count > static_cast<int>(history.steps.size()) ||
        history.steps.size() > static_cast<std::size_t>(kUndoLimit))
        return testing::AssertionFailure() << "undo history out of range";
    return testing::AssertionSuccess();
}

}  // namespace vornik::test
