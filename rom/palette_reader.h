#pragma once
// Sprite palettes, read from the image's palette table through a palette slot.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "rom/rom_file.h"
#include "rom/rom_layout.h"
#include "rom/sprite_bank.h"

namespace vornik {

inline constexpr std::uint32_t kPaletteTableOffset = 0x30200;  // in a headered image
inline constexpr std::uint32_t kPaletteBytes = 32;
inline constexpr int kPaletteSlotCount = 7;
// Palette slot -> palette number in the table.
inline constexpr std::array<int, kPaletteSlotCount> kSlotPalettes = {5, 7, 3, 1, 2, 4, 17};

inline constexpr int kLastSlotPalette = *std::max_element(kSlotPalettes.begin(), kSlotPalettes.end());
// The palettes a sprite may name: the table from palette 0 to the last a slot names.
inline constexpr int kPaletteTableCount = kLastSlotPalette + 1;
inline constexpr std::uint32_t kPaletteTableBytes = kPaletteBytes * kPaletteTableCount;

constexpr std::uint32_t palette_offset(int palette_number) {
    return kPaletteTableOffset + kPaletteBytes * static_cast<std::uint32_t>(palette_number);
}

// A palette's 32 bytes, sixteen 15-bit colour words low byte first; colour 0 is always black.
void decode_palette(std::span<const std::uint8_t, kPaletteBytes> bytes, Palette16& palette);

// Overwrites `palette` with palette `number` of the table as the file, an image of `layout`,
// holds it now; colour 0 is always black. With no file open, `palette` keeps its colours.
void read_palette(RomFile& file, RomLayout layout, int number, Palette16& palette);

}  // namespace vornik
