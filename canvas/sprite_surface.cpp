#include "canvas/sprite_surface.h"

namespace vornik {

void paint_sprite(Surface& surface, const SpriteBank& bank, int sprite) {
    if (sprite < 0) {
        surface.fill(kSurfaceGrey);
        return;
    }
    const SpriteRecord& record = bank[static_cast<std::size_t>(sprite)];
    const int w = record.width();
    const int h = record.height();
    const PixelGrid& pixels = record.pixels();
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        std::uint8_t* row = surface.row(y);
        const std::uint8_t* from = &pixels.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)];
        for (int x = 0; x < PixelGrid::kWidth; ++x) {
            const bool inside = x < w && y < h;
            row[x] = inside ? static_cast<std::uint8_t>(from[x] & 0x0F) : kSurfaceGrey;
        }
    }
}

void paint_grid(Surface& surface, const PixelGrid& grid) {
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        std::uint8_t* row = surface.row(y);
        const std::uint8_t* from = &grid.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)];
        for (int x = 0; x < PixelGrid::kWidth; ++x)
            row[x] = static_cast<std::uint8_t>(from[x] & 0x0F);
    }
}

void read_back_sprite(const Surface& surface, SpriteBank& bank, int sprite) {
    PixelGrid& grid = bank[static_cast<std::size_t>(sprite)].edit_pixels();
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        const std::uint8_t* row = surface.row(y);
        std::uint8_t* to = &grid.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)];
        for (int x = 0; x < PixelGrid::kWidth; ++x) {
            to[x] = row[x] < kSurfaceGrey ? row[x] : 0;
        }
    }
}

}  // namespace vornik
