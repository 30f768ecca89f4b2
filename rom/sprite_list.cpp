#include "rom/sprite_list.h"

#include "rom/palette_reader.h"
#include "rom/sprite_catalogue.h"

namespace vornik {

SpriteList catalogue_list(RomLayout layout) {
    SpriteList list;
    list.sprites.reserve(kSpriteCount);
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        list.sprites.push_back({layout.file_offset(kCatalogue.rom_offset[i]), kCatalogue.width_tiles[i],
                                kCatalogue.height_tiles[i], kSlotPalettes[static_cast<std::size_t>(kCatalogue.palette_slot[i])]});
    }
    return list;
}

}  // namespace vornik
