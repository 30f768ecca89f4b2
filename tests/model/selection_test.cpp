/*
 * Tests the life of a selection: drawn with the mouse, lifted by a grab, moved, and dropped by a
 * press elsewhere, a double click or a tool choice. The fixture's press, move and release drive
 * the selection code, and the results are read from the state, the sprite's pixels and the host
 * log. FloatingTest begins with a 4 x 4 selection that is drawn but not yet floating, and
 * invariants() confirms after most steps that picture and state still agree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/selection.h"
#include "model/tool_selection.h"
#include "tests/model/model_fixture.h"

namespace vornik::test {
namespace {

using SelectionTest = ModelTest;

TEST_F(SelectionTest, DrawingASelectionClampsAndNormalisesOnRelease) {
    struct Case {
        std::string name;
        int press_column, press_row, to_column, to_row;
        Rect expected;
    };
    // The small sprite's area is 32 x 48.
    const Case cases[] = {
        {"rightward", 3, 2, 7, 5, {3, 2, 7, 5}},
        {"leftward leaves out the start", 7, 5, 3, 2, {3, 2, 7, 5}},
        {"past the right and bottom", 4, 4, 99, 99, {4, 4, 32, 48}},
        {"to negative pixels", 4, 4, -13, -13, {0, 0, 4, 4}},
        {"a click", 4, 4, 4, 4, {4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        end_selection(state, bank);
        host.log.clear();
        press(c.press_column, c.press_row);
        // Checked before the drag goes on: a press that starts a selection redraws twice and
        // enables no command, so it takes no undo step.
        EXPECT_EQ(host.log, (Log{render_entry(kSmallSprite), render_entry(kSmallSprite)}));
        move(c.to_column, c.to_row);
        release();
        EXPECT_EQ(state.selection, c.expected);
        EXPECT_FALSE(state.selection_floating);
        EXPECT_TRUE(invariants());
    }
}

class FloatingTest : public ModelTest {
protected:
    void SetUp() override {
        // The vacated block is filled with this colour, which is why moved_to() writes 9.
        state.secondary_color = 9;
        original = pixels();
        drag_select(2, 2, 6, 6);  // columns and rows 2..5
    }

    // The picture with the 4 x 4 block lifted from (2, 2) and put down at (left, top).
    PixelGrid moved_to(int left, int top) const {
        // The old place is cleared first and the block drawn second, so where the two overlap the
        // block wins. Its pixels come from original, which the clearing does not touch.
        PixelGrid expected = original;
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) expected.at(2 + k, 2 + j) = 9;
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                const int n = left + k;
                const int m = top + j;
                // Pixels off the 32 x 48 area are skipped: with left 30, columns 30 and 31 are
                // drawn and 32 and 33 are not.
                if (n >= 0 && n < 32 && m >= 0 && m < 48) expected.at(n, m) = original.at(2 + k, 2 + j);
            }
        return expected;
    }

    PixelGrid original;
};

TEST_F(FloatingTest, GrabbingChangesNothingButTakesASnapshot) {
    press(3, 3);
    release();
    // The lifted pixels are stamped back where they came from, so the grab itself cannot be seen.
    EXPECT_EQ(pixels(), original);
    EXPECT_EQ(state.undo_history.undo_count, 1);
    EXPECT_TRUE(state.selection_floating);
    EXPECT_TRUE(invariants());

    press(3, 3);  // grabbing a floating selection takes no second snapshot
    move(5, 4);
    EXPECT_EQ(state.undo_history.undo_count, 1);
    // The pointer went from (3, 3) to (5, 4), so the selection shifts by (2, 1) from (2, 2).
    EXPECT_EQ(state.selection, (Rect{4, 3, 8, 7}));
    EXPECT_EQ(pixels(), moved_to(4, 3));
    EXPECT_EQ(host.rendered.back(), pixels());
    EXPECT_TRUE(invariants());
}

TEST_F(FloatingTest, MovedPartlyOffAndBackShowsAllItsPixels) {
    drag_selection(3, 3, 28, 0);  // left 30: two of its four columns lie inside
    EXPECT_EQ(state.selection, (Rect{30, 2, 34, 6}));
    EXPECT_EQ(pixels(), moved_to(30, 2));
    EXPECT_TRUE(invariants());

    // The grab must hit a column still on the sprite, here 31. Moving by (-26, 1) takes the corner
    // from (30, 2) to (4, 3), and the two hidden columns come back because the float buffer kept
    // them.
    drag_selection(31, 3, -26, 1);
    EXPECT_EQ(state.selection, (Rect{4, 3, 8, 7}));
    EXPECT_EQ(pixels(), moved_to(4, 3));
    EXPECT_TRUE(invariants());
}

TEST_F(FloatingTest, MovedWhollyOffIsDroppedByTheNextPressAndWritesNothing) {
    press(3, 3);
    // The pointer moves by -18 both ways, and 2 - 18 = -16.
    move(-15, -15);  // the selection's top-left goes to column and row -16
    release();
    EXPECT_EQ(state.selection, (Rect{-16, -16, -12, -12}));
    const PixelGrid vacated = pixels();
    EXPECT_EQ(vacated, moved_to(-16, -16));

    // A press outside the floating selection drops it and starts a new, empty one at the pointer.
    // The undo count stays at 1, as the drop shares the grab's snapshot.
    press(10, 10);
    EXPECT_FALSE(state.selection_floating);
    EXPECT_EQ(state.selection, (Rect{10, 10, 10, 10}));
    EXPECT_EQ(pixels(), vacated);
    EXPECT_EQ(state.undo_history.undo_count, 1);
    release();
    EXPECT_TRUE(invariants());
}

TEST_F(FloatingTest, DoubleClickDropsTheSelectionWhereItIs) {
    press(3, 3);
    release();
    // Uses the pointer left at (3, 3) by the press, which is inside the selection.
    double_click();
    release();
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.selection_floating);
    EXPECT_EQ(pixels(), original);
    EXPECT_EQ(host.rendered.back(), original);
    EXPECT_TRUE(invariants());
}

TEST_F(FloatingTest, DoubleClickOutsideTheSelectionDoesNothing) {
    // Only places the pointer outside the selection, with no button down; the log is cleared
    // afterwards so that it shows the double click alone.
    move(20, 20);
    host.log.clear();
    double_click();
    EXPECT_EQ(state.selection, (Rect{2, 2, 6, 6}));
    EXPECT_TRUE(host.log.empty());
}

TEST_F(FloatingTest, ChangedSecondaryColourTakesEffectAtTheNextStamp) {
    struct Case {
        std::string name;
        std::function<void()> stamp;
        int column;  // where the floating pixel of the old background colour ends up
    };
    // Each action stamps the floating pixels again. The move shifts the block one column, from 10
    // to 11, while the other two stamp it in place.
    const Case cases[] = {
        {"move", [&] { drag_selection(11, 3, 1, 0); }, 11},
        {"check box", [&] { set_transparent_selection(state, bank, host, true); }, 10},
        {"drop", [&] { select_tool(state, bank, host, Tool::Select); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        end_selection(state, bank);
        edit_pixels() = original;
        edit_pixels().at(2, 2) = 9;  // the old background colour, see-through while floating
        state.secondary_color = 9;
        set_transparent_selection(state, bank, host, true);
        drag_select(2, 2, 6, 6);
        drag_selection(3, 3, 8, 0);  // to columns 10..13
        // The 9 matches the secondary colour and is not drawn, so the sprite's own pixel shows;
        // the pattern gives (10 + 3 * 2) % 16 = 0 there.
        EXPECT_EQ(pixels().at(10, 2), original.at(10, 2));
        EXPECT_TRUE(invariants());

        state.secondary_color = 4;
        EXPECT_EQ(pixels().at(10, 2), original.at(10, 2)) << "no change before the stamp";
        c.stamp();
        // With 4 as the see-through colour, the 9 no longer matches and is drawn.
        EXPECT_EQ(pixels().at(c.column, 2), 9);
        EXPECT_TRUE(invariants());
    }
}

TEST_F(FloatingTest, CheckBoxWithoutAFloatingSelectionOnlySetsTheFlag) {
    host.log.clear();
    set_transparent_selection(state, bank, host, true);
    EXPECT_TRUE(state.transparent_selection);
    // Nothing floats, so there is nothing to stamp again and no redraw is asked for.
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(pixels(), original);
}

}  // namespace
}  // namespace vornik::test
