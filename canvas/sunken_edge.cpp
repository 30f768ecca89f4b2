#include "canvas/sunken_edge.h"

namespace vornik {
namespace {

// One ring along the inside of the rectangle: top and left in one shade, bottom and right,
// corners included, in the other.
void draw_ring(RgbImage& image, int left, int top, int right, int bottom, std::uint32_t top_left,
               std::uint32_t bottom_right) {
    image.fill_rect(left, top, right - 1, top + 1, top_left);
    image.fill_rect(left, top, left + 1, bottom - 1, top_left);
    image.fill_rect(left, bottom - 1, right, bottom, bottom_right);
    image.fill_rect(right - 1, top, right, bottom, bottom_right);
}

}  // namespace

void draw_sunken_edge(RgbImage& image, int left, int top, int right, int bottom) {
    draw_ring(image, left, top, right, bottom, screen_pixel(0xA0A0A0), screen_pixel(0xFFFFFF));
    draw_ring(image, left + 1, top + 1, right - 1, bottom - 1, screen_pixel(0x696969),
              screen_pixel(0xE3E3E3));
}

}  // namespace vornik
