#pragma once
// The sample image as the original game lays out its sprites: today's sample, and beside it
// the game's own group table at its original place, the 463 headers of the original game, the
// five code references to the table, and in each of the 1146 graphics the table names, in
// file order, its list number over stripes of every colour; palettes for all eight group
// palettes as well.

#include <cstdint>
#include <vector>

#include "rom/rom_layout.h"
#include "rom/sprite_bank.h"

namespace vornik {

inline constexpr int kOriginalGraphicCount = 1146;

// The picture of graphic `list_index` (0..1145) in file order: its area drawn, every other byte 0.
PixelGrid sample_graphic_picture(int list_index);
std::vector<std::uint8_t> make_table_sample_image(RomLayout layout = RomLayout::headered());

}  // namespace vornik
