#pragma once
// Between the console's 4-bit planar 8 x 8 tiles and one colour index per grid byte.
// A tile's 32 bytes: rows 0..7 of planes 0 and 1 interleaved, then those of planes 2 and 3;
// in each plane byte bit 7 is the leftmost pixel.

#include <cstddef>
#include <cstdint>
#include <span>

#include "rom/sprite_bank.h"

namespace vornik {

inline constexpr int kTileSize = 32;

// The pure conversions, on memory.
void decode_tile_bytes(std::span<const std::uint8_t, kTileSize> tile, PixelGrid& grid, int x, int y);
// `block` is 8 rows of 8 pixels; only the low four bits of each pixel count.
void encode_tile_bytes(std::span<const std::uint8_t, 64> block, std::span<std::uint8_t, kTileSize> tile);

// The same on raw memory, pixel row r at rows + r * stride: the portable code and, where the
// processor has it, the SSE2 code that the functions here use.
void decode_tile_portable(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride);
void encode_tile_portable(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile);
#if defined(__SSE2__)
void decode_tile_sse2(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride);
void encode_tile_sse2(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile);
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// A whole tile at once, which the sprite conversions below use where processor_has_avx2().
void decode_tile_avx2(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride);
void encode_tile_avx2(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile);
bool processor_has_avx2();
// Encoding with the bit-matrix instruction (GFNI), which turns a row's pixels into its plane
// bytes at once; the sprite conversions below use it where processor_has_gfni().
void encode_tile_gfni(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile);
bool processor_has_gfni();
// The top w x h tiles of pixel rows `stride` apart, tile row by tile row, with the AVX2 code and
// with the GFNI code; encode_sprite_rows takes the best the processor has.
void encode_tile_rows_avx2(const std::uint8_t* rows, std::size_t stride, int w, int h, std::uint8_t* tile);
void encode_tile_rows_gfni(const std::uint8_t* rows, std::size_t stride, int w, int h, std::uint8_t* tile);
#endif

// Bytes of a sprite of w x h tiles: its tiles one after the other, tile row by tile row.
constexpr std::size_t sprite_byte_count(int width_tiles, int height_tiles) {
    return static_cast<std::size_t>(kTileSize * width_tiles * height_tiles);
}
// The largest sprite the grid holds: 8 x 10 tiles.
inline constexpr std::size_t kMaxSpriteBytes = sprite_byte_count(PixelGrid::kWidth / 8, PixelGrid::kHeight / 8);

// A sprite's bytes into the top-left corner of `grid`: the sprite area gets its pixels and the
// rest of the grid 0. `bytes` holds at least sprite_byte_count(w, h); a size of 0 in either
// direction gives an empty grid.
void decode_sprite_bytes(std::span<const std::uint8_t> bytes, int width_tiles, int height_tiles, PixelGrid& grid);
// The sprite area of `grid` as the sprite's bytes.
void encode_sprite_bytes(const PixelGrid& grid, int width_tiles, int height_tiles, std::span<std::uint8_t> bytes);
// The same between the bytes and pixel rows `stride` bytes apart, e.g. a sprite stored at its
// own size with a stride of its width.
void decode_sprite_rows(std::span<const std::uint8_t> bytes, int width_tiles, int height_tiles, std::uint8_t* rows,
                        std::size_t stride);
void encode_sprite_rows(const std::uint8_t* rows, std::size_t stride, int width_tiles, int height_tiles,
                        std::span<std::uint8_t> bytes);

}  // namespace vornik
