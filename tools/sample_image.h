#pragma once
// A made-up image, with or without the copier header, for trying the editor without a game
// image and for building test fixtures: the title, the palettes, the game's own sprite table
// as the original lays it out, and in each of the 1146 sprites it names its number over a
// strip of every colour index. The headerless image is the headered one less its first 512
// bytes. Beside it, the same image numbered by the built-in catalogue, without the table.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rom/io_result.h"
#include "rom/rom_layout.h"
#include "rom/sprite_bank.h"

namespace vornik {

inline constexpr std::uint32_t kSampleImageSize = 3 * 1024 * 1024 + 512;  // with the header
// The graphics the original game's table names, which the sample holds.
inline constexpr int kSampleSpriteCount = 1146;

// The picture the sample draws for `number` in a sprite of that size: its sprite area drawn,
// every other byte 0.
PixelGrid sample_picture(int number, int width_tiles, int height_tiles);
// Sprite `index`'s picture, numbered as the image's table lists its sprites (0..1145).
PixelGrid sample_sprite_picture(int index);
// Sprite `index`'s picture in the catalogue's image (0..1143).
PixelGrid catalogue_sample_picture(int index);
// The 15-bit colour word k (0..15) of palette `palette_number` in the sample.
std::uint16_t sample_palette_word(int palette_number, int k);
// Writes that palette into `image`, a whole image of `layout`.
void put_sample_palette(std::span<std::uint8_t> image, RomLayout layout, int palette_number);
// An image without the header in `layout`: the header, where it has one, all zero.
std::vector<std::uint8_t> with_layout(std::vector<std::uint8_t> headerless_image, RomLayout layout);
// The whole image, and the catalogue's image, which has no sprite table.
std::vector<std::uint8_t> make_sample_image(RomLayout layout = RomLayout::headered());
std::vector<std::uint8_t> make_catalogue_sample_image(RomLayout layout = RomLayout::headered());
// Writes the image to `path`; refuses a file that exists unless `overwrite`.
IoResult write_sample_image(const std::string& path, bool overwrite = false, RomLayout layout = RomLayout::headered());

}  // namespace vornik
