/*
 * Runs each tool through the mouse handlers, as a user's drag would, and reads the result back
 * from the sprite's grid as small text tables. A press stores an undo snapshot and starts the
 * tool, moves draw or redraw, and the release ends the drag. Left draws with colour 1 and right
 * with 2 unless a test changes them. Pixels set directly in the grid must be rendered before a
 * tool runs, since the tools paint on the canvas surface and the grid is read back from it.
 */
#include "canvas/drawing_tools.h"

#include <gtest/gtest.h>

#include "canvas/drawing_color.h"
#include "model/selection.h"
#include "model/tool_selection.h"
#include "tests/canvas/canvas_fixture.h"

namespace vornik::test {
namespace {

using Table = std::vector<std::string>;

using DrawingToolsTest = PaintingTest;

TEST_F(DrawingToolsTest, APencilStrokeThatLeavesTheSpriteJoinsWhereItComesBack) {
    select(kSmallSprite);  // 32 x 48
    fill_grid(0);
    use(Tool::Pencil);
    // Columns from 32 up are off the sprite, so both points at column 40 paint nothing and do not
    // move the stroke's start. Coming back at (6, 6) draws a line from the last inside point, (4,
    // 2): column 5 in rows 3 and 4, column 6 in rows 5 and 6.
    drag({{2, 2}, {4, 2}, {40, 2}, {40, 6}, {6, 6}});
    EXPECT_EQ(grid_table(0, 0, 8, 8), (Table{"........", "........", "..111...", ".....1..",
                                             ".....1..", "......1.", "......1.", "........"}));
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Covers the rest of the 64 x 80 grid, including the part beyond the 32 x 48 sprite,
            // where a stray stroke would otherwise go unseen.
            if (x >= 8 || y >= 8) {
                ASSERT_EQ(pixels().at(x, y), 0) << x << "," << y;
            }
        }
    }
}

TEST_F(DrawingToolsTest, ThePencilTakesItsWidthFromTheLineSizeBox) {
    host.line_size_value = 3;  // as set while the Line tool was active
    use(Tool::Pencil);
    // The pen is a 3 x 3 square around each point, so columns 5 to 8 widen to 4 to 9 and row 5 to
    // rows 4 to 6.
    drag({{5, 5}, {8, 5}});
    EXPECT_EQ(grid_table(3, 3, 11, 8),
              (Table{"........", ".111111.", ".111111.", ".111111.", "........"}));
}

TEST_F(DrawingToolsTest, LineLeavesOutThePixelUnderThePointer) {
    use(Tool::Line);
    // Paints columns 0 to 4; column 5, where the pointer ends, stays blank.
    drag({{0, 0}, {5, 0}});
    EXPECT_EQ(grid_table(0, 0, 7, 2), (Table{"11111..", "......."}));
}

TEST_F(DrawingToolsTest, ShapesCoverTheirBoxWithoutItsRightColumnAndBottomRow) {
    struct Case {
        const char* what;
        Tool tool;
        FillMode fill;
        bool right_button;
        int c0, r0, c1, r1;
        Table expected;
    };
    // Corners 2 and 5 give columns and rows 2 to 4, whichever corner is pressed first. Background
    // mode fills the inside with the other button's colour, so the right button swaps 1 and 2, and
    // Transparent leaves the inside as it was.
    const Case cases[] = {
        {"opaque", Tool::Rectangle, FillMode::Opaque, false, 2, 2, 5, 5,
         {"......", "......", "..111.", "..111.", "..111.", "......"}},
        {"dragged the other way", Tool::Rectangle, FillMode::Opaque, false, 5, 5, 2, 2,
         {"......", "......", "..111.", "..111.", "..111.", "......"}},
        {"transparent", Tool::Rectangle, FillMode::Transparent, false, 2, 2, 5, 5,
         {"......", "......", "..111.", "..1.1.", "..111.", "......"}},
        {"background", Tool::Rectangle, FillMode::Background, false, 2, 2, 5, 5,
         {"......", "......", "..111.", "..121.", "..111.", "......"}},
        {"background, right button", Tool::Rectangle, FillMode::Background, true, 2, 2, 5, 5,
         {"......", "......", "..222.", "..212.", "..222.", "......"}},
        {"ellipse", Tool::Ellipse, FillMode::Transparent, false, 1, 1, 6, 6,
         {"......", "..111.", ".1...1", ".1...1", ".1...1", "..111."}},
    };
    for (const Case& c : cases) {
        // Each case needs a blank grid, as the shape of the case before stays in it.
        fill_grid(0);
        use(c.tool);
        state.fill_mode = c.fill;
        if (c.right_button) {
            right_press(c.c0, c.r0);
            move(c.c1, c.r1);
            right_release();
        } else {
            drag({{c.c0, c.r0}, {c.c1, c.r1}});
        }
        EXPECT_EQ(grid_table(0, 0, 6, 6), c.expected) << c.what;
    }
}

TEST_F(DrawingToolsTest, EachMoveRedrawsTheOneShapeFromTheBackdrop) {
    use(Tool::Rectangle);
    // The 5 x 5 square shown at (7, 7) must vanish once the pointer returns to (4, 4), leaving
    // columns and rows 2 and 3.
    drag({{2, 2}, {7, 7}, {4, 4}});
    EXPECT_EQ(grid_table(0, 0, 8, 8), (Table{"........", "........", "..11....", "..11....",
                                             "........", "........", "........", "........"}));
}

TEST_F(DrawingToolsTest, ARoundRectWithCurveRadiusZeroIsARectangle) {
    state.fill_mode = FillMode::Transparent;
    use(Tool::RoundRect);
    host.curve_radius_value = 0;
    drag({{1, 1}, {9, 8}});
    // Kept as text before the grid is cleared for the plain rectangle it is compared with.
    const Table round = grid_table(0, 0, 10, 9);
    fill_grid(0);
    use(Tool::Rectangle);
    drag({{1, 1}, {9, 8}});
    EXPECT_EQ(round, grid_table(0, 0, 10, 9));
    EXPECT_EQ(pixels().at(1, 1), 1);
    // The radius is read at every movement.
    fill_grid(0);
    use(Tool::RoundRect);
    host.curve_radius_value = 5;
    drag({{1, 1}, {9, 8}});
    // With a radius of 5 the corner pixel is cut away, where radius 0 painted it.
    EXPECT_EQ(pixels().at(1, 1), 0);
}

TEST_F(DrawingToolsTest, FloodFillStaysInTheSpriteAreaAndFloodsTheGreyOnlyFromOutside) {
    select(kSmallSprite);  // 32 x 48
    // Checks the bytes of the grid to the right of and below the 32 x 48 sprite, which the canvas
    // shows as grey.
    const auto outside_bytes = [&](std::uint8_t expected) {
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (x >= 32 || y >= 48) {
                    if (pixels().at(x, y) != expected) return false;
                }
            }
        }
        return true;
    };
    const auto area_bytes = [&](std::uint8_t expected) {
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (pixels().at(x, y) != expected) return false;
            }
        }
        return true;
    };
    use(Tool::Fill);
    fill_grid(3);
    press(5, 5);
    release();
    EXPECT_TRUE(area_bytes(1));
    // These bytes held 3 before the press. The read-back writes 0 for grey surface, so any fill
    // resets them even when it stays inside the sprite.
    EXPECT_TRUE(outside_bytes(0));

    fill_grid(3);
    right_press(40, 5);  // on the grey beside the sprite
    right_release();
    EXPECT_TRUE(area_bytes(3));
    // Flooded grey is no longer grey, so it reads back as the right button's colour.
    EXPECT_TRUE(outside_bytes(2));

    fill_grid(3);
    const int depth = undo_count();
    // Column (300 - 2) / 4 = 74 is past the last one, 63, so there is nothing to flood.
    canvas_right_press(canvas, 300, 100);  // beyond the 64 x 80 surface
    right_release();
    EXPECT_TRUE(area_bytes(3));
    EXPECT_TRUE(outside_bytes(0));  // the read-back still ran
    EXPECT_EQ(undo_count(), depth + 1);
    // fill_grid() emptied the log, so this is the right press and its release alone; a right press
    // does not hide the picker.
    EXPECT_EQ(host.log, (Log{enable_entry(kCommandUndo), "capture", "render 0", "release"}));
}

// A tool change drops floating pixels without a redraw; with a new background colour under
// Transparent Selection the drop writes pixels the canvas has not shown yet.
TEST_F(DrawingToolsTest, APaintingStepKeepsPixelsDroppedByAToolChange) {
    fill_grid(5);
    // The block uses colour 2, the right button's colour, which is the one Transparent Selection
    // treats as see-through.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) edit_pixels().at(x, y) = 2;
    host.render_canvas(state.current_sprite);
    use(Tool::Select);
    set_transparent_selection(state, bank, host, true);
    drag({{0, 0}, {4, 4}});
    drag({{1, 1}, {11, 11}});  // all see-through: the moved pixels do not show
    ASSERT_EQ(pixels().at(10, 10), 5);
    // Button 1 is the right one. With 7 as the background colour, the floating 2s stop being
    // see-through.
    set_drawing_color(state, host, 7, 1);
    select_tool(state, bank, host, Tool::Pencil);
    ASSERT_EQ(pixels().at(10, 10), 2);  // the drop stamps them under the new rule

    // The canvas still shows 5 where the grid now holds 2. A press that painted on that old
    // picture would read the 5s back over the dropped block.
    press(30, 30);
    release();
    EXPECT_EQ(pixels().at(30, 30), 1);
    EXPECT_EQ(grid_table(10, 10, 14, 14), (Table{"2222", "2222", "2222", "2222"}));
}

// The sprite can change while a button is held (a number typed into the sprite box, Open).
TEST_F(DrawingToolsTest, AShapeDragDoesNotCarryOverToAnotherSprite) {
    fill_grid(3);
    use(Tool::Rectangle);
    move(2, 2);
    press(2, 2);
    move(6, 6);
    // Copied before the switch, to compare with after the rest of the drag.
    const PixelGrid target = bank[kSmallSprite].pixels();
    select(kSmallSprite);
    // Selecting a sprite ends the drag, so this move and the release must find nothing to draw.
    move(8, 8);
    release();
    EXPECT_EQ(bank[kSmallSprite].pixels(), target);
}

TEST_F(DrawingToolsTest, TheEyedropperSetsTheButtonsColourAndRepaintsOnlyItsIndicator) {
    // The high bits are set on purpose: column 7 holds 0x17, and the eyedropper must report 7, the
    // low four bits.
    for (int x = 0; x < 64; ++x) edit_pixels().at(x, 3) = static_cast<std::uint8_t>(0x10 | (x % 16));
    host.render_canvas(state.current_sprite);
    host.log.clear();
    const auto indicator = [&](int which, int index) {
        return indicator_entry(which, state.current_palette.color(index));
    };
    use(Tool::Eyedropper);
    press(4, 3);
    move(7, 3);
    move(7, 90);  // off the sprite: nothing
    release();
    right_press(9, 3);
    right_release();
    EXPECT_EQ(state.primary_color, 7);
    EXPECT_EQ(state.secondary_color, 9);
    // Its presses take undo snapshots too, like the drawing tools'.
    EXPECT_EQ(host.log, (Log{"hide picker", enable_entry(kCommandUndo), "capture", indicator(0, 4),
                             indicator(0, 7), "release", enable_entry(kCommandUndo), "capture",
                             indicator(1, 9), "release"}));
}

TEST_F(DrawingToolsTest, SetDrawingColorIgnoresAnyOtherButton) {
    // Buttons are 0 for left and 1 for right; with 2, neither colour changes and no indicator is
    // repainted.
    set_drawing_color(state, host, 6, 2);
    EXPECT_EQ(state.primary_color, 1);
    EXPECT_EQ(state.secondary_color, 2);
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace vornik::test
