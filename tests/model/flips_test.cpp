/*
 * Tests horizontal and vertical flips of a whole sprite, of a selected rectangle and of floating
 * pixels. Each result is compared with mirrored(), which works out the picture on its own, and the
 * host log and undo count show whether the flip took an undo step. The fixture's mouse helpers
 * make a selection float by grabbing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "model/command_ids.h"
#include "model/flips.h"
#include "model/selection.h"
#include "tests/model/model_fixture.h"

namespace vornik::test {
namespace {

using Flip = void (*)(EditorState&, SpriteBank&, EditorHost&);

// The grid with the region mirrored, computed independently of the code under test.
PixelGrid mirrored(const PixelGrid& grid, const Rect& r, bool horizontal) {
    // Starting from a copy keeps everything outside the region, and reading from grid rather than
    // out avoids picking up pixels already mirrored.
    PixelGrid out = grid;
    for (int m = r.top; m < r.bottom; ++m)
        for (int n = r.left; n < r.right; ++n) {
            // The right edge is exclusive, hence the - 1: with left 3 and right 8, column 3 reads
            // from 7, and the middle column 5 reads from itself.
            const int from_n = horizontal ? r.left + r.right - 1 - n : n;
            const int from_m = horizontal ? m : r.top + r.bottom - 1 - m;
            out.at(n, m) = grid.at(from_n, from_m);
        }
    return out;
}

class FlipTest : public ModelTest {
protected:
    void SetUp() override {
        state.secondary_color = 9;
        original = pixels();
    }
    PixelGrid original;
};

TEST_F(FlipTest, MirrorsTheSpriteAreaOrTheSelectedRectangle) {
    struct Case {
        std::string name;
        Flip flip;
        bool horizontal;
        Rect selection;  // empty: the whole sprite
        Rect region;
    };
    const Case cases[] = {
        {"H whole sprite", flip_horizontal, true, {}, {0, 0, 32, 48}},
        {"V whole sprite", flip_vertical, false, {}, {0, 0, 32, 48}},
        {"H odd width", flip_horizontal, true, {3, 2, 8, 6}, {3, 2, 8, 6}},
        {"V odd height", flip_vertical, false, {3, 2, 8, 7}, {3, 2, 8, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit_pixels() = original;
        state.selection = c.selection;
        const int depth = state.undo_history.undo_count;
        host.log.clear();
        c.flip(state, bank, host);
        EXPECT_EQ(pixels(), mirrored(original, c.region, c.horizontal));
        // A flip of pixels that do not float enables Undo before it redraws, and nothing else
        // reaches the host.
        EXPECT_EQ(host.log, (Log{enable_entry(kCommandUndo), render_entry(kSmallSprite)}));
        EXPECT_EQ(state.undo_history.undo_count, depth + 1);
        EXPECT_EQ(state.selection, c.selection);
        EXPECT_TRUE(invariants());
    }
    // The middle column of the odd-width selection (column 5) kept its place.
    edit_pixels() = original;
    state.selection = Rect{3, 2, 8, 6};
    flip_horizontal(state, bank, host);
    for (int m = 2; m < 6; ++m) EXPECT_EQ(pixels().at(5, m), original.at(5, m));
}

TEST_F(FlipTest, FloatingPixelsAreStampedAfreshOverTheBackdrop) {
    struct Case {
        std::string name;
        Flip flip;
        bool horizontal;
    };
    for (const Case& c : {Case{"H", flip_horizontal, true}, Case{"V", flip_vertical, false}}) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its selection floating, so it is ended before the picture is
        // reset.
        end_selection(state, bank);
        edit_pixels() = original;
        edit_pixels().at(2, 2) = 9;  // see-through once the flip puts it elsewhere
        state.transparent_selection = true;
        // The end point is exclusive: columns 2..4 and rows 2..5.
        drag_select(2, 2, 5, 6);       // 3 x 4
        drag_selection(3, 3, 10, 10);  // to (12, 12)
        const PixelGrid under = state.backdrop;
        const PixelGrid before = state.float_buffer;
        const int depth = state.undo_history.undo_count;

        host.log.clear();
        c.flip(state, bank, host);
        // No undo entry here, and the count below stays put: the grab already took the snapshot
        // that covers the floating edit.
        EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite)}));
        EXPECT_EQ(state.undo_history.undo_count, depth);
        // The float buffer has its own coordinates from (0, 0), so the region is the selection's
        // size, not its place.
        EXPECT_EQ(state.float_buffer, mirrored(before, Rect{0, 0, 3, 4}, c.horizontal));
        EXPECT_EQ(state.selection, (Rect{12, 12, 15, 16}));
        EXPECT_TRUE(state.selection_floating);
        EXPECT_EQ(state.backdrop, under);
        EXPECT_TRUE(invariants());  // backdrop shows through where the flipped pixel is 9
        // The 9 sat at buffer (0, 0). A horizontal flip takes it to (2, 0), which is sprite pixel
        // (14, 12); a vertical one takes it to (0, 3), which is (12, 15).
        const int n = c.horizontal ? 14 : 12;
        const int m = c.horizontal ? 12 : 15;
        EXPECT_EQ(pixels().at(n, m), under.at(n, m));
    }
}

TEST_F(FlipTest, VerticalFlipOfASelectionPartlyOffTheAreaShowsRowsThatWereOff) {
    drag_select(2, 2, 6, 6);
    drag_selection(3, 3, 0, 43);  // rows 45..48: the last one lies below the 48-row area
    const PixelGrid hidden_row = state.float_buffer;
    flip_vertical(state, bank, host);
    // Buffer row 3 was off the sprite at row 48; the flip brings it to buffer row 0, shown at row
    // 45.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixels().at(2 + k, 45), hidden_row.at(k, 3));
    EXPECT_TRUE(invariants());
}

}  // namespace
}  // namespace vornik::test
