/*
 * Pins down Rect's edge rules: reversed edges make it empty and containing nothing until
 * normalize() orders them, and right and bottom lie outside.
 */
#include <gtest/gtest.h>

#include "model/rect.h"
#include "tests/model/printers.h"

namespace vornik {
namespace {

TEST(RectTest, DraggedBackwardsIsEmptyUntilNormalised) {
    Rect r{7, 9, 3, 2};
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(r.contains(4, 4));
    r.normalize();
    EXPECT_EQ(r, (Rect{3, 2, 7, 9}));
    EXPECT_FALSE(r.empty());
    EXPECT_TRUE(r.contains(3, 2));
    EXPECT_FALSE(r.contains(7, 2));  // right and bottom are outside
    EXPECT_FALSE(r.contains(3, 9));
    EXPECT_TRUE((Rect{3, 2, 7, 2}).empty());
}

}  // namespace
}  // namespace vornik
