#pragma once
// The bytes a load takes from the image in two reads: the sprite tiles from the first
// sprite's offset to the end of the last one (gaps included), and the palette table from
// the first palette a slot names to the last. The sprites are decoded from them, and the
// sprite bytes are kept as what the file held, with the layout that says where they lie.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rom/io_result.h"
#include "rom/palette_reader.h"
#include "rom/rom_file.h"
#include "rom/rom_layout.h"
#include "rom/sprite_bank.h"

namespace vornik {

inline constexpr std::uint32_t kSpriteDataBytes = kSpriteDataEnd - kSpriteDataStart;  // 280,000

struct SpriteData {
    RomLayout layout = RomLayout::headered();  // places kSpriteDataStart and the palettes in the file
    // Whether the title told the layout; otherwise the file's size did, and a save keeps the
    // size telling the same.
    bool layout_from_title = true;
    std::vector<std::uint8_t> sprites;  // from kSpriteDataStart; empty until the first read
    std::array<std::uint8_t, kSlotPaletteBytes> palettes{};  // from palette_offset(kFirstSlotPalette)
};

// Where sprite `index`'s tiles begin within SpriteData::sprites.
std::uint32_t sprite_start_in_data(int index);
// Sprite `index`'s tiles within `data`.
std::span<std::uint8_t> sprite_bytes(SpriteData& data, int index);
std::span<const std::uint8_t> sprite_bytes(const SpriteData& data, int index);

// Fills `data` from the file, an image of `layout` (a byte past the end reads 0xFF). On a
// read error `data` holds no meaning and the system's reason comes back.
IoResult read_sprite_data(RomFile& file, RomLayout layout, SpriteData& data);

// Every record of `bank` from `data`: the catalogue's columns, the pixels and the palette.
void load_sprites(const SpriteData& data, SpriteBank& bank);

}  // namespace vornik
