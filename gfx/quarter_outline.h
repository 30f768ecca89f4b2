#pragma once
// One quarter of the thin outline of a rectangle whose corners are rounded by an ellipse;
// mirrored four times it gives the whole outline, so every figure is symmetric by
// construction. Used by the figures of Surface only.

#include <cstdint>

namespace vornik::quarter_outline {

struct Point {
    int u;  // doubled horizontal offset from the figure's centre, >= 0
    int v;  // doubled vertical offset, >= 0
};

// Visits the lower right quarter of the outline of a width x height figure with a corner
// ellipse of corner_width x corner_height (1 ..= the figure's size; 1 gives square corners),
// from the middle of the right side to the middle of the bottom. The points step across,
// down or diagonally by one pixel, so the outline has no gaps; where a step across and a
// step down meet, the pixel in the corner is left out, so it has no doubled corners either.
template <class Visit>
void trace(int width, int height, int corner_width, int corner_height, Visit visit) {
    const int a = corner_width - 1;  // doubled semi-axes of the corner ellipse
    const int b = corner_height - 1;
    const int shift_u = width - corner_width;  // doubled offset of its centre
    const int shift_v = height - corner_height;

    for (int v = (height - 1) & 1; v < shift_v + (b & 1); v += 2) visit(width - 1, v);

    // The arc, by the midpoint rule: the candidate pixel on the outer side of the midpoint
    // is taken when the midpoint lies inside the ellipse or on it.
    Point older{};
    Point pending{};
    int held = 0;
    const auto push = [&](Point q) {
        if (held == 2) {
            const bool across_then_down = older.v == pending.v && pending.u == q.u;
            const bool down_then_across = older.u == pending.u && pending.v == q.v;
            if (across_then_down || down_then_across) {
                pending = q;
                return;
            }
            visit(older.u + shift_u, older.v + shift_v);
            older = pending;
            pending = q;
            return;
        }
        (held == 0 ? older : pending) = q;
        ++held;
    };
    const std::int64_t a2 = std::int64_t{a} * a;
    const std::int64_t b2 = std::int64_t{b} * b;
    const auto inside = [&](std::int64_t u, std::int64_t v) {
        return u * u * b2 + v * v * a2 <= a2 * b2;
    };
    const int u_end = a & 1;
    int u = a;
    int v = b & 1;
    push({u, v});
    while (u != u_end || v != b) {
        if (u == u_end) {
            v += 2;
        } else if (v == b) {
            u -= 2;
        } else if (u * b2 > v * a2) {  // steep: down or diagonal
            if (!inside(u - 1, v + 2)) u -= 2;
            v += 2;
        } else {  // flat: across or diagonal
            if (inside(u - 2, v + 1)) v += 2;
            u -= 2;
        }
        push({u, v});
    }
    visit(older.u + shift_u, older.v + shift_v);
    if (held == 2) visit(pending.u + shift_u, pending.v + shift_v);

    for (int w = shift_u + (a & 1) - 2; w >= ((width - 1) & 1); w -= 2) visit(w, height - 1);
}

}  // namespace vornik::quarter_outline
