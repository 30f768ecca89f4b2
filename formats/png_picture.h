#pragma once
// A picture as a PNG file held it: every pixel's colour and, in a palette picture, its index.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vornik {

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;

    bool operator==(const Rgba&) const = default;
};

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> colours;          // row by row, 8 bits a channel whatever the file's depth
    std::vector<std::uint8_t> indices;  // the same pixels' palette indices; empty unless the file has a palette

    bool has_indices() const { return !indices.empty(); }
    Rgba colour(int x, int y) const { return colours[at(x, y)]; }
    int index(int x, int y) const { return indices[at(x, y)]; }

private:
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); }
};

}  // namespace vornik
