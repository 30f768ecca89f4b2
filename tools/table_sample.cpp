// The sample image as the original game lays out its sprites: the catalogue's sample, and over it
// the game's own group table at its original place, the 463 headers of the original game, the
// five code references to the table, the graphics the table names, in file order, numbered
// by that order, and palettes for all eight group palettes.
#include "tools/sample_image.h"

#include <algorithm>
#include <compare>

#include "rom/group_header.h"
#include "rom/original_groups.h"
#include "rom/snes_address.h"
#include "rom/sprite_table.h"
#include "rom/tile_codec.h"
#include "tools/table_writer.h"

namespace vornik {
namespace {

constexpr int kGroupPalettes = 8;

struct Graphic {
    std::uint32_t offset;  // without the header
    int width_tiles;
    int height_tiles;

    auto operator<=>(const Graphic&) const = default;
};

// The distinct graphics the original groups name, in file order.
const std::vector<Graphic>& original_graphics() {
    static const std::vector<Graphic> graphics = [] {
        std::vector<Graphic> all;
        for (const OriginalGroup& group : original_groups()) {
            const std::uint32_t bank = *image_offset(std::uint32_t{group.bank} << 16, kLowImageBytes);
            for (std::uint16_t word : group.pointers) {
                all.push_back({bank + graphics_address(word), group.width_byte >> 4, group.height_tiles});
            }
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return graphics;
}

}  // namespace

PixelGrid sample_sprite_picture(int list_index) {
    const Graphic& graphic = original_graphics().at(static_cast<std::size_t>(list_index));
    return sample_picture(list_index, graphic.width_tiles, graphic.height_tiles);
}

std::vector<std::uint8_t> make_sample_image(RomLayout layout) {
    std::vector<std::uint8_t> image = make_catalogue_sample_image(RomLayout::headerless());
    for (int number = 0; number < kGroupPalettes; ++number) put_sample_palette(image, RomLayout::headerless(), number);
    put_table_references(image, kOriginalTableAddress);
    put_table(image, *image_offset(kOriginalTableAddress, image.size()), original_groups());
    for (const OriginalGroup& group : original_groups()) put_group_header(image, group);
    const std::vector<Graphic>& graphics = original_graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic& g = graphics[i];
        encode_sprite_bytes(sample_sprite_picture(static_cast<int>(i)), g.width_tiles, g.height_tiles,
                            std::span(image).subspan(g.offset, sprite_byte_count(g.width_tiles, g.height_tiles)));
    }
    return with_layout(std::move(image), layout);
}

}  // namespace vornik
