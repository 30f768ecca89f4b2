#pragma once
// A composed picture of 32-bit pixels 0xFFRRGGBB, rows packed without padding: the layout of
// Qt's QImage::Format_RGB32, so that the window shows it without converting a pixel.

#include <cstdint>
#include <vector>

#include "gfx/block_copy.h"
#include "model/rect.h"

namespace vornik {

// The screen pixel of a colour in the palette's layout (red in bits 0..7, blue in 16..23).
constexpr std::uint32_t screen_pixel(std::uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

class RgbImage {
public:
    RgbImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    // (x, y) must lie on the image.
    std::uint32_t pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }

    // Both clipped to the image and the clip rectangle; right and bottom are exclusive.
    void set_pixel(int x, int y, std::uint32_t pixel);
    void fill_rect(int left, int top, int right, int bottom, std::uint32_t pixel);

    // Limits set_pixel and fill_rect to this part of the image until the clip is reset to the
    // whole image. Block copies into target() do not see it.
    void set_clip(const Rect& clip);
    void reset_clip() { clip_ = {0, 0, width_, height_}; }

    PixelTarget target() { return {pixels_.data(), width_, height_, width_}; }

private:
    int width_;
    int height_;
    Rect clip_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vornik
