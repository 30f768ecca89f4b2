#pragma once
// Where the open image keeps its sprites: the list every part of the program numbers them by.
// It comes from the game's own sprite table when the image's table can be followed, and from
// the built-in catalogue otherwise.

#include <cstdint>
#include <vector>

#include "rom/rom_layout.h"

namespace vornik {

struct SpritePlace {
    std::uint32_t offset = 0;  // in the file
    std::int32_t width_tiles = 0;
    std::int32_t height_tiles = 0;
    std::int32_t palette = 0;  // the number of its palette in the palette table
};

struct SpriteList {
    bool from_table = false;
    std::vector<SpritePlace> sprites;  // in file order
};

// The built-in catalogue's sprites, each offset as it lies in an image of `layout`.
SpriteList catalogue_list(RomLayout layout);

}  // namespace vornik
