/*
 * Hands the pixels of one sprite, or of all in index order, to the encoder along with the open
 * file, then syncs it. Save All goes through write_all_sprites, whose flush thus comes before the
 * sync.
 */
#include "rom/save_commands.h"

#include "rom/tile_codec.h"

namespace vornik {

IoResult save_sprite(RomFile& rom_file, const SpriteBank& bank, int current_sprite) {
    if (!rom_file.is_open()) return {};
    encode_sprite(rom_file, bank, current_sprite, bank[static_cast<std::size_t>(current_sprite)].pixels);
    return rom_file.sync();
}

IoResult write_all_sprites(RomFile& rom_file, const SpriteBank& bank) {
    if (!rom_file.is_open()) return {};
    BufferScope scope(rom_file);
    for (int i = 0; i < kSpriteCount; ++i) {
        encode_sprite(rom_file, bank, i, bank[static_cast<std::size_t>(i)].pixels);
    }
    return rom_file.flush();
}

IoResult save_all(RomFile& rom_file, const SpriteBank& bank) {
    if (!rom_file.is_open()) return {};
    IoResult written = write_all_sprites(rom_file, bank);
    // Runs even when the writing failed; the earlier error is then the one returned.
    IoResult synced = rom_file.sync();
    return written ? synced : written;
}

}  // namespace vornik
