#pragma once
// Bringing a picture drawn elsewhere into a sprite: its size must be the sprite's, and every
// pixel's colour must be near enough to one of the sprite's sixteen.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/png_picture.h"
#include "rom/sprite_bank.h"

namespace vornik {

// A channel within this of an entry's matches it: export writes the 5-bit value times 8, and
// editors that stretch 31 to 255 or drift a few steps stay inside.
inline constexpr int kColourTolerance = 7;
// How many pixels without a colour an error names before it only counts the rest.
inline constexpr int kUnmatchedListed = 5;

// Empty when the picture is 8 x tiles on each side; otherwise both sizes, worded to follow the
// file's name and a colon.
std::string check_picture_size(const PngPicture& picture, int width_tiles, int height_tiles);

struct ColourMatch {
    std::vector<std::uint8_t> indices;  // row by row; empty when some pixel matched nothing
    // Empty on success; otherwise the first pixels that matched nothing, in row order, with
    // their colour and the nearest entry, worded to follow the file's name and a colon.
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// A fully transparent pixel is colour 0. A palette picture keeps its own index where that is
// below 16 and the sprite's entry of that index matches. Any other pixel takes the matching
// entry nearest by the sum of the channel differences, the lowest index of equally near ones.
ColourMatch match_colours(const PngPicture& picture, const Palette16& palette);

// The picture's top-left part of at most `width` x `height` pixels.
PngPicture cut_picture(const PngPicture& picture, int width, int height);

// Indices of a picture `width` pixels wide, row by row, as the top-left of an otherwise
// cleared grid; the grid holds them all.
PixelGrid indices_to_grid(std::span<const std::uint8_t> indices, int width);

}  // namespace vornik
