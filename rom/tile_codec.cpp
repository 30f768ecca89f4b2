#include "rom/tile_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vornik {
namespace {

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

// Low byte first.
void store_u32(std::uint32_t value, std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
    std::memcpy(bytes, &value, 4);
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

// Swaps the bits of x selected by `mask` with those `shift` places to their left.
constexpr std::uint64_t delta_swap(std::uint64_t x, int shift, std::uint64_t mask) {
    const std::uint64_t t = (x ^ (x >> shift)) & mask;
    return x ^ t ^ (t << shift);
}

// Two pixel rows a and b of a tile as their eight plane bytes, in tile order: plane 0 and 1
// of a, plane 0 and 1 of b (the low half, tile bytes 2r..2r+3), then planes 2 and 3 of both
// (the high half, tile bytes 16+2r..). Each pixel's byte holds its eight plane bits; turning
// that 8 x 8 bit matrix over gives one byte per plane.
std::uint64_t encode_row_pair(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low2 = 0x0303030303030303ull, high2 = 0x0C0C0C0C0C0C0C0Cull;
    std::uint64_t x = (a & low2) | (b & low2) << 2 | (a & high2) << 2 | (b & high2) << 4;
    x = __builtin_bswap64(x);  // pixel 0 to the top byte, so that it lands in bit 7
    x = delta_swap(x, 7, 0x00AA00AA00AA00AAull);
    x = delta_swap(x, 14, 0x0000CCCC0000CCCCull);
    return delta_swap(x, 28, 0x00000000F0F0F0F0ull);
}

}  // namespace

void encode_tile_portable(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile) {
    for (int q = 0; q < 4; ++q) {
        const std::uint64_t planes = encode_row_pair(load_row(rows + 2 * q * stride), load_row(rows + (2 * q + 1) * stride));
        store_u32(static_cast<std::uint32_t>(planes), tile + 4 * q);
        store_u32(static_cast<std::uint32_t>(planes >> 32), tile + 16 + 4 * q);
    }
}

namespace {

// Pixel row r of a tile.
std::uint64_t decode_row(const std::uint8_t* tile, int r) {
    return kSpread[tile[2 * r]] | kSpread[tile[2 * r + 1]] << 1 | kSpread[tile[16 + 2 * r]] << 2 |
           kSpread[tile[17 + 2 * r]] << 3;
}

}  // namespace

void decode_tile_portable(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride) {
    for (int r = 0; r < 8; ++r) store_row(decode_row(tile, r), rows + static_cast<std::size_t>(r) * stride);
}

#if defined(__SSE2__)
// Two tile rows per 64-bit lane, as an 8 x 8 bit matrix: turned over, it has one byte per pixel.
// Every x86-64 processor has SSE2, so this needs no check at run time.
namespace {

// Swaps the bits of each 64-bit lane selected by `mask` with those `shift` places to their left.
template <int shift>
__m128i delta_swap(__m128i x, std::uint64_t mask) {
    const __m128i t = _mm_and_si128(_mm_xor_si128(x, _mm_srli_epi64(x, shift)), _mm_set1_epi64x(static_cast<long long>(mask)));
    return _mm_xor_si128(_mm_xor_si128(x, t), _mm_slli_epi64(t, shift));
}

__m128i transpose_lanes(__m128i x) {
    x = delta_swap<7>(x, 0x00AA00AA00AA00AAull);
    x = delta_swap<14>(x, 0x0000CCCC0000CCCCull);
    return delta_swap<28>(x, 0x00000000F0F0F0F0ull);
}

// Reverses the byte order within each 64-bit lane.
__m128i reverse_lanes(__m128i x) {
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0x1B), 0x1B);
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}

void store_lane(__m128i x, std::uint8_t* out) { _mm_storel_epi64(reinterpret_cast<__m128i*>(out), x); }

}  // namespace

void decode_tile_sse2(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile));        // planes 0, 1
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile + 16));  // planes 2, 3
    const __m128i nibble = _mm_set1_epi8(0x0F);
    for (int half = 0; half < 2; ++half) {
        // Each lane: planes 0..3 of row a, then of row b; rows 4 * half + 0, 1 in the first
        // lane, + 2, 3 in the second.
        __m128i x = half == 0 ? _mm_unpacklo_epi16(low, high) : _mm_unpackhi_epi16(low, high);
        // Turned over, byte k holds bit 7 - k of each plane byte; reversed, it is pixel k,
        // row a in its low nibble and row b in its high one.
        x = reverse_lanes(transpose_lanes(x));
        const __m128i a = _mm_and_si128(x, nibble);
        const __m128i b = _mm_and_si128(_mm_srli_epi64(x, 4), nibble);
        std::uint8_t* out = rows + static_cast<std::size_t>(4 * half) * stride;
        store_lane(a, out);
        store_lane(b, out + stride);
        store_lane(_mm_unpackhi_epi64(a, a), out + 2 * stride);
        store_lane(_mm_unpackhi_epi64(b, b), out + 3 * stride);
    }
}

void encode_tile_sse2(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const auto row = [&](int r) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + static_cast<std::size_t>(r) * stride)); };
    // The reverse of decoding, for rows 4 * half + 0..3: rows 0, 2 in the low nibbles and
    // 1, 3 in the high ones, pixel 0 last, then turned over into planes 0..3 of each row.
    const auto planes = [&](int half) {
        const int r = 4 * half;
        const __m128i a = _mm_and_si128(_mm_unpacklo_epi64(row(r), row(r + 2)), nibble);
        const __m128i b = _mm_and_si128(_mm_unpacklo_epi64(row(r + 1), row(r + 3)), nibble);
        const __m128i x = transpose_lanes(reverse_lanes(_mm_or_si128(a, _mm_slli_epi64(b, 4))));
        // Words of planes 0, 1 to the first lane, of planes 2, 3 to the second.
        return _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xD8), 0xD8), 0xD8);
    };
    const __m128i top = planes(0);
    const __m128i bottom = planes(1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tile), _mm_unpacklo_epi64(top, bottom));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tile + 16), _mm_unpackhi_epi64(top, bottom));
}
#endif

namespace {

#if defined(__SSE2__)
constexpr auto decode_tile_at = decode_tile_sse2;
constexpr auto encode_tile_at = encode_tile_sse2;
#else
constexpr auto decode_tile_at = decode_tile_portable;
constexpr auto encode_tile_at = encode_tile_portable;
#endif

}  // namespace

void decode_tile_bytes(std::span<const std::uint8_t, kTileSize> tile, PixelGrid& grid, int x, int y) {
    decode_tile_at(tile.data(), &grid.at(x, y), PixelGrid::kWidth);
}

void encode_tile_bytes(std::span<const std::uint8_t, 64> block, std::span<std::uint8_t, kTileSize> tile) {
    encode_tile_at(block.data(), 8, tile.data());
}

void decode_tile(RomFile& file, std::uint32_t offset, PixelGrid& grid, int x, int y) {
    std::array<std::uint8_t, kTileSize> tile;
    file.read(offset, tile);
    decode_tile_bytes(tile, grid, x, y);
}

void decode_sprite_bytes(std::span<const std::uint8_t> bytes, int width_tiles, int height_tiles, PixelGrid& grid) {
    const int w = std::max(width_tiles, 0);
    const int h = height_tiles > 0 && w > 0 ? height_tiles : 0;
    const auto tail = static_cast<std::size_t>(PixelGrid::kWidth - 8 * w);
    std::uint8_t* out = grid.bytes.data();
    const std::uint8_t* tile = bytes.data();
    // Tile row by tile row, each grid row written once: its tiles' pixels, then the zero tail.
    for (int i = 0; i < h; ++i, out += 8 * PixelGrid::kWidth) {
        for (int j = 0; j < w; ++j, tile += kTileSize) decode_tile_at(tile, out + 8 * j, PixelGrid::kWidth);
        if (tail > 0) {
            for (int r = 0; r < 8; ++r) std::memset(out + r * PixelGrid::kWidth + 8 * w, 0, tail);
        }
    }
    std::memset(out, 0, static_cast<std::size_t>(grid.bytes.data() + PixelGrid::kSize - out));
}

void encode_sprite_bytes(const PixelGrid& grid, int width_tiles, int height_tiles, std::span<std::uint8_t> bytes) {
    std::uint8_t* tile = bytes.data();
    for (int i = 0; i < height_tiles; ++i) {
        for (int j = 0; j < width_tiles; ++j, tile += kTileSize) {
            encode_tile_at(&grid.bytes[static_cast<std::size_t>(8 * i * PixelGrid::kWidth + 8 * j)], PixelGrid::kWidth, tile);
        }
    }
}

void decode_sprite(RomFile& file, const SpriteBank& bank, int index, PixelGrid& grid) {
    const SpriteRecord& record = bank[static_cast<std::size_t>(index)];
    if (record.width_tiles <= 0 || record.height_tiles <= 0) {
        grid.clear();
        return;
    }
    // The tiles lie one after the other, tile row by tile row: one read takes them all.
    std::array<std::uint8_t, kMaxSpriteBytes> bytes;
    const std::span<std::uint8_t> sprite(bytes.data(), sprite_byte_count(record.width_tiles, record.height_tiles));
    file.read(static_cast<std::uint32_t>(record.rom_offset), sprite);
    decode_sprite_bytes(sprite, record.width_tiles, record.height_tiles, grid);
}

void encode_tile(RomFile& file, std::uint32_t offset, std::span<const std::uint8_t, 64> block) {
    std::array<std::uint8_t, kTileSize> tile;
    encode_tile_bytes(block, tile);
    file.write(offset, tile);
}

void encode_sprite(RomFile& file, const SpriteBank& bank, int index, const PixelGrid& grid) {
    const SpriteRecord& record = bank[static_cast<std::size_t>(index)];
    if (record.width_tiles <= 0 || record.height_tiles <= 0) return;
    // All tiles first, then one write: they lie one after the other in the file.
    std::array<std::uint8_t, kMaxSpriteBytes> bytes;
    const std::span<std::uint8_t> sprite(bytes.data(), sprite_byte_count(record.width_tiles, record.height_tiles));
    encode_sprite_bytes(grid, record.width_tiles, record.height_tiles, sprite);
    file.write(static_cast<std::uint32_t>(record.rom_offset), sprite);
}

}  // namespace vornik
