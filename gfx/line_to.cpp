#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gfx/surface.h"

namespace vornik {
namespace {

// Every pixel of the segment but its last, stepping as Bresenham does.
void thin_line(Surface& surface, int x0, int y0, int x1, int y1, std::uint8_t value) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        surface.set_pixel(x0, y0, value);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The pixels whose centres lie within width / 2 of the segment: a band with round ends. In
// doubled coordinates a pixel centre is even; an even width moves the segment half a pixel
// up and left so that the band covers whole pixels.
void wide_line(Surface& surface, int x0, int y0, int x1, int y1, int width, std::uint8_t value) {
    const std::int64_t shift = width % 2 == 0 ? -1 : 0;
    const std::int64_t ax = 2 * std::int64_t{x0} + shift;
    const std::int64_t ay = 2 * std::int64_t{y0} + shift;
    const std::int64_t bx = 2 * std::int64_t{x1} + shift;
    const std::int64_t by = 2 * std::int64_t{y1} + shift;
    const std::int64_t dx = bx - ax;
    const std::int64_t dy = by - ay;
    const std::int64_t length2 = dx * dx + dy * dy;
    const std::int64_t radius2 = std::int64_t{width} * width;

    const int left = std::max(std::min(x0, x1) - width, 0);
    const int right = std::min(std::max(x0, x1) + width, surface.width() - 1);
    const int top = std::max(std::min(y0, y1) - width, 0);
    const int bottom = std::min(std::max(y0, y1) + width, surface.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::int64_t px = 2 * std::int64_t{x} - ax;
            const std::int64_t py = 2 * std::int64_t{y} - ay;
            const std::int64_t along = px * dx + py * dy;
            bool inside;
            if (length2 == 0 || along <= 0) {
                inside = px * px + py * py <= radius2;
            } else if (along >= length2) {
                const std::int64_t qx = px - dx;
                const std::int64_t qy = py - dy;
                inside = qx * qx + qy * qy <= radius2;
            } else {
                const std::int64_t cross = px * dy - py * dx;
                inside = cross * cross <= radius2 * length2;
            }
            if (inside) surface.set_pixel(x, y, value);
        }
    }
}

}  // namespace

void Surface::line_to(int x, int y) {
    const int x0 = x_;
    const int y0 = y_;
    move_to(x, y);
    if (pen_.width <= 1) {
        thin_line(*this, x0, y0, x_, y_, pen_.value);
    } else {
        wide_line(*this, x0, y0, x_, y_, pen_.width, pen_.value);
    }
}

}  // namespace vornik
