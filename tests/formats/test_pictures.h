#pragma once
// A small sprite picture as the exporter writes it, and ImageMagick's convert to turn it into
// the other kinds of PNG an editor may save.

#include <cstdint>
#include <string>
#include <vector>

#include "rom/sprite_bank.h"

namespace vornik::test {

inline constexpr int kPictureWidth = 24, kPictureHeight = 16;

// Colours first appear out of index order, so that a converter that numbers them as it meets
// them reorders the palette.
int original_index(int x, int y);

// Neighbouring entries lie 16 apart in red and green, so a colour moved by 7 still matches one.
Palette16 colour_palette();
// Greys, so that a grey file holds the colours exactly.
Palette16 grey_palette();

// Every pixel `original_index`, except pixel 5 of the top row when `stray_index` is given.
std::vector<std::uint8_t> exported_png(const Palette16& palette, int stray_index = -1);

// convert options that move red and blue up and green down by at most 7 of 255, clipped at 0
// and 255 as an editor would.
inline constexpr const char* kDriftBySeven =
    "-channel R -evaluate add 2.745% -channel G -evaluate subtract 2.745% -channel B -evaluate add 1.961% +channel";

// Runs convert with these arguments, its own scratch files in `folder`; a failure fails the test.
void convert(const std::string& folder, const std::string& arguments);

}  // namespace vornik::test
