#pragma once
// Save Sprite and Save All: the only writes to the image. Both write sprite bytes only, hand
// them to the system and sync the file; a failure comes back with the system's reason, and
// the bank is never touched. With no ROM open they do nothing and succeed.

#include "rom/io_result.h"
#include "rom/rom_file.h"
#include "rom/sprite_bank.h"

namespace vornik {

IoResult save_sprite(RomFile& rom_file, const SpriteBank& bank, int current_sprite);
IoResult save_all(RomFile& rom_file, const SpriteBank& bank);

// Save All up to handing the bytes to the system, without the sync; kept apart so that the
// two costs can be told apart.
IoResult write_all_sprites(RomFile& rom_file, const SpriteBank& bank);

}  // namespace vornik
