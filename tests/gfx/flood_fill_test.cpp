/*
 * Fills a small 4 x 4 picture from different starts and compares the result with a text table,
 * then fills one large uniform surface. ext_flood_fill spreads through the four direct neighbours
 * that hold exactly the given value and paints them with the selected brush. A start or brush that
 * gives it nothing to do must leave the picture untouched.
 */
#include <gtest/gtest.h>

#include "gfx/surface.h"
#include "tests/gfx/pixel_table.h"

namespace vornik {
namespace {

using Table = std::vector<std::string>;
using testing::pixel_table;

Surface picture() {
    // Value 1 in two regions that touch only at a corner, 2 as a wall, 3 elsewhere.
    const Table rows = {"11.3", "112.", "2.11", "..11"};
    Surface surface(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const char c = rows[y][x];
            surface.set_pixel(x, y, static_cast<std::uint8_t>(c == '.' ? 0 : c - '0'));
        }
    }
    return surface;
}

TEST(ExtFloodFill, FillsTheFourConnectedRegionOfExactlyTheValue) {
    struct Case {
        const char* what;
        int x, y, value;
        Brush brush;
        Table expected;
    };
    const Table untouched = {"11.3", "112.", "2.11", "..11"};
    // In "start outside" the requested value is kNoPixel, which is also what get_pixel returns
    // beyond the edge, so comparing values alone would accept that start; the bounds have to be
    // checked as well.
    const Case cases[] = {
        {"stops at a diagonal", 0, 0, 1, Brush::solid(5), {"55.3", "552.", "2.11", "..11"}},
        {"other region", 3, 3, 1, Brush::solid(5), {"11.3", "112.", "2.55", "..55"}},
        {"value zero", 1, 3, 0, Brush::solid(4), {"11.3", "112.", "2411", "4411"}},
        {"start does not hold the value", 0, 0, 2, Brush::solid(5), untouched},
        {"start outside", -1, 0, Surface::kNoPixel, Brush::solid(5), untouched},
        {"start below", 0, 4, 1, Brush::solid(5), untouched},
        {"hollow brush", 0, 0, 1, Brush::hollow(), untouched},
        {"brush of the region's own value", 0, 0, 1, Brush::solid(1), untouched},
    };
    for (const Case& c : cases) {
        Surface surface = picture();
        surface.select_brush(c.brush);
        surface.ext_flood_fill(c.x, c.y, c.value);
        EXPECT_EQ(pixel_table(surface), c.expected) << c.what;
    }
}

TEST(ExtFloodFill, FillsAWholeSurface) {
    Surface surface(64, 80, 9);
    surface.select_brush(Brush::solid(3));
    // Starting at the last pixel makes the fill travel up and left over all 5120 pixels.
    surface.ext_flood_fill(63, 79, 9);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(surface.get_pixel(x, y), 3);
    }
}

}  // namespace
}  // namespace vornik
