#include "canvas/sprite_picture.h"

#include <algorithm>
#include <array>

namespace vornik {

namespace {

// Every drawing step composes the preview: the colours once, then a row at a time, each
// row's indices from `index_of(x, y)`.
template <typename IndexOf>
void compose(RgbImage& picture, const SpriteRecord* record, IndexOf index_of) {
    picture.fill_rect(0, 0, picture.width(), picture.height(), screen_pixel(0x000000));
    if (record == nullptr) return;
    const int w = record->width();
    const int h = record->height();
    const int left = picture.width() / 2 - w / 2;
    const int top = picture.height() / 2 - h / 2;
    std::array<std::uint32_t, 16> colors;
    for (int k = 0; k < 16; ++k) colors[static_cast<std::size_t>(k)] = screen_pixel(record->palette.color(k));
    std::array<std::uint32_t, PixelGrid::kWidth> row;
    const int shown = std::min(w, PixelGrid::kWidth);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < shown; ++x) row[static_cast<std::size_t>(x)] = colors[index_of(x, y) & 0x0Fu];
        picture.put_row(left, top + y, row.data(), shown);
    }
}

}  // namespace

void compose_sprite_picture(RgbImage& picture, const SpriteRecord* record) {
    compose(picture, record, [record](int x, int y) { return record->pixel(x, y); });
}

void compose_sprite_picture_from_grid(RgbImage& picture, const SpriteRecord* record) {
    const PixelGrid* grid = record != nullptr ? &record->pixels() : nullptr;
    compose(picture, record, [grid](int x, int y) { return grid->at(x, y); });
}

}  // namespace vornik
