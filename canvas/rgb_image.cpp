#include "canvas/rgb_image.h"

#include <algorithm>

namespace vornik {

RgbImage::RgbImage(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), 0xFF000000u) {}

void RgbImage::set_pixel(int x, int y, std::uint32_t pixel) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = pixel;
    }
}

void RgbImage::fill_rect(int left, int top, int right, int bottom, std::uint32_t pixel) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = &pixels_[static_cast<std::size_t>(y * width_)];
        std::fill(row + left, row + right, pixel);
    }
}

}  // namespace vornik
