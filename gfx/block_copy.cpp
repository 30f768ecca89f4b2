/*
 * Draws a rectangle of palette-indexed pixels into a 32-bit target at any size, by nearest-pixel
 * sampling without blending. Both entry points end in stretch_block, which clips to the target,
 * then fills each row by the cheapest way that fits: copying the row above, magnifying by a whole
 * factor, or stepping column by column. Target pixels whose source falls outside the surface keep
 * their old contents.
 */
#include "gfx/block_copy.h"

#include <algorithm>
#include <cstring>

namespace vornik {
namespace {

// One source row magnified by a whole factor; the factors in daily use get their own copy,
// as a run length known at compile time makes the stores straight-line.
template <int Factor>
void magnify_row(const std::uint8_t* in, int count, const ColorTable& colors, std::uint32_t* out) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t pixel = colors[in[x]];
        for (int k = 0; k < Factor; ++k) *out++ = pixel;
    }
}

void magnify_row(const std::uint8_t* in, int count, int factor, const ColorTable& colors,
                 std::uint32_t* out) {
    switch (factor) {
        case 1:
            magnify_row<1>(in, count, colors, out);
            return;
        case 4:
            magnify_row<4>(in, count, colors, out);
            return;
        default:
            for (int x = 0; x < count; ++x) {
                const std::uint32_t pixel = colors[in[x]];
                for (int k = 0; k < factor; ++k) *out++ = pixel;
            }
    }
}

}  // namespace

void copy_block(const Surface& source, int source_x, int source_y, int width, int height,
                const ColorTable& colors, PixelTarget target, int target_x, int target_y) {
    stretch_block(source, source_x, source_y, width, height, colors, target, target_x, target_y,
                  width, height);
}

void stretch_block(const Surface& source, int source_x, int source_y, int source_width,
                   int source_height, const ColorTable& colors, PixelTarget target, int target_x,
                   int target_y, int target_width, int target_height) {
    if (source_width <= 0 || source_height <= 0 || target_width <= 0 || target_height <= 0) {
        return;
    }
    // Clipping is in block coordinates, so scaling stays anchored to the unclipped block: target_x
    // -3, target_width 20 and a target 10 wide give columns 3 to 12.
    const int i0 = std::max(0, -target_x);
    const int i1 = std::min(target_width, target.width - target_x);
    const int j0 = std::max(0, -target_y);
    const int j1 = std::min(target_height, target.height - target_y);
    // Past here i1 - i0 is positive, which the memcpy size relies on.
    if (i0 >= i1) return;

    // Rows may be repeated by copying only when no column falls outside the source.
    const std::int64_t first_x = source_x + std::int64_t{i0} * source_width / target_width;
    const std::int64_t last_x = source_x + std::int64_t{i1 - 1} * source_width / target_width;
    const bool whole_rows = first_x >= 0 && last_x < source.width();

    // No row matches -1, as negative rows are skipped, so previous_row is set before it is read.
    int previous_y = -1;
    const std::uint32_t* previous_row = nullptr;
    for (int j = j0; j < j1; ++j) {
        const int y = source_y + static_cast<int>(std::int64_t{j} * source_height / target_height);
        if (y < 0 || y >= source.height()) continue;
        std::uint32_t* out = target.pixels + (target_y + j) * target.stride + target_x;
        // A magnified row repeats the one above it.
        if (whole_rows && y == previous_y) {
            std::memcpy(out + i0, previous_row + i0, sizeof(std::uint32_t) * (i1 - i0));
            previous_row = out;
            continue;
        }
        const std::uint8_t* in = source.row(y);
        // magnify_row writes the full target_width from out, so a clipped block must not come
        // here.
        if (whole_rows && i0 == 0 && i1 == target_width && target_width % source_width == 0) {
            magnify_row(in + source_x, source_width, target_width / source_width, colors, out);
        } else {
            // Keeps column equal to i * source_width / target_width without dividing per pixel: 3
            // columns over 8 give 0,0,0,1,1,1,2,2.
            std::int64_t column = std::int64_t{i0} * source_width / target_width;
            std::int64_t remainder = std::int64_t{i0} * source_width % target_width;
            for (int i = i0; i < i1; ++i) {
                const std::int64_t x = source_x + column;
                if (x >= 0 && x < source.width()) out[i] = colors[in[x]];
                remainder += source_width;
                // Shrinking can pass several source columns per step: 10 over 4 gives 0, 2, 5, 7.
                while (remainder >= target_width) {
                    remainder -= target_width;
                    ++column;
                }
            }
        }
        previous_y = y;
        previous_row = out;
    }
}

}  // namespace vornik
