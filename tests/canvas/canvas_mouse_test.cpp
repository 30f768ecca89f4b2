/*
 * Sends presses, moves, releases and double clicks to the canvas handlers and checks what each
 * leaves behind: pixels, drag flags, undo depth and the calls logged by the fake host. The fixture
 * turns sprite pixels into client points, except where a test needs a point off the sprite and
 * passes raw coordinates. Tests start on a blank sprite with colour 1 on the left button and 2 on
 * the right. The host log keeps growing, so it is cleared before a step whose calls are compared
 * whole.
 */
#include "canvas/canvas_mouse.h"

#include <gtest/gtest.h>

#include "tests/canvas/canvas_fixture.h"

namespace vornik::test {
namespace {

using Log = std::vector<std::string>;

using CanvasMouseTest = PaintingTest;

TEST_F(CanvasMouseTest, ALeftPressOffTheSpriteOnlyHidesThePicker) {
    select(kSmallSprite);
    // The small sprite covers client 2..129 by 2..193, so these points lie just before its corner,
    // just past its right edge (2 + 4 * 32 = 130) and just past its bottom (2 + 4 * 48 = 194).
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{130, 50}, std::pair{50, 194}}) {
        use(Tool::Pencil);
        canvas_left_press(canvas, x, y);
        EXPECT_EQ(host.log, Log{"hide picker"}) << x << "," << y;
        EXPECT_EQ(undo_count(), 0);
        EXPECT_FALSE(state.left_drag);
        host.log.clear();
    }
    // The right button has no hit test: (1, 1) paints pixel (0, 0).
    canvas_right_press(canvas, 1, 1);
    EXPECT_EQ(pixels().at(0, 0), 2);
}

TEST_F(CanvasMouseTest, APencilPressStoresASnapshotCapturesAndPaints) {
    use(Tool::Pencil);
    press(3, 4);
    EXPECT_EQ(host.log, (Log{"hide picker", enable_entry(kCommandUndo), "capture", "render 18"}));
    EXPECT_EQ(undo_count(), 1);
    EXPECT_TRUE(host.is_command_enabled(kCommandUndo));
    EXPECT_TRUE(state.left_drag);
    EXPECT_EQ(pixels().at(3, 4), 1);
    release();
    EXPECT_FALSE(state.left_drag);
    EXPECT_EQ(host.log.back(), "release");
}

TEST_F(CanvasMouseTest, TheSecondPressOfADoubleClickPaintsNothing) {
    use(Tool::Pencil);
    press(3, 4);
    release();
    // A copy, since pixels() returns a reference that would follow later changes and make the
    // comparison empty.
    const PixelGrid after_first = pixels();
    const int depth = undo_count();
    host.log.clear();
    canvas_left_double_click(canvas);
    EXPECT_EQ(pixels(), after_first);
    EXPECT_EQ(undo_count(), depth);
    EXPECT_FALSE(state.left_drag);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(CanvasMouseTest, PressesThatChangeNoPixelStillStoreTheirSnapshot) {
    struct Case {
        Tool tool;
        bool right_button;
        int snapshots;
    };
    // Of these four only the left press of Select stores nothing, as it starts a selection rather
    // than an edit.
    for (const Case c : {Case{Tool::Select, true, 1}, Case{Tool::Eyedropper, true, 1},
                         Case{Tool::Eyedropper, false, 1}, Case{Tool::Select, false, 0}}) {
        use(c.tool);
        state.undo_history = {};
        const PixelGrid before = pixels();
        if (c.right_button) {
            right_press(3, 3);
            right_release();
        } else {
            press(3, 3);
            release();
        }
        EXPECT_EQ(undo_count(), c.snapshots)
            << static_cast<int>(c.tool) << " " << c.right_button;
        EXPECT_EQ(pixels(), before);
    }
    // A right press below the canvas with the fill tool stores one and paints nothing.
    use(Tool::Fill);
    state.undo_history = {};
    const PixelGrid before = pixels();
    // Row (360 - 2) / 4 = 89 lies below the 80 rows of the grid.
    canvas_right_press(canvas, 100, 360);
    EXPECT_EQ(undo_count(), 1);
    EXPECT_EQ(pixels(), before);
}

TEST_F(CanvasMouseTest, TheLaterPressDecidesTheColourAndEitherReleaseEndsTheCapture) {
    use(Tool::Pencil);
    press(1, 1);
    right_press(5, 1);
    EXPECT_FALSE(state.left_drag);
    EXPECT_TRUE(state.right_drag);
    // Draws on from the right press at column 5, giving 2 in columns 5 to 8; the left press leaves
    // its single 1 in column 1.
    move(8, 1);
    EXPECT_EQ(grid_table(0, 1, 10, 2), std::vector<std::string>{".1...2222."});
    host.log.clear();
    release();
    EXPECT_EQ(host.log, Log{"release"});
    EXPECT_TRUE(state.right_drag);
}

TEST_F(CanvasMouseTest, TheLineSizeIsReadAtThePress) {
    use(Tool::Pencil);
    press(5, 5);
    // Set after the press, so the stroke stays one pixel thick and rows 4 and 6 stay blank.
    host.line_size_value = 3;
    move(8, 5);
    release();
    EXPECT_EQ(grid_table(4, 4, 10, 7), (std::vector<std::string>{"......", ".1111.", "......"}));
}

TEST_F(CanvasMouseTest, TheSelectToolIsHandedToTheModel) {
    use(Tool::Select);
    drag({{3, 3}, {7, 6}});
    EXPECT_EQ(state.selection, (Rect{3, 3, 7, 6}));
    EXPECT_EQ(undo_count(), 0);
    canvas_mouse_move(canvas, 4 * 4, 4 * 4);  // selection_hit divides without the origin
    // Takes no point of its own; the move above has put the pointer at 16 / 4 = 4, inside the
    // selection in both directions.
    canvas_left_double_click(canvas);
    EXPECT_TRUE(state.selection.empty());
}

}  // namespace
}  // namespace vornik::test
