#include "rom/sprite_bank.h"

namespace vornik {

void fill_from_catalogue(SpriteBank& bank, RomLayout layout) {
    for (int i = 0; i < kSpriteCount; ++i) {
        SpriteRecord& r = bank[static_cast<std::size_t>(i)];
        r.rom_offset = static_cast<std::int32_t>(layout.file_offset(kCatalogue.rom_offset[i]));
        r.width_tiles = kCatalogue.width_tiles[i];
        r.height_tiles = kCatalogue.height_tiles[i];
        r.palette_slot = kCatalogue.palette_slot[i];
    }
}

}  // namespace vornik
