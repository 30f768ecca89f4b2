#include "canvas/sprite_picture.h"

#include <algorithm>
#include <array>

namespace vornik {

namespace {

// Every drawing step puts rows of the preview: the colours once, then a row at a time, each
// row's indices from `index_of(x, y)`.
template <typename IndexOf>
void put_rows(RgbImage& picture, const SpriteRecord& record, int first_row, int end_row, IndexOf index_of) {
    std::array<std::uint32_t, 16> colors;
    for (int k = 0; k < 16; ++k) colors[static_cast<std::size_t>(k)] = screen_pixel(record.palette.color(k));
    const int left = picture.width() / 2 - record.width() / 2;
    const int top = picture.height() / 2 - record.height() / 2;
    // Straight into the picture's rows, the part of them on the picture.
    const PixelTarget target = picture.target();
    const int first_x = std::max(0, -left);
    const int end_x = std::min({record.width(), PixelGrid::kWidth, target.width - left});
    const int first_y = std::max({first_row, 0, -top});
    const int end_y = std::min({end_row, record.height(), target.height - top});
    for (int y = first_y; y < end_y; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(top + y) * target.stride + (left + first_x);
        for (int x = first_x; x < end_x; ++x) row[x - first_x] = colors[index_of(x, y) & 0x0Fu];
    }
}

}  // namespace

void compose_sprite_picture(RgbImage& picture, const SpriteRecord* record) {
    picture.fill_rect(0, 0, picture.width(), picture.height(), screen_pixel(0x000000));
    if (record == nullptr) return;
    put_rows(picture, *record, 0, record->height(), [record](int x, int y) { return record->pixel(x, y); });
}

void put_sprite_rows(RgbImage& picture, const SpriteRecord& record, int first_row, int end_row) {
    const PixelGrid& grid = record.pixels();
    put_rows(picture, record, first_row, end_row, [&grid](int x, int y) { return grid.at(x, y); });
}

}  // namespace vornik
