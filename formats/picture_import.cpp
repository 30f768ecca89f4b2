/*
 * Converts pictures into palette indices and words the reasons when that fails. match_colours asks
 * index_of about each pixel, which tries the picture's own index first and then searches the
 * palette; a miss goes to describe_unmatched, whose text is gathered into one error. The size
 * check, the cutting and the grid step are separate, so a caller picks what it needs and runs them
 * around the matching. Nothing here keeps state between calls.
 */
#include "formats/picture_import.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vornik {
namespace {

struct Distance {
    bool matches;  // every channel within the tolerance
    int sum;       // of the three channel differences
};

Distance distance(Rgba colour, const Palette16& palette, int k) {
    const int red = std::abs(colour.red - palette.red[k]);
    const int green = std::abs(colour.green - palette.green[k]);
    const int blue = std::abs(colour.blue - palette.blue[k]);
    // The tolerance applies to the largest difference, the ranking to the sum: differences of 7, 7
    // and 7 match with sum 21, while 8, 0 and 0 do not match with sum 8.
    return {std::max({red, green, blue}) <= kColourTolerance, red + green + blue};
}

// Of the entries that pass `accept`, the nearest, the lowest index of equally near ones; -1 if none passes.
template <typename Accept>
int nearest_entry(Rgba colour, const Palette16& palette, Accept accept) {
    int best = -1, best_sum = 0;
    for (int k = 0; k < 16; ++k) {
        const Distance d = distance(colour, palette, k);
        if (accept(d) && (best < 0 || d.sum < best_sum)) {
            best = k;
            best_sum = d.sum;
        }
    }
    return best;
}

int index_of(const PngPicture& picture, int x, int y, const Palette16& palette) {
    const Rgba colour = picture.colour(x, y);
    if (colour.alpha == 0) return 0;
    if (picture.has_indices()) {
        const int own = picture.index(x, y);
        // Keeping the picture's index preserves a choice between entries of equal colour: with 3
        // and 9 alike, a pixel of index 9 stays 9, where the search could give 3. The test against
        // 16 comes first because it guards the palette lookup.
        if (own < 16 && distance(colour, palette, own).matches) return own;
    }
    return nearest_entry(colour, palette, [](Distance d) { return d.matches; });
}

std::string hex(int red, int green, int blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
    return text;
}

std::string describe_unmatched(int x, int y, Rgba colour, const Palette16& palette) {
    // Every entry is accepted, so k is never -1 here and can index the palette.
    const int k = nearest_entry(colour, palette, [](Distance) { return true; });
    return "\n  " + std::to_string(x) + "," + std::to_string(y) + " is " + hex(colour.red, colour.green, colour.blue) +
           ", nearest is colour " + std::to_string(k) + ", " + hex(palette.red[k], palette.green[k], palette.blue[k]);
}

std::string unmatched_heading(int count) {
    return "has " + std::to_string(count) + (count == 1 ? " pixel that matches" : " pixels that match") +
           " no colour of the sprite's palette:";
}

}  // namespace

std::string check_picture_size(const PngPicture& picture, int width_tiles, int height_tiles) {
    if (picture.width == 8 * width_tiles && picture.height == 8 * height_tiles) return {};
    return "is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
           " pixels, but the sprite is " + std::to_string(8 * width_tiles) + " x " + std::to_string(8 * height_tiles);
}

ColourMatch match_colours(const PngPicture& picture, const Palette16& palette) {
    ColourMatch match;
    match.indices.reserve(picture.colours.size());
    std::string listed;
    int unmatched = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int k = index_of(picture, x, y, palette);
            // The count rises with every miss, but the text stops growing after the first five: 8
            // misses give five lines and "and 3 more".
            if (k < 0 && ++unmatched <= kUnmatchedListed) listed += describe_unmatched(x, y, picture.colour(x, y), palette);
            match.indices.push_back(static_cast<std::uint8_t>(std::max(k, 0)));
        }
    }
    if (unmatched == 0) return match;
    if (unmatched > kUnmatchedListed) listed += "\n  and " + std::to_string(unmatched - kUnmatchedListed) + " more";
    return {{}, unmatched_heading(unmatched) + listed};
}

PngPicture cut_picture(const PngPicture& picture, int width, int height) {
    if (picture.width <= width && picture.height <= height) return picture;
    PngPicture cut;
    cut.width = std::min(picture.width, width);
    cut.height = std::min(picture.height, height);
    for (int y = 0; y < cut.height; ++y) {
        for (int x = 0; x < cut.width; ++x) {
            cut.colours.push_back(picture.colour(x, y));
            if (picture.has_indices()) cut.indices.push_back(static_cast<std::uint8_t>(picture.index(x, y)));
        }
    }
    return cut;
}

PixelGrid indices_to_grid(std::span<const std::uint8_t> indices, int width) {
    PixelGrid grid;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // With width 16, index 35 lands at x 3, y 2. The width must not be 0 unless there are no
        // indices.
        const auto x = static_cast<int>(i % static_cast<std::size_t>(width));
        const auto y = static_cast<int>(i / static_cast<std::size_t>(width));
        grid.at(x, y) = indices[i];
    }
    return grid;
}

}  // namespace vornik
