#pragma once
// The sprites' tile format, worked out again for the fuzz targets apart from the program's
// codec. A sprite's area is 8 x 8 tiles, left to right, tile row by tile row, 32 bytes each;
// in a tile, the rows of planes 0 and 1 interleaved, then those of planes 2 and 3, bit 7 of a
// plane's byte the leftmost pixel.

#include <cstddef>
#include <cstdint>
#include <span>

#include "rom/sprite_bank.h"

namespace vornik::fuzz {

// The bytes of sprite `index` in an image.
std::size_t reference_size(int index);

// Sprite `index`'s area of `pixels` as the reference_size(index) bytes a save writes; only the
// low four bits of a pixel count.
void reference_encode(const PixelGrid& pixels, int index, std::span<std::uint8_t> out);

}  // namespace vornik::fuzz
