#include "rom/sprite_data.h"

#include <array>

#include "rom/tile_codec.h"

namespace vornik {
namespace {

std::size_t sprite_size(int index) {
    const auto i = static_cast<std::size_t>(index);
    return sprite_byte_count(kCatalogue.width_tiles[i], kCatalogue.height_tiles[i]);
}

}  // namespace

std::uint32_t sprite_start_in_data(int index) {
    return kCatalogue.rom_offset[static_cast<std::size_t>(index)] - kSpriteDataStart;
}

std::span<std::uint8_t> sprite_bytes(SpriteData& data, int index) {
    return std::span(data.sprites).subspan(sprite_start_in_data(index), sprite_size(index));
}

std::span<const std::uint8_t> sprite_bytes(const SpriteData& data, int index) {
    return std::span(data.sprites).subspan(sprite_start_in_data(index), sprite_size(index));
}

IoResult read_sprite_data(RomFile& file, RomLayout layout, SpriteData& data) {
    data.layout = layout;
    data.sprites.resize(kSpriteDataBytes);
    if (IoResult result = file.read(layout.file_offset(kSpriteDataStart), data.sprites); !result) return result;
    return file.read(layout.file_offset(palette_offset(kFirstSlotPalette)), data.palettes);
}

void load_sprites(const SpriteData& data, SpriteBank& bank) {
    // Seven palettes serve every sprite: each is decoded once.
    std::array<Palette16, kPaletteSlotCount> slot_palettes;
    for (std::size_t slot = 0; slot < slot_palettes.size(); ++slot) {
        const std::size_t at = kPaletteBytes * static_cast<std::size_t>(kSlotPalettes[slot] - kFirstSlotPalette);
        decode_palette(std::span(data.palettes).subspan(at).first<kPaletteBytes>(), slot_palettes[slot]);
    }
    fill_from_catalogue(bank, data.layout);
    for (int i = 0; i < kSpriteCount; ++i) {
        SpriteRecord& record = bank[static_cast<std::size_t>(i)];
        // The area alone, at its own size; what edits left outside it goes with the grid.
        record.area_width_ = record.width();
        record.area_.resize(static_cast<std::size_t>(record.width() * record.height()));
        decode_sprite_rows(sprite_bytes(data, i), record.width_tiles, record.height_tiles, record.area_.data(),
                           static_cast<std::size_t>(record.area_width_));
        record.grid_.reset();
        record.palette = slot_palettes[static_cast<std::size_t>(record.palette_slot)];
        record.edited = false;
    }
}

}  // namespace vornik
