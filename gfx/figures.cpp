/*
 * Draws boxes, ellipses and rounded boxes as one kind of figure, told apart only by corner size.
 * draw_figure clamps and orders the box, has trace_figure note how far the outline reaches on each
 * surface row, then paints row by row with fill_span. The row vectors are scratch shared by all
 * figures, so each trace resets them first.
 */
#include <algorithm>
#include <climits>

#include "gfx/quarter_outline.h"
#include "gfx/surface.h"

namespace vornik {
namespace {

int clamp_coordinate(int value) {
    return std::clamp(value, -Surface::kCoordinateLimit, Surface::kCoordinateLimit);
}

}  // namespace

void Surface::rectangle(int left, int top, int right, int bottom) {
    draw_figure(left, top, right, bottom, 0, 0);
}

void Surface::ellipse(int left, int top, int right, int bottom) {
    // draw_figure cuts these down to the box's size, so the corner ellipse becomes as large as the
    // figure.
    draw_figure(left, top, right, bottom, INT_MAX, INT_MAX);
}

void Surface::round_rect(int left, int top, int right, int bottom, int corner_width,
                         int corner_height) {
    draw_figure(left, top, right, bottom, corner_width, corner_height);
}

void Surface::trace_figure(int center_y2, int width, int height, int corner_width,
                           int corner_height, std::vector<RowSpan>& rows) const {
    std::fill(rows.begin(), rows.end(), RowSpan{INT_MAX, -1});
    const auto record = [&](int y, int u) {
        if (y < 0 || y >= height_) return;
        RowSpan& row = rows[static_cast<std::size_t>(y)];
        row.nearest = std::min(row.nearest, u);
        row.farthest = std::max(row.farthest, u);
    };
    quarter_outline::trace(width, height, corner_width, corner_height, [&](int u, int v) {
        // center_y2 and v are both even or both odd, so the halving is exact: top 2 and bottom 7
        // give centre 8, and v = 4 gives rows 6 and 2.
        record((center_y2 + v) / 2, u);
        record((center_y2 - v) / 2, u);
    });
}

void Surface::draw_figure(int left, int top, int right, int bottom, int corner_width,
                          int corner_height) {
    left = clamp_coordinate(left);
    top = clamp_coordinate(top);
    right = clamp_coordinate(right);
    bottom = clamp_coordinate(bottom);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int width = right - left;
    const int height = bottom - top;
    // An empty box draws nothing, and the clamps below need an upper bound of at least 1.
    if (width == 0 || height == 0) return;
    const int corner_w = std::clamp(corner_width, 1, width);
    const int corner_h = std::clamp(corner_height, 1, height);
    const bool square = corner_w == 1 || corner_h == 1;
    // Doubled centre; every figure drawn below shares it.
    const int center_x2 = left + right - 1;
    const int center_y2 = top + bottom - 1;

    // A one-pixel outline is the thin outline itself, with the inside between its arms.
    // A wider one is the band between the thin figure grown outward and the one shrunk
    // inward, pen width apart; rounded corners grow and shrink with it.
    const int pen_width = std::max(pen_.width, 1);
    if (pen_width == 1) {
        trace_figure(center_y2, width, height, corner_w, corner_h, outer_rows_);
    } else {
        // Width 4 gives grow 1: one pixel outside the edge, the edge itself and two inside.
        const int grow = (pen_width - 1) / 2;
        const int outer_w = width + 2 * grow;
        const int outer_h = height + 2 * grow;
        // Square corners stay at 1, since adding 2 * grow would round them.
        trace_figure(center_y2, outer_w, outer_h, square ? 1 : corner_w + 2 * grow,
                     square ? 1 : corner_h + 2 * grow, outer_rows_);
        const int inner_w = outer_w - 2 * pen_width;
        const int inner_h = outer_h - 2 * pen_width;
        if (inner_w > 0 && inner_h > 0) {
            trace_figure(center_y2, inner_w, inner_h,
                         square ? 1 : std::clamp(corner_w + 2 * grow - 2 * pen_width, 1, inner_w),
                         square ? 1 : std::clamp(corner_h + 2 * grow - 2 * pen_width, 1, inner_h),
                         inner_rows_);
        } else {
            // The pen covers the whole figure. Without the reset, rows of an earlier figure would
            // remain; with it, each row reads -1 and is painted solid.
            std::fill(inner_rows_.begin(), inner_rows_.end(), RowSpan{INT_MAX, -1});
        }
    }

    for (int y = 0; y < height_; ++y) {
        const RowSpan& row = outer_rows_[static_cast<std::size_t>(y)];
        if (row.farthest < 0) continue;
        // Doubled offset of the outermost inside pixel; neighbouring pixels differ by 2. For a box
        // from 0 to 10, a side row has nearest 9, so inside is 7 and the brush covers columns 1 to
        // 8.
        const int inside =
            pen_width == 1 ? row.nearest - 2 : inner_rows_[static_cast<std::size_t>(y)].farthest;
        if (inside < 0) {
            fill_span(y, (center_x2 - row.farthest) / 2, (center_x2 + row.farthest) / 2,
                      pen_.value);
            continue;
        }
        fill_span(y, (center_x2 - row.farthest) / 2, (center_x2 - inside) / 2 - 1, pen_.value);
        fill_span(y, (center_x2 + inside) / 2 + 1, (center_x2 + row.farthest) / 2, pen_.value);
        if (!brush_.is_hollow()) {
            fill_span(y, (center_x2 - inside) / 2, (center_x2 + inside) / 2, brush_.value);
        }
    }
}

}  // namespace vornik
