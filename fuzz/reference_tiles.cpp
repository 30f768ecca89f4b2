#include "fuzz/reference_tiles.h"

#include <bit>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "rom/sprite_catalogue.h"

namespace vornik::fuzz {

std::size_t reference_size(int index) {
    const auto i = static_cast<std::size_t>(index);
    return 32u * kCatalogue.width_tiles[i] * kCatalogue.height_tiles[i];
}

// Left out of the address checks, which would cost more than the rest of it: it reads the
// grid inside the sprite's area and writes the sprite's bytes, which `out` must hold. Its
// loop calls nothing: a function under the checks, such as an array's operator[], is not
// inlined into one without them.
[[clang::no_sanitize("address")]] void reference_encode(const PixelGrid& pixels, int index, std::span<std::uint8_t> out) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(sizeof(PixelGrid) == PixelGrid::kSize);
    const auto i = static_cast<std::size_t>(index);
    if (out.size() < reference_size(index)) fail("no room for the sprite's bytes");
    const int width = kCatalogue.width_tiles[i], height = kCatalogue.height_tiles[i];
    const auto* grid = reinterpret_cast<const std::uint8_t*>(&pixels);
    std::uint8_t* tile = out.data();
    // Bit k of each pixel gathered into one byte, pixel x at bit 7 - x: the multiplier moves
    // bit 8x to bit 63 - x, and no two of its products meet.
    constexpr std::uint64_t kBits = 0x0101010101010101u;
    constexpr std::uint64_t kGather = 0x8040201008040201u;
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx, tile += 32) {
            for (int r = 0; r < 8; ++r) {
                std::uint64_t row;  // byte x: pixel x
                std::memcpy(&row, grid + (8 * ty + r) * PixelGrid::kWidth + 8 * tx, sizeof row);
                tile[2 * r] = static_cast<std::uint8_t>((row & kBits) * kGather >> 56);
                tile[2 * r + 1] = static_cast<std::uint8_t>((row >> 1 & kBits) * kGather >> 56);
                tile[16 + 2 * r] = static_cast<std::uint8_t>((row >> 2 & kBits) * kGather >> 56);
                tile[17 + 2 * r] = static_cast<std::uint8_t>((row >> 3 & kBits) * kGather >> 56);
            }
        }
    }
}

}  // namespace vornik::fuzz
