/*
 * Fills single pixels and rectangles of a packed picture, both limited by a clip rectangle that
 * starts as the whole image.
 */
#include "canvas/rgb_image.h"

#include <algorithm>

namespace vornik {

RgbImage::RgbImage(int width, int height)
    : width_(width),
      height_(height),
      clip_{0, 0, width, height},
      pixels_(static_cast<std::size_t>(width * height), 0xFF000000u) {}

void RgbImage::set_pixel(int x, int y, std::uint32_t pixel) {
    if (clip_.contains(x, y)) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = pixel;
    }
}

void RgbImage::fill_rect(int left, int top, int right, int bottom, std::uint32_t pixel) {
    left = std::max(left, clip_.left);
    top = std::max(top, clip_.top);
    right = std::min(right, clip_.right);
    bottom = std::min(bottom, clip_.bottom);
    // Needed before the loop, as std::fill must not get an end before its start; an empty height
    // runs no rows.
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = &pixels_[static_cast<std::size_t>(y * width_)];
        std::fill(row + left, row + right, pixel);
    }
}

// Cut to the image, so that a pixel inside the clip also lies inside `pixels_`.
void RgbImage::set_clip(const Rect& clip) {
    clip_ = {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width_),
             std::min(clip.bottom, height_)};
}

}  // namespace vornik
