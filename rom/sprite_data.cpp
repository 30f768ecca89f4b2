#include "rom/sprite_data.h"

#include "rom/tile_codec.h"

namespace vornik {
namespace {

std::size_t byte_count(const SpritePlace& place) { return sprite_byte_count(place.width_tiles, place.height_tiles); }

}  // namespace

IoResult read_sprite_data(RomFile& file, RomLayout layout, SpriteList list, SpriteData& data) {
    data.layout = layout;
    data.list = std::move(list);
    data.starts.clear();
    std::size_t total = 0;
    for (const SpritePlace& place : data.list.sprites) {
        data.starts.push_back(static_cast<std::uint32_t>(total));
        total += byte_count(place);
    }
    data.sprites.resize(total);
    // One read for each run of sprites that follow each other in the file.
    const std::vector<SpritePlace>& places = data.list.sprites;
    for (std::size_t first = 0; first < places.size();) {
        std::size_t last = first;
        std::uint64_t end = places[first].offset + byte_count(places[first]);
        while (last + 1 < places.size() && places[last + 1].offset == end) {
            ++last;
            end += byte_count(places[last]);
        }
        const std::span<std::uint8_t> run = std::span(data.sprites).subspan(data.starts[first], end - places[first].offset);
        if (IoResult result = file.read(places[first].offset, run); !result) return result;
        first = last + 1;
    }
    return file.read(layout.file_offset(palette_offset(0)), data.palettes);
}

void load_sprites(const SpriteData& data, SpriteBank& bank) {
    // A handful of palettes serve every sprite: each is decoded once.
    std::array<Palette16, kPaletteTableCount> palettes;
    for (std::size_t number = 0; number < palettes.size(); ++number) {
        decode_palette(std::span(data.palettes).subspan(kPaletteBytes * number).first<kPaletteBytes>(), palettes[number]);
    }
    fill_from_list(bank, data.list);
    for (std::size_t i = 0; i < bank.size(); ++i) {
        SpriteRecord& record = bank[i];
        // Decoded when first asked for: a load touches no pixel. What edits left outside the
        // area goes with the grid.
        record.area_width_ = record.width();
        record.area_height_ = record.height();
        record.bytes_ = sprite_bytes(data, static_cast<int>(i)).data();
        record.area_.clear();
        record.grid_.reset();
        record.palette = palettes[static_cast<std::size_t>(record.palette_number)];
        record.edited = false;
    }
}

}  // namespace vornik
