#include "rom/tile_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

#if defined(__x86_64__) && defined(__GNUC__)
// The same turn-over on a whole tile at once, where the processor has AVX2 (checked at run
// time: it is not part of the baseline instruction set).
namespace {

template <int shift>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i delta_swap(__m256i x, std::uint64_t mask) {
    const __m256i t = _mm256_and_si256(_mm256_xor_si256(x, _mm256_srli_epi64(x, shift)), _mm256_set1_epi64x(static_cast<long long>(mask)));
    return _mm256_xor_si256(_mm256_xor_si256(x, t), _mm256_slli_epi64(t, shift));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void decode_tile_avx2_inline(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride) {
    // Quads 0, 2 | 1, 3 of the tile: planes 0, 1 then 2, 3 of rows 0..3 in the first half,
    // of rows 4..7 in the second; the words interleaved, each 64-bit lane holds planes 0..3
    // of two rows, as in the SSE2 code.
    const __m256i interleave = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,
                                                0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    __m256i x = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(tile)), 0xD8);
    x = _mm256_shuffle_epi8(x, interleave);
    x = delta_swap<7>(x, 0x00AA00AA00AA00AAull);
    x = delta_swap<14>(x, 0x0000CCCC0000CCCCull);
    x = _mm256_shuffle_epi8(delta_swap<28>(x, 0x00000000F0F0F0F0ull), reverse);
    const __m256i a = _mm256_and_si256(x, nibble);                         // rows 0, 2 | 4, 6
    const __m256i b = _mm256_and_si256(_mm256_srli_epi64(x, 4), nibble);  // rows 1, 3 | 5, 7
    const auto store_pair = [&](__m128i pair, int row) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rows + static_cast<std::size_t>(row) * stride), pair);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rows + static_cast<std::size_t>(row + 2) * stride), _mm_unpackhi_epi64(pair, pair));
    };
    store_pair(_mm256_castsi256_si128(a), 0);
    store_pair(_mm256_castsi256_si128(b), 1);
    store_pair(_mm256_extracti128_si256(a, 1), 4);
    store_pair(_mm256_extracti128_si256(b, 1), 5);
}

// The turn-over of encoding: `x` holds rows 0, 2 | 4, 6 in the low nibbles and 1, 3 | 5, 7 in
// the high ones, turned into planes 0..3 of each row; then the words of planes 0, 1 before
// those of planes 2, 3 in each half, and the halves' quads in tile order.
[[gnu::target("avx2"), gnu::always_inline]] inline void encode_turned_avx2(__m256i x, std::uint8_t* tile) {
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    const __m256i planes = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15,
                                            0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
    x = _mm256_shuffle_epi8(x, reverse);  // pixel 0 last
    x = delta_swap<7>(x, 0x00AA00AA00AA00AAull);
    x = delta_swap<14>(x, 0x0000CCCC0000CCCCull);
    x = _mm256_shuffle_epi8(delta_swap<28>(x, 0x00000000F0F0F0F0ull), planes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(tile), _mm256_permute4x64_epi64(x, 0xD8));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void encode_tile_avx2_inline(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const auto pair = [&](int row) {  // rows row and row + 2
        const auto load = [&](int r) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + static_cast<std::size_t>(r) * stride)); };
        return _mm_unpacklo_epi64(load(row), load(row + 2));
    };
    const __m256i a = _mm256_and_si256(_mm256_set_m128i(pair(4), pair(0)), nibble);
    const __m256i b = _mm256_and_si256(_mm256_set_m128i(pair(5), pair(1)), nibble);
    encode_turned_avx2(_mm256_or_si256(a, _mm256_slli_epi64(b, 4)), tile);
}

// Two tiles side by side, into 64 bytes: one load takes a row of both, which saves half the
// loads and most of the shuffles that gather a tile's rows.
[[gnu::target("avx2"), gnu::always_inline]] inline void encode_tile_pair_avx2_inline(const std::uint8_t* rows, std::size_t stride,
                                                                                  std::uint8_t* tiles) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const auto load = [&](int r) {
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + static_cast<std::size_t>(r) * stride)), nibble);
    };
    const auto joined = [&](int r) { return _mm_or_si128(load(r), _mm_slli_epi64(load(r + 1), 4)); };  // rows r, r + 1
    const __m128i r01 = joined(0), r23 = joined(2), r45 = joined(4), r67 = joined(6);
    encode_turned_avx2(_mm256_set_m128i(_mm_unpacklo_epi64(r45, r67), _mm_unpacklo_epi64(r01, r23)), tiles);
    encode_turned_avx2(_mm256_set_m128i(_mm_unpackhi_epi64(r45, r67), _mm_unpackhi_epi64(r01, r23)), tiles + kTileSize);
}

// Encoding with the bit-matrix instruction: a row's eight pixels as the rows of an 8 x 8 bit
// matrix, turned over, give its plane bytes at once, plane p in byte p with the leftmost pixel
// in bit 7; bytes 4..7, of the pixels' high bits, go unused. `low` holds the pixels of rows
// 0, 1 | 2, 3, `high` those of rows 4, 5 | 6, 7, a row to each 64-bit lane.
[[gnu::target("avx2,gfni"), gnu::always_inline]] inline void encode_rows_gfni(__m256i low, __m256i high, std::uint8_t* tile) {
    const __m256i turn = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    // In each half, planes 0, 1 of its two rows, then their planes 2, 3.
    const __m256i gather = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1,
                                            0, 1, 8, 9, 2, 3, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i a = _mm256_shuffle_epi8(_mm256_gf2p8affine_epi64_epi8(turn, low, 0), gather);
    const __m256i b = _mm256_shuffle_epi8(_mm256_gf2p8affine_epi64_epi8(turn, high, 0), gather);
    // Planes 0, 1 of rows 0, 1 | 4, 5 | ... in the first half and 2, 3 | 6, 7 in the second;
    // then in tile order.
    const __m256i x = _mm256_unpacklo_epi32(a, b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(tile),
                        _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

[[gnu::target("avx2,gfni"), gnu::always_inline]] inline void encode_tile_gfni_inline(const std::uint8_t* rows, std::size_t stride,
                                                                                 std::uint8_t* tile) {
    const auto load = [&](int r) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + static_cast<std::size_t>(r) * stride)); };
    const auto two = [&](int r) { return _mm_unpacklo_epi64(load(r), load(r + 1)); };  // rows r, r + 1
    encode_rows_gfni(_mm256_set_m128i(two(2), two(0)), _mm256_set_m128i(two(6), two(4)), tile);
}

// Two tiles side by side, into 64 bytes, a row of both in each load.
[[gnu::target("avx2,gfni"), gnu::always_inline]] inline void encode_tile_pair_gfni_inline(const std::uint8_t* rows, std::size_t stride,
                                                                                      std::uint8_t* tiles) {
    const auto load = [&](int r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + static_cast<std::size_t>(r) * stride)); };
    const __m128i r0 = load(0), r1 = load(1), r2 = load(2), r3 = load(3), r4 = load(4), r5 = load(5), r6 = load(6), r7 = load(7);
    encode_rows_gfni(_mm256_set_m128i(_mm_unpacklo_epi64(r2, r3), _mm_unpacklo_epi64(r0, r1)),
                     _mm256_set_m128i(_mm_unpacklo_epi64(r6, r7), _mm_unpacklo_epi64(r4, r5)), tiles);
    encode_rows_gfni(_mm256_set_m128i(_mm_unpackhi_epi64(r2, r3), _mm_unpackhi_epi64(r0, r1)),
                     _mm256_set_m128i(_mm_unpackhi_epi64(r6, r7), _mm_unpackhi_epi64(r4, r5)), tiles + kTileSize);
}

}  // namespace

[[gnu::target("avx2")]] void decode_tile_avx2(const std::uint8_t* tile, std::uint8_t* rows, std::size_t stride) {
    decode_tile_avx2_inline(tile, rows, stride);
}

[[gnu::target("avx2")]] void encode_tile_avx2(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile) {
    encode_tile_avx2_inline(rows, stride, tile);
}

bool processor_has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

[[gnu::target("avx2,gfni")]] void encode_tile_gfni(const std::uint8_t* rows, std::size_t stride, std::uint8_t* tile) {
    encode_tile_gfni_inline(rows, stride, tile);
}

bool processor_has_gfni() {
    static const bool has = processor_has_avx2() && __builtin_cpu_supports("gfni");
    return has;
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

namespace {

// Tile rows of w tiles, one after the other, into pixel rows `stride` apart.
void decode_tile_rows(const std::uint8_t* tile, int w, int h, std::uint8_t* out, std::size_t stride) {
    for (int i = 0; i < h; ++i, out += 8 * stride) {
        for (int j = 0; j < w; ++j, tile += kTileSize) decode_tile_at(tile, out + 8 * j, stride);
    }
}

// The tiles of the top w x h tiles of pixel rows `stride` apart, tile row by tile row.
void encode_tile_rows(const std::uint8_t* rows, std::size_t stride, int w, int h, std::uint8_t* tile) {
    for (int i = 0; i < h; ++i, rows += 8 * stride) {
        for (int j = 0; j < w; ++j, tile += kTileSize) encode_tile_at(rows + 8 * j, stride, tile);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void decode_tile_rows_avx2(const std::uint8_t* tile, int w, int h, std::uint8_t* out,
                                                   std::size_t stride) {
    for (int i = 0; i < h; ++i, out += 8 * stride) {
        for (int j = 0; j < w; ++j, tile += kTileSize) decode_tile_avx2_inline(tile, out + 8 * j, stride);
    }
}
#endif

}  // namespace

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void encode_tile_rows_avx2(const std::uint8_t* rows, std::size_t stride, int w, int h,
                                                   std::uint8_t* tile) {
    for (int i = 0; i < h; ++i, rows += 8 * stride) {
        int j = 0;
        for (; j + 1 < w; j += 2, tile += 2 * kTileSize) encode_tile_pair_avx2_inline(rows + 8 * j, stride, tile);
        if (j < w) {
            encode_tile_avx2_inline(rows + 8 * j, stride, tile);
            tile += kTileSize;
        }
    }
}

[[gnu::target("avx2,gfni")]] void encode_tile_rows_gfni(const std::uint8_t* rows, std::size_t stride, int w, int h,
                                                        std::uint8_t* tile) {
    for (int i = 0; i < h; ++i, rows += 8 * stride) {
        int j = 0;
        for (; j + 1 < w; j += 2, tile += 2 * kTileSize) encode_tile_pair_gfni_inline(rows + 8 * j, stride, tile);
        if (j < w) {
            encode_tile_gfni_inline(rows + 8 * j, stride, tile);
            tile += kTileSize;
        }
    }
}
#endif

void decode_sprite_rows(std::span<const std::uint8_t> bytes, int width_tiles, int height_tiles, std::uint8_t* rows,
                        std::size_t stride) {
    const int w = std::max(width_tiles, 0);
    const int h = height_tiles > 0 && w > 0 ? height_tiles : 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (processor_has_avx2()) return decode_tile_rows_avx2(bytes.data(), w, h, rows, stride);
#endif
    decode_tile_rows(bytes.data(), w, h, rows, stride);
}

void encode_sprite_rows(const std::uint8_t* rows, std::size_t stride, int width_tiles, int height_tiles,
                        std::span<std::uint8_t> bytes) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (processor_has_gfni()) return encode_tile_rows_gfni(rows, stride, width_tiles, height_tiles, bytes.data());
    if (processor_has_avx2()) return encode_tile_rows_avx2(rows, stride, width_tiles, height_tiles, bytes.data());
#endif
    encode_tile_rows(rows, stride, width_tiles, height_tiles, bytes.data());
}

void decode_sprite_bytes(std::span<const std::uint8_t> bytes, int width_tiles, int height_tiles, PixelGrid& grid) {
    // One clear of the whole grid is far cheaper than many short ones for the zero tail and
    // the rows below; the tiles are then decoded over it while it sits in the cache.
    grid.clear();
    decode_sprite_rows(bytes, width_tiles, height_tiles, grid.bytes.data(), PixelGrid::kWidth);
}

void encode_sprite_bytes(const PixelGrid& grid, int width_tiles, int height_tiles, std::span<std::uint8_t> bytes) {
    encode_sprite_rows(grid.bytes.data(), PixelGrid::kWidth, width_tiles, height_tiles, bytes);
}

}  // namespace vornik
