/*
 * Draws strokes on an 8 x 6 surface with move_to and line_to and compares them with text pictures.
 * A pen of width 0 or 1 omits the pixel at the end point, while a wider one covers both ends. The
 * current position ties the calls together: line_to starts from it and leaves it at its own end,
 * so a chain of lines needs just one move_to.
 */
#include <gtest/gtest.h>

#include "gfx/surface.h"
#include "tests/gfx/pixel_table.h"

namespace vornik {
namespace {

using Table = std::vector<std::string>;
using testing::pixel_table;

Table stroke(int width, int x0, int y0, int x1, int y1) {
    Surface surface(8, 6);
    surface.select_pen({width, 1});
    surface.move_to(x0, y0);
    surface.line_to(x1, y1);
    return pixel_table(surface);
}

TEST(LineTo, OnePixelPenLeavesOutTheEndPoint) {
    struct Case {
        int width, x0, y0, x1, y1;
        Table expected;
    };
    // For (0,0)-(6,2) the row is a third of the column, rounded: columns 0 and 1 stay in row 0,
    // columns 2 to 4 fall in row 1, column 5 in row 2, and the end (6,2) is left out. By the same
    // rule a line that ends where it starts paints nothing.
    const Case cases[] = {
        {1, 0, 0, 5, 0,
         {"11111...", "........", "........", "........", "........", "........"}},
        {0, 5, 0, 0, 0,
         {".11111..", "........", "........", "........", "........", "........"}},
        {1, 1, 0, 1, 4,
         {".1......", ".1......", ".1......", ".1......", "........", "........"}},
        {1, 0, 0, 4, 4,
         {"1.......", ".1......", "..1.....", "...1....", "........", "........"}},
        {1, 0, 0, 6, 2,
         {"11......", "..111...", ".....1..", "........", "........", "........"}},
        {1, 3, 3, 3, 3,
         {"........", "........", "........", "........", "........", "........"}},
        // Clipped where it leaves the surface, and drawn where it comes back.
        {1, -3, 2, 11, 2,
         {"........", "........", "11111111", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stroke(c.width, c.x0, c.y0, c.x1, c.y1), c.expected)
            << "width " << c.width << " (" << c.x0 << "," << c.y0 << ")-(" << c.x1 << ","
            << c.y1 << ")";
    }
}

TEST(LineTo, WidePenPaintsACentredBandWithRoundEnds) {
    struct Case {
        int width, x0, y0, x1, y1;
        Table expected;
    };
    // Unlike the thin pen, a stroke of no length leaves a whole dot here. Width 4 at (3,2) covers
    // columns 1 to 4 and rows 0 to 3: two back, one forward.
    const Case cases[] = {
        {3, 2, 2, 5, 2,
         {"........", ".111111.", ".111111.", ".111111.", "........", "........"}},
        {3, 3, 2, 3, 2,
         {"........", "..111...", "..111...", "..111...", "........", "........"}},
        // An even width cannot centre on a pixel: its extra row and column go up and left.
        {2, 3, 2, 3, 2,
         {"........", "..11....", "..11....", "........", "........", "........"}},
        {4, 3, 2, 3, 2,
         {"..11....", ".1111...", ".1111...", "..11....", "........", "........"}},
        {5, 3, 2, 3, 2,
         {"..111...", ".11111..", ".11111..", ".11111..", "..111...", "........"}},
        {2, 1, 1, 4, 4,
         {"11......", "111.....", ".111....", "..111...", "...11...", "........"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stroke(c.width, c.x0, c.y0, c.x1, c.y1), c.expected)
            << "width " << c.width << " (" << c.x0 << "," << c.y0 << ")-(" << c.x1 << ","
            << c.y1 << ")";
    }
}

TEST(LineTo, MovesTheCurrentPositionToItsEnd) {
    Surface surface(8, 6);
    surface.select_pen({1, 2});
    surface.move_to(0, 0);
    surface.line_to(3, 0);
    // Paints (3,0), which the first stroke left out as its end, so the corner has no gap.
    surface.line_to(3, 3);
    EXPECT_EQ(pixel_table(surface, 0, 0, 5, 4), (Table{"2222.", "...2.", "...2.", "....."}));
}

TEST(LineTo, FarPointsAreClampedWithoutOverflow) {
    Surface surface(8, 6);
    surface.select_pen({1'000'000, 3});
    // The two ends lie 4,000,000,000 apart, more than a 32-bit int can hold.
    surface.move_to(-2'000'000'000, 2);
    surface.line_to(2'000'000'000, 2);
    EXPECT_EQ(surface.get_pixel(0, 0), 3);
    EXPECT_EQ(surface.get_pixel(7, 5), 3);
}

}  // namespace
}  // namespace vornik
