/*
 * Builds the sprite list from one of two sources, the image's own table or the built-in catalogue,
 * in one common form. image_sprite_list chooses, and only a list from a table keeps that table,
 * which is how from_table() tells them apart.
 */
#include "rom/sprite_list.h"

#include <algorithm>

#include "rom/palette_reader.h"
#include "rom/sprite_catalogue.h"

namespace vornik {

SpriteList catalogue_list(RomLayout layout) {
    SpriteList list;
    list.sprites.reserve(kSpriteCount);
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        // The catalogue holds a slot, but a place holds a palette number, so the slot is looked up
        // here.
        list.sprites.push_back({layout.file_offset(kCatalogue.rom_offset[i]), kCatalogue.width_tiles[i],
                                kCatalogue.height_tiles[i], kSlotPalettes[static_cast<std::size_t>(kCatalogue.palette_slot[i])]});
    }
    return list;
}

SpriteList table_list(SpriteTable table) {
    SpriteList list;
    list.sprites.reserve(table.sprites.size());
    // A group's palette 0..7 is palette 0..7 of the table.
    for (const ListedSprite& sprite : table.sprites) {
        list.sprites.push_back({sprite.offset, sprite.width_tiles, sprite.height_tiles, sprite.palette});
    }
    // Moved only after the loop, which still reads the table's sprites.
    list.table = std::make_shared<const SpriteTable>(std::move(table));
    return list;
}

SpriteList image_sprite_list(const RomFile& file, RomLayout layout, TableFault* fault) {
    TableReading reading = read_sprite_table(file, layout);
    // Written on success too, so a caller's old value does not linger.
    if (fault != nullptr) *fault = reading.fault;
    return reading.table ? table_list(std::move(*reading.table)) : catalogue_list(layout);
}

// Offsets and palettes may differ; lists of unequal length never match.
bool same_sprites(const SpriteList& a, const SpriteList& b) {
    return std::ranges::equal(a.sprites, b.sprites, [](const SpritePlace& x, const SpritePlace& y) {
        return x.width_tiles == y.width_tiles && x.height_tiles == y.height_tiles;
    });
}

}  // namespace vornik
