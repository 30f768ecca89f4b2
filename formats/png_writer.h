#pragma once
// A minimal PNG encoder for 8-bit indexed images whose index 0 is transparent.

#include <cstdint>
#include <span>
#include <vector>

#include "rom/sprite_bank.h"

namespace vornik {

// `pixels` holds `height` rows of `width` palette indices; every index must be below 16.
std::vector<std::uint8_t> encode_indexed_png(int width, int height, std::span<const std::uint8_t> pixels,
                                             const Palette16& palette);

}  // namespace vornik
