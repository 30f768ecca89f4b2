#pragma once
// The bytes a load takes from the image: every sprite's tiles, read in file order with one read
// for each run of sprites that lie back to back, and the palette table. The sprites are decoded
// from them when first shown or edited, and the sprite bytes are kept as what the file held,
// with the list and the layout that say where they lie.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rom/io_result.h"
#include "rom/palette_reader.h"
#include "rom/rom_file.h"
#include "rom/rom_layout.h"
#include "rom/sprite_bank.h"
#include "rom/sprite_list.h"
#include "rom/tile_codec.h"

namespace vornik {

struct SpriteData {
    RomLayout layout = RomLayout::headered();  // places the palettes and the title in the file
    // Whether the title told the layout; otherwise the file's size did, and a save keeps the
    // size telling the same.
    bool layout_from_title = true;
    SpriteList list;                    // where each sprite lies
    std::vector<std::uint32_t> starts;  // sprite i's bytes begin at sprites[starts[i]]
    std::vector<std::uint8_t> sprites;  // every sprite's bytes, in list order; empty until the first read
    std::array<std::uint8_t, kPaletteTableBytes> palettes{};  // from palette_offset(0)
};

// Sprite `index`'s tiles within `data`. Inline: a save asks for every sprite's several times.
inline std::span<std::uint8_t> sprite_bytes(SpriteData& data, int index) {
    const auto i = static_cast<std::size_t>(index);
    const SpritePlace& place = data.list.sprites[i];
    return std::span(data.sprites).subspan(data.starts[i], sprite_byte_count(place.width_tiles, place.height_tiles));
}
inline std::span<const std::uint8_t> sprite_bytes(const SpriteData& data, int index) {
    const auto i = static_cast<std::size_t>(index);
    const SpritePlace& place = data.list.sprites[i];
    return std::span(data.sprites).subspan(data.starts[i], sprite_byte_count(place.width_tiles, place.height_tiles));
}

// Fills `data` from the file, an image of `layout` whose sprites lie where `list` says (a byte
// past the end reads 0xFF). On a read error `data` holds no meaning and the system's reason
// comes back.
IoResult read_sprite_data(RomFile& file, RomLayout layout, SpriteList list, SpriteData& data);

// The bank from `data`: a record for each sprite of its list, with its palette, its pixels read
// from `data`'s sprite bytes when first asked for. Those bytes must stay as they are while the
// bank reads them: until the next load, or decode_all.
void load_sprites(const SpriteData& data, SpriteBank& bank);

}  // namespace vornik
