/*
 * Checks how a Surface treats points beyond its bounds and that drawing leaves the selected pen
 * and brush in place.
 */
#include "gfx/surface.h"

#include <gtest/gtest.h>

namespace vornik {
namespace {

TEST(Surface, PointsOutsideReadAsNoPixelAndTakeNoWrite) {
    Surface surface(4, 3, 7);
    struct Case {
        int x, y;
    };
    // One step past each edge, then a point far away. In a contiguous row-by-row buffer an
    // unchecked write to (4,0) would land on (0,1), which the loop below would notice.
    for (const Case c : {Case{-1, 0}, Case{0, -1}, Case{4, 0}, Case{0, 3}, Case{-100, 200}}) {
        surface.set_pixel(c.x, c.y, 9);
        EXPECT_EQ(surface.get_pixel(c.x, c.y), Surface::kNoPixel) << c.x << "," << c.y;
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.get_pixel(x, y), 7);
    }
    surface.set_pixel(3, 2, 200);
    EXPECT_EQ(surface.get_pixel(3, 2), 200);
    EXPECT_EQ(surface.row(2)[3], 200);
}

TEST(Surface, PenAndBrushStayUntilReplaced) {
    Surface surface(8, 8);
    // A negative width is stored as 0.
    surface.select_pen({-3, 5});
    EXPECT_EQ(surface.pen().width, 0);
    EXPECT_EQ(surface.pen().value, 5);
    surface.select_brush(Brush::solid(4));
    surface.move_to(0, 0);
    surface.line_to(3, 0);
    surface.rectangle(0, 2, 3, 5);
    EXPECT_EQ(surface.pen().value, 5);
    EXPECT_EQ(surface.brush().value, 4);
    EXPECT_EQ(surface.get_pixel(1, 3), 4);
    surface.select_brush(Brush::hollow());
    EXPECT_TRUE(surface.brush().is_hollow());
}

}  // namespace
}  // namespace vornik
