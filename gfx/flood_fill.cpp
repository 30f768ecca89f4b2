#include "gfx/surface.h"

namespace vornik {

void Surface::ext_flood_fill(int x, int y, int value) {
    if (brush_.is_hollow() || !contains(x, y) || get_pixel(x, y) != value) return;
    const std::uint8_t paint = brush_.value;
    if (paint == value) return;  // the region already shows the brush

    // Pixels are painted as they are pushed, so none is pushed twice and the stack never
    // holds more than the surface's pixel count.
    std::size_t held = 0;
    const auto visit = [&](int px, int py) {
        const std::size_t index = static_cast<std::size_t>(py * width_ + px);
        if (pixels_[index] != value) return;
        pixels_[index] = paint;
        fill_stack_[held++] = static_cast<std::int32_t>(index);
    };
    visit(x, y);
    while (held > 0) {
        const std::int32_t index = fill_stack_[--held];
        const int px = index % width_;
        const int py = index / width_;
        if (px > 0) visit(px - 1, py);
        if (px + 1 < width_) visit(px + 1, py);
        if (py > 0) visit(px, py - 1);
        if (py + 1 < height_) visit(px, py + 1);
    }
}

}  // namespace vornik
