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
// grid inside the sprite's area and writes the sprite's bytes, which `out` must hold.
[[clang::no_sanitize("address")]] void reference_encode(const PixelGrid& pixels, int index, std::span<std::uint8_t> out) {
    static_assert(std::endian::native == std::endian::little);
    const auto i = static_cast<std::size_t>(index);
    if (out.size() < reference_size(index)) fail("no room for the sprite's bytes");
    std::uint8_t* tile = out.data();
    for (int ty = 0; ty < kCatalogue.height_tiles[i]; ++ty) {
        for (int tx = 0; tx < kCatalogue.width_tiles[i]; ++tx, tile += 32) {
            for (int r = 0; r < 8; ++r) {
                std::uint64_t row;  // byte x: pixel x
                std::memcpy(&row, &pixels.bytes[static_cast<std::size_t>((8 * ty + r) * PixelGrid::kWidth + 8 * tx)], sizeof row);
                // Bit k of each pixel gathered into one byte, pixel x at bit 7 - x: the
                // multiplier moves bit 8x to bit 63 - x, and no two of its products meet.
                const auto plane = [row](int k) {
                    return static_cast<std::uint8_t>(((row >> k) & 0x0101010101010101u) * 0x8040201008040201u >> 56);
                };
                tile[2 * r] = plane(0);
                tile[2 * r + 1] = plane(1);
                tile[16 + 2 * r] = plane(2);
                tile[17 + 2 * r] = plane(3);
            }
        }
    }
}

}  // namespace vornik::fuzz
