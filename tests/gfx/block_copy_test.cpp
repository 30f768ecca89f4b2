/*
 * Copies blocks of a tiny indexed surface into a picture of 32-bit pixels, stretched or at their
 * own size, with a table turning indices into colours. The picture starts out filled with a
 * marker, so the tests see both what was written and what was left alone.
 */
#include "gfx/block_copy.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornik {
namespace {

// Differs from all the colours in the table, which start at 0x1000.
constexpr std::uint32_t kUntouched = 0xDEAD;

struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;

    Picture(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kUntouched) {}
    // Points into `pixels`, so the target is good only while this picture lives.
    PixelTarget target() { return {pixels.data(), width, height, width}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

ColorTable table() {
    ColorTable colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i] = 0x1000 + static_cast<std::uint32_t>(i);
    }
    return colors;
}

Surface two_by_two() {
    Surface surface(2, 2);
    surface.set_pixel(0, 0, 1);
    surface.set_pixel(1, 0, 2);
    surface.set_pixel(0, 1, 3);
    surface.set_pixel(1, 1, 4);
    return surface;
}

TEST(StretchBlock, EachSourcePixelBecomesABlockThroughTheTable) {
    Picture picture(10, 10);
    // Two pixels stretched over 8 make blocks of 4. Target 5,6 lies in the second block both ways
    // and gets 0x1000 + 1 + 1 + 2 = 0x1004, index 4.
    stretch_block(two_by_two(), 0, 0, 2, 2, table(), picture.target(), 1, 2, 8, 8);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            std::uint32_t expected = kUntouched;
            if (x >= 1 && x < 9 && y >= 2) expected = 0x1000 + 1 + (x - 1) / 4 + 2 * ((y - 2) / 4);
            ASSERT_EQ(picture.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST(StretchBlock, ClipsToTargetAndSource) {
    Picture picture(4, 4);
    // Target block hangs off the top left; source block hangs off the right of the surface.
    stretch_block(two_by_two(), 1, 0, 2, 2, table(), picture.target(), -1, -1, 4, 4);
    // The scale is 2. Target column 0 is offset 1 in the block, so it shows source column 1;
    // columns 1 and 2 would need source column 2, which the surface lacks. Row 3 lies past the
    // block's end.
    const std::uint32_t expected[4][4] = {{0x1002, kUntouched, kUntouched, kUntouched},
                                          {0x1004, kUntouched, kUntouched, kUntouched},
                                          {0x1004, kUntouched, kUntouched, kUntouched},
                                          {kUntouched, kUntouched, kUntouched, kUntouched}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.at(x, y), expected[y][x]) << x << "," << y;
    }
}

TEST(CopyBlock, CopiesAtItsOwnSize) {
    Picture picture(3, 3);
    // Takes the right column of the source, indices 2 and 4.
    copy_block(two_by_two(), 1, 0, 1, 2, table(), picture.target(), 2, 1);
    EXPECT_EQ(picture.at(2, 1), 0x1002u);
    EXPECT_EQ(picture.at(2, 2), 0x1004u);
    EXPECT_EQ(picture.at(1, 1), kUntouched);
    EXPECT_EQ(picture.at(2, 0), kUntouched);
}

}  // namespace
}  // namespace vornik
