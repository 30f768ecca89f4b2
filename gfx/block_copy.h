#pragma once
// Block copies from a surface into a 32-bit picture owned by the caller, each byte turned
// into a pixel through a table.

#include <array>
#include <cstdint>

#include "gfx/surface.h"

namespace vornik {

struct PixelTarget {
    std::uint32_t* pixels;
    int width;
    int height;
    int stride;  // pixels from the start of one row to the next
};

using ColorTable = std::array<std::uint32_t, 256>;

// Copies the width x height block at (source_x, source_y) to (target_x, target_y).
void copy_block(const Surface& source, int source_x, int source_y, int width, int height,
                const ColorTable& colors, PixelTarget target, int target_x, int target_y);

// Stretches the source block onto the target_width x target_height block at (target_x,
// target_y); each target pixel takes the source pixel its position falls on. Parts outside
// the source surface or the target are left out.
void stretch_block(const Surface& source, int source_x, int source_y, int source_width,
                   int source_height, const ColorTable& colors, PixelTarget target, int target_x,
                   int target_y, int target_width, int target_height);

}  // namespace vornik
