/*
 * Draws rectangles, ellipses and rounded rectangles with a pen and a brush and checks the pixels
 * in two ways. Small shapes are compared with pictures written out as text. Larger ranges of sizes
 * go through make_shape, which draws on a surface with a free margin, and flaw_of, which looks for
 * broken symmetry, leaks, holes and gaps and names the first it finds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/surface.h"
#include "tests/gfx/pixel_table.h"

namespace vornik {
namespace {

using Table = std::vector<std::string>;
using testing::pixel_table;

// These values show up as the digits 1 and 2 in the pictures below, and index 0 as a dot.
constexpr std::uint8_t kPen = 1;
constexpr std::uint8_t kBrush = 2;

enum class Figure { Rectangle, Ellipse, RoundRect };

// `corner` matters to the rounded rectangle alone, which uses it for both the width and the height
// of the corner.
void draw(Surface& surface, Figure figure, int left, int top, int right, int bottom,
          int corner = 0) {
    switch (figure) {
        case Figure::Rectangle: surface.rectangle(left, top, right, bottom); break;
        case Figure::Ellipse: surface.ellipse(left, top, right, bottom); break;
        case Figure::RoundRect: surface.round_rect(left, top, right, bottom, corner, corner); break;
    }
}

// Starts from a new 8 x 8 surface on each call, so a case shows nothing of the one before.
Table drawn(Figure figure, int width, Brush brush, int left, int top, int right, int bottom,
            int corner = 0) {
    Surface surface(8, 8);
    surface.select_pen({width, kPen});
    surface.select_brush(brush);
    draw(surface, figure, left, top, right, bottom, corner);
    return pixel_table(surface);
}

TEST(Rectangle, CornersInAnyOrderLeaveOutTheRightColumnAndBottomRow) {
    // From 2 to 5 the box covers columns and rows 2, 3 and 4. The last check below also uses pen
    // width 0, which must draw like width 1.
    const Table expected = {"........", "........", "..111...", "..121...",
                            "..111...", "........", "........", "........"};
    EXPECT_EQ(drawn(Figure::Rectangle, 1, Brush::solid(kBrush), 2, 2, 5, 5), expected);
    EXPECT_EQ(drawn(Figure::Rectangle, 1, Brush::solid(kBrush), 5, 5, 2, 2), expected);
    EXPECT_EQ(drawn(Figure::Rectangle, 1, Brush::solid(kBrush), 5, 2, 2, 5), expected);
    EXPECT_EQ(drawn(Figure::Rectangle, 0, Brush::solid(kBrush), 2, 5, 5, 2), expected);
}

TEST(Rectangle, PenAndBrushRules) {
    struct Case {
        const char* what;
        Table actual;
        Table expected;
    };
    // The box from 2 to 7 has its edges on columns 2 and 6. A pen of 3 covers 1 to 3 and 5 to 7,
    // which leaves one brush pixel in the middle, at column 4. A pen of 2 on the box from 1 to 7
    // covers 1 to 2 and 5 to 6, so nothing falls outside the box. In the clipped case the left
    // edge is off the surface, so the rows below the top begin with brush.
    const Case cases[] = {
        {"hollow brush leaves the inside alone",
         drawn(Figure::Rectangle, 1, Brush::hollow(), 1, 1, 6, 5),
         {"........", ".11111..", ".1...1..", ".1...1..", ".11111..", "........", "........",
          "........"}},
        {"width 3 is centred on the edge",
         drawn(Figure::Rectangle, 3, Brush::solid(kBrush), 2, 2, 7, 7),
         {"........", ".1111111", ".1111111", ".1111111", ".1112111", ".1111111", ".1111111",
          ".1111111"}},
        {"width 2 puts its extra pixel inside",
         drawn(Figure::Rectangle, 2, Brush::solid(kBrush), 1, 1, 7, 7),
         {"........", ".111111.", ".111111.", ".112211.", ".112211.", ".111111.", ".111111.",
          "........"}},
        {"a box one pixel wide is a line of pen",
         drawn(Figure::Rectangle, 1, Brush::solid(kBrush), 3, 1, 4, 4),
         {"........", "...1....", "...1....", "...1....", "........", "........", "........",
          "........"}},
        {"an empty box draws nothing",
         drawn(Figure::Rectangle, 3, Brush::solid(kBrush), 3, 1, 3, 6),
         {"........", "........", "........", "........", "........", "........", "........",
          "........"}},
        {"clipped at the surface edge",
         drawn(Figure::Rectangle, 1, Brush::solid(kBrush), -2, 5, 3, 12),
         {"........", "........", "........", "........", "........", "111.....", "221.....",
          "221....."}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(RoundRect, CornerSizeZeroOrLessIsThePlainRectangle) {
    // Size 1 has to give square corners as well, and -5 must not be taken as 5.
    for (int corner : {0, 1, -5}) {
        EXPECT_EQ(drawn(Figure::RoundRect, 1, Brush::solid(kBrush), 1, 1, 7, 6, corner),
                  drawn(Figure::Rectangle, 1, Brush::solid(kBrush), 1, 1, 7, 6))
            << corner;
        EXPECT_EQ(drawn(Figure::RoundRect, 3, Brush::solid(kBrush), 1, 1, 7, 6, corner),
                  drawn(Figure::Rectangle, 3, Brush::solid(kBrush), 1, 1, 7, 6))
            << corner;
    }
}

TEST(Figures, SmallShapesLookAsAPixelArtistDrawsThem) {
    struct Case {
        const char* what;
        Table actual;
        Table expected;
    };
    // Curves step diagonally without filling the corner of the step: the circle in a 3 x 3 box is
    // four pen pixels around one brush pixel.
    const Case cases[] = {
        {"circle 3", drawn(Figure::Ellipse, 1, Brush::solid(kBrush), 0, 0, 3, 3),
         {".1......", "121.....", ".1......", "........", "........", "........", "........",
          "........"}},
        {"circle 5", drawn(Figure::Ellipse, 1, Brush::solid(kBrush), 0, 0, 5, 5),
         {".111....", "12221...", "12221...", "12221...", ".111....", "........", "........",
          "........"}},
        {"circle 8", drawn(Figure::Ellipse, 1, Brush::hollow(), 0, 0, 8, 8),
         {"..1111..", ".1....1.", "1......1", "1......1", "1......1", "1......1", ".1....1.",
          "..1111.."}},
        {"ellipse 8 x 3", drawn(Figure::Ellipse, 1, Brush::solid(kBrush), 0, 0, 8, 3),
         {".111111.", "12222221", ".111111.", "........", "........", "........", "........",
          "........"}},
        {"rounded corners 4", drawn(Figure::RoundRect, 1, Brush::hollow(), 0, 0, 8, 7, 4),
         {".111111.", "1......1", "1......1", "1......1", "1......1", "1......1", ".111111.",
          "........"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Properties every outline must have, checked over many sizes rather than picture by picture.
struct Shape {
    Surface surface;
    int left, top, right, bottom;  // the box as given
    int grow;                      // how far a wide pen reaches outside the box
};

// Wider than the 2 pixels by which the widest pen tested, 5, reaches out of the box. The surface's
// border therefore stays empty for a correct shape, and paint that strays a little is seen instead
// of clipped.
constexpr int kMargin = 6;

// The reach is (pen - 1) / 2 rounded down: 0 for pens 1 and 2, 1 for 3 and 4, 2 for 5. An even pen
// puts its extra pixel inside, and a pen of 0 counts as 1.
Shape make_shape(Figure figure, int width, int height, int pen, int corner) {
    Shape shape{Surface(width + 2 * kMargin, height + 2 * kMargin), kMargin, kMargin,
                kMargin + width, kMargin + height, (std::max(pen, 1) - 1) / 2};
    shape.surface.select_pen({pen, kPen});
    shape.surface.select_brush(Brush::solid(kBrush));
    draw(shape.surface, figure, shape.left, shape.top, shape.right, shape.bottom, corner);
    return shape;
}

// Pixels that are not outline and can be reached from the border without crossing it.
std::vector<bool> outside_of(const Surface& surface) {
    const int w = surface.width();
    const int h = surface.height();
    std::vector<bool> outside(static_cast<std::size_t>(w * h), false);
    // One starting corner is enough, because the empty margin joins all four sides of the surface.
    std::vector<int> stack = {0};
    outside[0] = true;
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        const int x = index % w;
        const int y = index / w;
        // Four neighbours, not eight: a diagonal step would slip through an outline whose pixels
        // touch only at their corners.
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            // Has to come before the index is worked out, since a neighbour off the surface has no
            // place in `outside`.
            if (surface.get_pixel(n[0], n[1]) == Surface::kNoPixel) continue;
            const auto i = static_cast<std::size_t>(n[1] * w + n[0]);
            // Only pen stops the walk. It passes over brush pixels too, and that is how flaw_of
            // learns that paint lies outside a closed outline.
            if (outside[i] || surface.get_pixel(n[0], n[1]) == kPen) continue;
            outside[i] = true;
            stack.push_back(n[1] * w + n[0]);
        }
    }
    return outside;
}

// Also false for a position off the surface, so callers can ask about neighbours without checking
// the range.
bool is_pen(const Surface& surface, int x, int y) { return surface.get_pixel(x, y) == kPen; }

// Returns what is wrong with the shape, or an empty string.
std::string flaw_of(const Shape& shape, bool thin) {
    const Surface& s = shape.surface;
    // The box's first and last columns add up to this: a box from 6 to 10 gives 15, and 6 pairs
    // with 9. As the margins are equal, a mirrored position also stays on the surface.
    const int mirror_x = shape.left + shape.right - 1;
    const int mirror_y = shape.top + shape.bottom - 1;
    const std::vector<bool> outside = outside_of(s);
    int pen_pixels = 0;
    int first_x = 0;
    int first_y = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const int value = s.get_pixel(x, y);
            const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
            if (value != s.get_pixel(mirror_x - x, y) || value != s.get_pixel(x, mirror_y - y)) {
                return "not symmetric" + at;
            }
            // The box grown by the pen's reach; a correct shape paints nothing beyond it.
            const bool in_reach = x >= shape.left - shape.grow && x < shape.right + shape.grow &&
                                  y >= shape.top - shape.grow && y < shape.bottom + shape.grow;
            if (value != 0 && !in_reach) return "painted outside the box" + at;
            const bool is_outside = outside[static_cast<std::size_t>(y * s.width() + x)];
            // Brush reached from the border means that the outline is open somewhere. An unpainted
            // pixel that was not reached is a hole in the filling.
            if (value == kBrush && is_outside) return "inside not closed" + at;
            if (value == 0 && !is_outside) return "inside left unfilled" + at;
            if (value != kPen) continue;
            // Remembers the first pen pixel as the start of the search for gaps further down.
            if (pen_pixels++ == 0) {
                first_x = x;
                first_y = y;
            }
            if (!thin) continue;
            // A doubled corner: a pixel whose only outline neighbours are one across and one
            // down from it, which already touch each other.
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx != 0 || dy != 0) && is_pen(s, x + dx, y + dy)) ++neighbours;
                }
            }
            // With exactly two neighbours, one across and one down, those two are diagonal to each
            // other and stay joined without this pixel. Pen at 0,1 and 0,0 and 1,0 makes 0,0 the
            // doubled one. A straight line has two neighbours as well, but in one direction only,
            // so it passes.
            const bool across = is_pen(s, x - 1, y) || is_pen(s, x + 1, y);
            const bool down = is_pen(s, x, y - 1) || is_pen(s, x, y + 1);
            if (neighbours == 2 && across && down) return "doubled corner" + at;
        }
    }
    // No gaps: every pen pixel is reached from the first through its eight neighbours.
    std::vector<bool> seen(static_cast<std::size_t>(s.width() * s.height()), false);
    std::vector<std::pair<int, int>> stack = {{first_x, first_y}};
    seen[static_cast<std::size_t>(first_y * s.width() + first_x)] = true;
    // The starting pixel is counted before the walk. A shape without any pen pixel therefore ends
    // with 1 against 0 and is reported as a gap, not passed.
    int reached = 1;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Eight neighbours here, because a thin curve may go on diagonally. The pixel itself is
        // among the nine positions looked at, but it is already marked as seen.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!is_pen(s, x + dx, y + dy)) continue;
                const auto i = static_cast<std::size_t>((y + dy) * s.width() + x + dx);
                if (seen[i]) continue;
                // Marked when pushed, not when popped, so that a pixel with several neighbours is
                // counted once.
                seen[i] = true;
                ++reached;
                stack.push_back({x + dx, y + dy});
            }
        }
    }
    if (reached != pen_pixels) return "outline has a gap";
    // A thin outline drawn too small would still be symmetric, closed and within its box, so the
    // sides are checked on their own. One pen pixel on each side is enough, as a curve may touch
    // there only briefly.
    if (thin) {
        bool left = false, right = false, top = false, bottom = false;
        for (int i = shape.top; i < shape.bottom; ++i) {
            left = left || is_pen(s, shape.left, i);
            right = right || is_pen(s, shape.right - 1, i);
        }
        for (int i = shape.left; i < shape.right; ++i) {
            top = top || is_pen(s, i, shape.top);
            bottom = bottom || is_pen(s, i, shape.bottom - 1);
        }
        if (!(left && right && top && bottom)) return "does not touch every side of its box";
    }
    return "";
}

TEST(Figures, ThinOutlinesAreSymmetricClosedAndWithoutDoubledCorners) {
    // Sizes start at 1, where the box is a single pixel or a line, and take in odd and even sides,
    // whose middles fall differently. A corner of 11 is larger than many of these boxes, so
    // oversized corners are covered too.
    for (int w = 1; w <= 24; ++w) {
        for (int h = 1; h <= 24; ++h) {
            // Square corners are corners on purpose; only rounded ones are checked for them.
            for (int corner : {3, 6, 11}) {
                const Shape shape = make_shape(Figure::RoundRect, w, h, 1, corner);
                EXPECT_EQ(flaw_of(shape, true), "")
                    << "round rect " << w << " x " << h << " corner " << corner;
            }
            const std::string flaw = flaw_of(make_shape(Figure::Ellipse, w, h, 1, 0), true);
            EXPECT_EQ(flaw, "") << "ellipse " << w << " x " << h;
        }
    }
}

// Many of these boxes are narrower than twice the pen, so the two edges meet and no brush is left
// inside. The checks for doubled corners and touched sides are off, since they suit only an
// outline one pixel thick. Heights go 1, 4, 7 up to 19, which keeps both odd and even ones with
// fewer shapes to draw.
TEST(Figures, WideOutlinesAreSymmetricAndClosed) {
    for (int pen = 2; pen <= 5; ++pen) {
        for (int w = 1; w <= 20; ++w) {
            for (int h = 1; h <= 20; h += 3) {
                for (Figure figure : {Figure::Rectangle, Figure::Ellipse, Figure::RoundRect}) {
                    // The corner of 7 is passed for all three figures, but only the rounded
                    // rectangle uses it.
                    const std::string flaw = flaw_of(make_shape(figure, w, h, pen, 7), false);
                    EXPECT_EQ(flaw, "") << static_cast<int>(figure) << " " << w << " x " << h
                                        << " pen " << pen;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vornik
