#include "rom/palette_reader.h"

#include <array>

namespace vornik {

void decode_palette(std::span<const std::uint8_t, kPaletteBytes> bytes, Palette16& palette) {
    for (std::size_t k = 0; k < 16; ++k) {
        const int v = (bytes[2 * k + 1] << 8 | bytes[2 * k]) & 0x7FFF;
        palette.red[k] = (v & 31) * 8;
        palette.green[k] = (v >> 5 & 31) * 8;
        palette.blue[k] = (v >> 10 & 31) * 8;
    }
    // Colour word 0 is the see-through colour in the game; here it is always black.
    palette.red[0] = palette.green[0] = palette.blue[0] = 0;
}

void read_palette(RomFile& file, RomLayout layout, int number, Palette16& palette) {
    if (!file.is_open()) return;
    std::array<std::uint8_t, kPaletteBytes> bytes;
    file.read(layout.file_offset(palette_offset(number)), bytes);
    decode_palette(bytes, palette);
}

}  // namespace vornik
