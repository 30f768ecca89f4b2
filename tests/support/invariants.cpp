/*
 * Checks an editing record and the sprite it edits against a list of rules, and returns a gtest
 * result that tells the first one broken. For a floating selection it rebuilds the expected
 * picture from the backdrop and the float buffer, then compares that with the pixels of the sprite
 * record. The order of the checks matters: the selection's size is bounded before the rebuilding,
 * which reads the float buffer at offsets up to that size.
 */
#include "tests/support/invariants.h"

#include <algorithm>

namespace vornik::test {

namespace {

// The right and bottom edges are exclusive: left 0 and right 32 just fit a width of 32.
bool within(const Rect& r, int w, int h) {
    return 0 <= r.left && r.left <= r.right && r.right <= w && 0 <= r.top && r.top <= r.bottom &&
           r.bottom <= h;
}

// What the grid shows while pixels float: a floating pixel covers the sprite pixel under it,
// unless that lies outside the sprite area or the selection is transparent and the floating
// pixel's colour index is the background colour; every other pixel shows the backdrop.
PixelGrid expected_picture(const EditorState& state, const SpriteRecord& record) {
    PixelGrid expected = state.backdrop;
    const Rect& sel = state.selection;
    // Only the part of the selection inside the sprite area is drawn. With sel.left at -3, x
    // starts at 0 and reads column 3 of the float buffer.
    for (int y = std::max(sel.top, 0); y < std::min(sel.bottom, record.height()); ++y) {
        for (int x = std::max(sel.left, 0); x < std::min(sel.right, record.width()); ++x) {
            const std::uint8_t floating = state.float_buffer.at(x - sel.left, y - sel.top);
            // Only the low four bits are compared with the background colour, but the whole byte
            // is copied.
            const bool see_through = state.transparent_selection && (floating & 0x0F) == state.secondary_color;
            if (!see_through) expected.at(x, y) = floating;
        }
    }
    return expected;
}

testing::AssertionResult floating_picture_holds(const EditorState& state, const SpriteRecord& record) {
    const PixelGrid expected = expected_picture(state, record);
    const PixelGrid& shown = record.pixels();
    if (shown == expected) return testing::AssertionSuccess();
    // The first differing byte, counted row by row: index kWidth + 3 is pixel (3, 1).
    const auto at = static_cast<int>(std::mismatch(shown.bytes.begin(), shown.bytes.end(), expected.bytes.begin()).first - shown.bytes.begin());
    return testing::AssertionFailure() << "pixel (" << at % PixelGrid::kWidth << ", " << at / PixelGrid::kWidth
                                       << ") of the floating picture is " << int{shown.bytes[static_cast<std::size_t>(at)]}
                                       << ", not " << int{expected.bytes[static_cast<std::size_t>(at)]};
}

}  // namespace

testing::AssertionResult invariants_hold(const EditorState& state, const SpriteBank& bank) {
    const SpriteRecord& record = current_record(state, bank);
    const Rect& sel = state.selection;

    if (state.selection_floating != state.selection_move_mode)
        return testing::AssertionFailure() << "floating and move mode differ";
    // A floating selection may hang over the edge, which is why only a resting one is held to the
    // sprite area.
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
    // Undo and redo steps share one list, so their sum is bounded by its length; the list may also
    // be longer than that sum.
    if (history.undo_count < 0 || history.redo_count < 0 ||
        history.undo_count + history.redo_count > static_cast<int>(history.steps.size()) ||
        history.steps.size() > static_cast<std::size_t>(kUndoLimit))
        return testing::AssertionFailure() << "undo history out of range";
    return testing::AssertionSuccess();
}

}  // namespace vornik::test
