#include "rom/tile_codec.h"

#include <array>
#include <bit>
#include <cstring>

namespace vornik {
namespace {

// The largest sprite the grid holds: 8 x 10 tiles.
constexpr std::size_t kMaxSpriteBytes = kTileSize * (PixelGrid::kWidth / 8) * (PixelGrid::kHeight / 8);

// Eight pixels of a row as one 64-bit value, pixel k in bits 8k..8k+7.
std::uint64_t load_row(const std::uint8_t* pixels) {
    std::uint64_t row;
    std::memcpy(&row, pixels, 8);
    if constexpr (std::endian::native == std::endian::big) row = __builtin_bswap64(row);
    return row;
}

void store_row(std::uint64_t row, std::uint8_t* pixels) {
    if constexpr (std::endian::native == std::endian::big) row = __builtin_bswap64(row);
    std::memcpy(pixels, &row, 8);
}

// A plane byte spread out to one bit per pixel: bit 7 - k of the byte becomes bit 0 of pixel k.
constexpr std::array<std::uint64_t, 256> make_spread() {
    std::array<std::uint64_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int k = 0; k < 8; ++k) {
            if (byte & (0x80 >> k)) table[static_cast<std::size_t>(byte)] |= std::uint64_t{1} << (8 * k);
        }
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = make_spread();

// Gathers bit 0 of every pixel into a plane byte, pixel k into bit 7 - k. The product puts
// bit 0 of byte k at bit 63 - k and nothing else in the top byte.
std::uint8_t gather_plane(std::uint64_t row, int plane) {
    const std::uint64_t bits = (row >> plane) & 0x0101010101010101ull;
    return static_cast<std::uint8_t>((bits * 0x8040201008040201ull) >> 56);
}

// Pixel row r of a tile.
std::uint64_t decode_row(const std::uint8_t* tile, int r) {
    return kSpread[tile[2 * r]] | kSpread[tile[2 * r + 1]] << 1 | kSpread[tile[16 + 2 * r]] << 2 |
           kSpread[tile[17 + 2 * r]] << 3;
}

}  // namespace

void decode_tile_bytes(std::span<const std::uint8_t, kTileSize> tile, PixelGrid& grid, int x, int y) {
    for (int r = 0; r < 8; ++r) store_row(decode_row(tile.data(), r), &grid.at(x, y + r));
}

void encode_tile_bytes(std::span<const std::uint8_t, 64> block, std::span<std::uint8_t, kTileSize> tile) {
    for (int r = 0; r < 8; ++r) {
        const std::uint64_t row = load_row(block.data() + 8 * r);
        tile[2 * r] = gather_plane(row, 0);
        tile[2 * r + 1] = gather_plane(row, 1);
        tile[16 + 2 * r] = gather_plane(row, 2);
        tile[17 + 2 * r] = gather_plane(row, 3);
    }
}

void decode_tile(RomFile& file, std::uint32_t offset, PixelGrid& grid, int x, int y) {
    std::array<std::uint8_t, kTileSize> tile;
    file.read(offset, tile);
    decode_tile_bytes(tile, grid, x, y);
}

void decode_sprite(RomFile& file, const SpriteBank& bank, int index, PixelGrid& grid) {
    const SpriteRecord& record = bank[static_cast<std::size_t>(index)];
    const std::int32_t w = record.width_tiles;
    const std::int32_t h = record.height_tiles;
    if (w <= 0 || h <= 0) {
        grid.clear();
        return;
    }
    // The tiles lie one after the other, tile row by tile row: one read takes them all.
    std::array<std::uint8_t, kMaxSpriteBytes> bytes;
    const auto size = static_cast<std::size_t>(kTileSize * w * h);
    file.read(static_cast<std::uint32_t>(record.rom_offset), std::span(bytes.data(), size));
    // Every grid byte is written once: the tiles' pixels with zeros right of them, and zero
    // rows below. The zero rows are spread among the decoded ones so that the memory traffic
    // of the one overlaps the arithmetic of the other.
    const int area_rows = 8 * h;
    const int zero_rows = PixelGrid::kHeight - area_rows;
    int next_zero = area_rows;
    for (int y = 0; y < area_rows; ++y) {
        const std::uint8_t* tile = &bytes[static_cast<std::size_t>(kTileSize * (y / 8) * w)];
        std::uint8_t* out = &grid.at(0, y);
        for (int j = 0; j < PixelGrid::kWidth / 8; ++j) {
            store_row(j < w ? decode_row(tile + kTileSize * j, y % 8) : 0, out + 8 * j);
        }
        for (const int until = area_rows + (y + 1) * zero_rows / area_rows; next_zero < until; ++next_zero) {
            std::uint8_t* zero = &grid.at(0, next_zero);
            for (int j = 0; j < PixelGrid::kWidth / 8; ++j) store_row(0, zero + 8 * j);
        }
    }
}

void encode_tile(RomFile& file, std::uint32_t offset, std::span<const std::uint8_t, 64> block) {
    std::array<std::uint8_t, kTileSize> tile;
    encode_tile_bytes(block, tile);
    file.write(offset, tile);
}

void encode_sprite(RomFile& file, const SpriteBank& bank, int index, const PixelGrid& grid) {
    const SpriteRecord& record = bank[static_cast<std::size_t>(index)];
    const std::int32_t w = record.width_tiles;
    const std::int32_t h = record.height_tiles;
    if (w <= 0 || h <= 0) return;
    std::array<std::uint8_t, kMaxSpriteBytes> bytes;
    std::array<std::uint8_t, 64> block;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            for (int r = 0; r < 8; ++r) {
                const std::size_t row_start = static_cast<std::size_t>((8 * i + r) * PixelGrid::kWidth + 8 * j);
                std::memcpy(&block[8 * static_cast<std::size_t>(r)], &grid.bytes[row_start], 8);
            }
            const auto tile = static_cast<std::size_t>(kTileSize * (i * w + j));
            encode_tile_bytes(block, std::span<std::uint8_t, kTileSize>(&bytes[tile], kTileSize));
        }
    }
    file.write(static_cast<std::uint32_t>(record.rom_offset), std::span(bytes.data(), static_cast<std::size_t>(kTileSize * w * h)));
}

}  // namespace vornik
