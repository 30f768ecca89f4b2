#pragma once
// Where the open image keeps its sprites: the list every part of the program numbers them by.
// It comes from the game's own sprite table when the image's table can be followed, and from
// the built-in catalogue otherwise.

#include <cstdint>
#include <memory>
#include <vector>

#include "rom/rom_file.h"
#include "rom/rom_layout.h"
#include "rom/sprite_table.h"

namespace vornik {

struct SpritePlace {
    std::uint32_t offset = 0;  // in the file
    std::int32_t width_tiles = 0;
    std::int32_t height_tiles = 0;
    std::int32_t palette = 0;  // the number of its palette in the palette table

    bool operator==(const SpritePlace&) const = default;
};

struct SpriteList {
    std::shared_ptr<const SpriteTable> table;  // the image's own, when it is followed
    std::vector<SpritePlace> sprites;          // in file order

    bool from_table() const { return table != nullptr; }
};

// The built-in catalogue's sprites, each offset as it lies in an image of `layout`.
SpriteList catalogue_list(RomLayout layout);
// The distinct graphics of a followed table.
SpriteList table_list(SpriteTable table);
// The list the open image follows: its own table when every check passes, else the
// catalogue; `reading` tells why a table was not followed.
SpriteList image_sprite_list(const RomFile& file, RomLayout layout, TableFault* fault = nullptr);

// Whether two lists name sprites of the same count and sizes, in the same order.
bool same_sprites(const SpriteList& a, const SpriteList& b);

}  // namespace vornik
