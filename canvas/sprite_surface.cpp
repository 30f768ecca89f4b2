#include "canvas/sprite_surface.h"

#include <array>
#include <cstring>

namespace vornik {

namespace {

// Rows go through a local copy, which the compiler may work on in vector registers: the
// surface's bytes and the grid's could overlap as far as it knows.
using Row = std::array<std::uint8_t, PixelGrid::kWidth>;

Row grid_row(const PixelGrid& grid, int y) {
    Row row;
    std::memcpy(row.data(), &grid.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)], row.size());
    return row;
}

}  // namespace

void paint_sprite(Surface& surface, const SpriteBank& bank, int sprite) {
    if (sprite < 0) {
        surface.fill(kSurfaceGrey);
        return;
    }
    const SpriteRecord& record = bank[static_cast<std::size_t>(sprite)];
    const int w = record.width();
    const int h = record.height();
    const PixelGrid& pixels = record.pixels();
    // What each column keeps of a row inside the sprite area, and what it gets: the grey
    // beyond the area. Masks rather than a fill of the row's end, which the copy of the row
    // would have to wait for.
    Row keep;
    Row grey;
    for (int x = 0; x < PixelGrid::kWidth; ++x) {
        keep[static_cast<std::size_t>(x)] = x < w ? 0x0F : 0;
        grey[static_cast<std::size_t>(x)] = x < w ? 0 : kSurfaceGrey;
    }
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        if (y >= h) {
            std::memset(surface.row(y), kSurfaceGrey, PixelGrid::kWidth);
            continue;
        }
        Row row = grid_row(pixels, y);
        for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<std::uint8_t>((row[x] & keep[x]) | grey[x]);
        std::memcpy(surface.row(y), row.data(), row.size());
    }
}

void paint_grid(Surface& surface, const PixelGrid& grid) {
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        Row row = grid_row(grid, y);
        for (std::uint8_t& index : row) index &= 0x0F;
        std::memcpy(surface.row(y), row.data(), row.size());
    }
}

void read_back_sprite(const Surface& surface, SpriteBank& bank, int sprite) {
    PixelGrid& grid = bank[static_cast<std::size_t>(sprite)].edit_pixels();
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        Row row;
        std::memcpy(row.data(), surface.row(y), row.size());
        for (std::uint8_t& value : row) value = value < kSurfaceGrey ? value : 0;
        std::memcpy(&grid.bytes[static_cast<std::size_t>(y * PixelGrid::kWidth)], row.data(), row.size());
    }
}

}  // namespace vornik
