/*
 * Keeps the pixels row by row in one vector, with (x, y) at y * width_ + x. Single pixels and runs
 * are clipped here, so figures may pass coordinates that lie off the surface. Pen width and
 * position are clamped when set, so later drawing reads them in range.
 */
#include "gfx/surface.h"

#include <algorithm>

namespace vornik {

Surface::Surface(int width, int height, std::uint8_t value)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), value),
      outer_rows_(static_cast<std::size_t>(height)),
      inner_rows_(static_cast<std::size_t>(height)),
      fill_stack_(static_cast<std::size_t>(width * height)) {}

int Surface::get_pixel(int x, int y) const {
    if (!contains(x, y)) return kNoPixel;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Surface::set_pixel(int x, int y, std::uint8_t value) {
    if (contains(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = value;
}

void Surface::fill(std::uint8_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

void Surface::select_pen(Pen pen) {
    pen.width = std::clamp(pen.width, 0, kCoordinateLimit);
    pen_ = pen;
}

void Surface::move_to(int x, int y) {
    x_ = std::clamp(x, -kCoordinateLimit, kCoordinateLimit);
    y_ = std::clamp(y, -kCoordinateLimit, kCoordinateLimit);
}

void Surface::fill_span(int y, int x0, int x1, std::uint8_t value) {
    if (y < 0 || y >= height_) return;
    // A run wholly outside ends with x0 > x1: on width 10, 12 to 15 becomes 12 to 9.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    if (x0 > x1) return;
    std::uint8_t* row_start = &pixels_[static_cast<std::size_t>(y * width_)];
    std::fill(row_start + x0, row_start + x1 + 1, value);
}

}  // namespace vornik
