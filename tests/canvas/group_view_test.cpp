#include "canvas/group_view.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vornik {
namespace {

constexpr int kSide = 24;
using Cover = std::array<int, kSide * kSide>;

// How many of the rectangles hold each pixel of a kSide x kSide picture.
Cover cover_of(std::span<const Rect> rects) {
    Cover cover{};
    for (const Rect& r : rects) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) ++cover[static_cast<std::size_t>(y * kSide + x)];
        }
    }
    return cover;
}

// The bands hold each pixel the parts hold once and no other, top to bottom, each band's
// rectangles as tall as it, left to right with a gap between them: as a region holds them.
TEST(InBands, HoldTheAreaOfThePartsAsARegionHoldsIt) {
    struct Case {
        std::string name;
        std::vector<Rect> parts;
    };
    const std::vector<Case> cases = {
        {"the same parts side by side", {{12, 2, 14, 9}, {2, 2, 4, 9}, {2, 9, 8, 11}, {12, 9, 18, 11}}},
        {"parts that touch", {{2, 2, 5, 6}, {5, 2, 9, 6}, {2, 6, 9, 8}}},
        {"a tall part beside short ones", {{1, 1, 3, 20}, {6, 4, 9, 6}, {6, 10, 12, 11}, {10, 3, 11, 15}}},
        {"overlapping parts", {{2, 2, 10, 10}, {6, 6, 14, 14}, {0, 8, 4, 9}}},
        {"empty parts among them", {{3, 3, 3, 9}, {4, 4, 8, 4}, {4, 4, 8, 8}}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rect> bands = in_bands(c.parts);
        Cover wanted = cover_of(c.parts);
        for (int& n : wanted) n = n > 0 ? 1 : 0;
        EXPECT_EQ(cover_of(bands), wanted);
        for (std::size_t k = 0; k < bands.size(); ++k) {
            EXPECT_FALSE(bands[k].empty());
            if (k == 0) continue;
            const Rect& before = bands[k - 1];
            if (bands[k].top == before.top) {
                EXPECT_EQ(bands[k].bottom, before.bottom);
                EXPECT_GT(bands[k].left, before.right);
            } else {
                EXPECT_GE(bands[k].top, before.bottom);
            }
        }
    }
}

// Parts close together, such as the pieces of a shape's edge, merge; parts far apart stay
// apart; past the most, the one rectangle around them all. Every part is painted.
TEST(PartsToPaint, MergeWhereOneRectangleCostsLess) {
    struct Case {
        std::string name;
        std::vector<Rect> parts;
        std::vector<Rect> painted;
    };
    const std::vector<Case> cases = {
        {"pieces of one column", {{4, 0, 6, 3}, {4, 5, 6, 9}, {4, 10, 6, 12}}, {{4, 0, 6, 12}}},
        {"a row and a column far apart", {{0, 0, 2, 20}, {10, 22, 24, 24}}, {{0, 0, 2, 20}, {10, 22, 24, 24}}},
        {"more than the most", {{0, 0, 1, 1}, {0, 20, 1, 21}, {20, 10, 21, 11}}, {{0, 0, 21, 21}}},
        {"an empty part among them", {{3, 3, 3, 9}, {4, 4, 6, 6}}, {{4, 4, 6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parts_to_paint(c.parts, 4, 2), c.painted);
    }
}

}  // namespace
}  // namespace vornik
