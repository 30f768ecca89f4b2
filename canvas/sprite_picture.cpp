#include "canvas/sprite_picture.h"

#include <algorithm>
#include <array>

namespace vornik {

void compose_sprite_picture(RgbImage& picture, const SpriteRecord* record) {
    picture.fill_rect(0, 0, picture.width(), picture.height(), screen_pixel(0x000000));
    if (record == nullptr) return;
    const int w = record->width();
    const int h = record->height();
    const int left = picture.width() / 2 - w / 2;
    const int top = picture.height() / 2 - h / 2;
    // Every drawing step composes the preview: the colours once, then a row at a time.
    std::array<std::uint32_t, 16> colors;
    for (int k = 0; k < 16; ++k) colors[static_cast<std::size_t>(k)] = screen_pixel(record->palette.color(k));
    std::array<std::uint32_t, PixelGrid::kWidth> row;
    const int shown = std::min(w, PixelGrid::kWidth);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < shown; ++x) row[static_cast<std::size_t>(x)] = colors[record->pixel(x, y) & 0x0Fu];
        picture.put_row(left, top + y, row.data(), shown);
    }
}

}  // namespace vornik
