/*
 * Builds a made-up image by calculation: filler bytes first, then the title, the palettes and one
 * numbered picture per catalogue sprite, each written over the filler. All of it is placed at
 * offsets that count the copier header, and the header is cut off at the end if the layout has
 * none. Pictures are drawn as colour indices and become tile bytes in encode_sprite_bytes; palette
 * words are computed apart from them, so either can be had without building an image.
 */
#include "tools/sample_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "rom/palette_reader.h"
#include "rom/rom_open.h"
#include "rom/tile_codec.h"
#include "tools/write_file.h"

namespace vornik {
namespace {

// 3 x 5 digits, one row per entry, bit 2 the left column.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

constexpr std::uint8_t kInk = 15;        // the digits
constexpr int kStripRow = 7;             // colours 1..14, one pixel each, from column 0
// Row 8 is left undrawn between the colour strip and the stripes.
constexpr int kPatternTop = 9;

// Each digit takes 4 columns, 3 of glyph and 1 of gap, so 1145 from x = 1 fills columns 1 to 15.
// The number must not be negative: kDigits has no entry for a minus sign.
void draw_number(PixelGrid& grid, int number, int x, int y) {
    const std::string text = std::to_string(number);
    for (char c : text) {
        const auto& glyph = kDigits[static_cast<std::size_t>(c - '0')];
        for (int r = 0; r < 5; ++r) {
            for (int k = 0; k < 3; ++k) {
                // 4 >> k picks bits 2, 1, 0 for columns 0, 1, 2; a row of 6 sets the two left
                // pixels.
                if (glyph[static_cast<std::size_t>(r)] & (4 >> k)) grid.at(x + k, y + r) = kInk;
            }
        }
        x += 4;
    }
}

// Clamping comes first so that no channel spills into its neighbour's five bits; red lies lowest.
// rgb15(1.0, 1.0, 0.9) gives 31, 31 and 28 (27.9 rounded), the word 0x73FF.
std::uint16_t rgb15(double r, double g, double b) {
    auto five = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 31)); };
    return static_cast<std::uint16_t>(five(r) | five(g) << 5 | five(b) << 10);
}

// Filler for bytes no part of the sample claims, so that a stray write shows.
std::uint8_t filler(std::uint32_t offset) { return static_cast<std::uint8_t>(offset * 7 + (offset >> 9)); }

}  // namespace

PixelGrid sample_picture(int number, int width_tiles, int height_tiles) {
    const int width = 8 * width_tiles;
    const int height = 8 * height_tiles;
    PixelGrid grid;
    draw_number(grid, number, 1, 1);
    for (int k = 0; k < 14; ++k) grid.at(k, kStripRow) = static_cast<std::uint8_t>(1 + k);
    // Diagonal stripes in every colour, three pixels apart, below the number.
    for (int y = kPatternTop; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each stripe takes the colour after the last one's, and the number shifts the start:
            // for number 5 at x = 0, y = 9, 9 / 3 + 5 = 8 gives colour 9. The result stays in
            // 1..14.
            if ((x + y) % 3 == 0) grid.at(x, y) = static_cast<std::uint8_t>(1 + ((x + y) / 3 + number) % 14);
        }
    }
    return grid;
}

PixelGrid catalogue_sample_picture(int index) {
    const auto i = static_cast<std::size_t>(index);
    return sample_picture(index, kCatalogue.width_tiles[i], kCatalogue.height_tiles[i]);
}

std::uint16_t sample_palette_word(int palette_number, int k) {
    if (k == 0) return 0;
    if (k == 15) return rgb15(1.0, 1.0, 0.9);  // the digits: near white on black
    // Colours 1..14 go round the hue circle, each palette starting elsewhere and a little
    // darker, so that palettes can be told apart.
    const double hue = std::fmod((k - 1) / 14.0 + palette_number * 0.13, 1.0) * 6.0;
    // Brightness starts over after eight palettes: palette 7 has 0.72, palette 8 has 1.0 again.
    const double value = 1.0 - 0.04 * (palette_number % 8);
    const double f = hue - std::floor(hue);
    const double rising = value * f, falling = value * (1 - f);
    // Each case is a sixth of the circle, with one channel at full value, one at 0 and one moving.
    // Colour 8 of palette 0: 7 / 14 * 6 = 3 and f = 0, so green and blue are both full.
    switch (static_cast<int>(hue)) {
        case 0: return rgb15(value, rising, 0);
        case 1: return rgb15(falling, value, 0);
        case 2: return rgb15(0, value, rising);
        case 3: return rgb15(0, falling, value);
        case 4: return rgb15(rising, 0, value);
        default: return rgb15(value, 0, falling);
    }
}

void put_sample_palette(std::span<std::uint8_t> image, RomLayout layout, int number) {
    const std::uint32_t offset = layout.file_offset(palette_offset(number));
    for (int k = 0; k < 16; ++k) {
        const std::uint16_t word = sample_palette_word(number, k);
        // Low byte first: 0x73FF is stored as FF 73.
        image[offset + 2 * static_cast<std::uint32_t>(k)] = static_cast<std::uint8_t>(word);
        image[offset + 2 * static_cast<std::uint32_t>(k) + 1] = static_cast<std::uint8_t>(word >> 8);
    }
}

std::vector<std::uint8_t> with_layout(std::vector<std::uint8_t> headerless_image, RomLayout layout) {
    headerless_image.insert(headerless_image.begin(), layout.header_bytes(), 0);
    return headerless_image;
}

std::vector<std::uint8_t> make_catalogue_sample_image(RomLayout layout) {
    std::vector<std::uint8_t> image(kSampleImageSize);
    for (std::uint32_t i = 0; i < kSampleImageSize; ++i) image[i] = i < kCopierHeaderBytes ? 0 : filler(i);
    std::memcpy(&image[kTitleOffset], kRomTitle, kTitleLength);
    for (int number : kSlotPalettes) put_sample_palette(image, RomLayout::headered(), number);
    for (int index = 0; index < kSpriteCount; ++index) {
        const auto i = static_cast<std::size_t>(index);
        const int w = kCatalogue.width_tiles[i];
        const int h = kCatalogue.height_tiles[i];
        encode_sprite_bytes(catalogue_sample_picture(index), w, h,
                            std::span(image).subspan(kCatalogue.rom_offset[i], sprite_byte_count(w, h)));
    }
    image.erase(image.begin(), image.begin() + (kCopierHeaderBytes - layout.header_bytes()));
    return image;
}

// The image comes from make_sample_image, which starts from the catalogue image above and lays the
// sprite table and its graphics over it.
IoResult write_sample_image(const std::string& path, bool overwrite, RomLayout layout) {
    return write_file(path, make_sample_image(layout), overwrite);
}

}  // namespace vornik
