#pragma once
// A made-up image in the headered layout, for trying the editor without a game image and for
// building test fixtures: the title, a palette for every palette number a slot names, and in
// each of the 1144 sprites its number over a strip of every colour index.

#include <cstdint>
#include <string>
#include <vector>

#include "rom/io_result.h"
#include "rom/sprite_bank.h"

namespace vornik {

inline constexpr std::uint32_t kSampleImageSize = 3 * 1024 * 1024 + 512;

// Sprite `index`'s picture: its sprite area drawn, every other byte 0.
PixelGrid sample_sprite_picture(int index);
// The 15-bit colour word k (0..15) of palette `palette_number` in the sample.
std::uint16_t sample_palette_word(int palette_number, int k);
// The whole image.
std::vector<std::uint8_t> make_sample_image();
// Writes the image to `path`; refuses a file that exists unless `overwrite`.
IoResult write_sample_image(const std::string& path, bool overwrite = false);

}  // namespace vornik
